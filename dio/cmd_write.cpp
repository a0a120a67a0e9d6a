// orbin32-dio write: all 32 output levels at once.

#include "Commands.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

int runWrite(uint32_t device, uint32_t word)
{
    if (const uint32_t code = DIO_WriteAll(device, &word))
        return failed("DIO_WriteAll", device, code);
    return kExitOk;
}

} // namespace dio
