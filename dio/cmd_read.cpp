// orbin32-dio read: all 32 levels, once.

#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

int runRead(uint32_t device, bool json)
{
    uint32_t word = 0;
    if (const uint32_t code = DIO_ReadAll(device, &word))
        return failed("DIO_ReadAll", device, code);
    out(json ? readJson(device, word) : readText(word));
    return kExitOk;
}

} // namespace dio
