// orbin32-dio configure: the 32 directions and the levels the outputs drive.

#include "Commands.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

int runConfigure(uint32_t device, uint32_t mask, uint32_t word)
{
    if (const uint32_t code = DIO_Configure(device, 0, &mask, &word))
        return failed("DIO_Configure", device, code);
    return kExitOk;
}

} // namespace dio
