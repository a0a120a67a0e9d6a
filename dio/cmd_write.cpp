// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio write: all 32 output levels at once.

#include "Commands.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

uint32_t writeDevice(uint32_t device, uint32_t word)
{
    return retryWhileBusy([&] {
        uint32_t data = word;
        return DIO_WriteAll(device, &data);
    });
}

int runWrite(uint32_t device, uint32_t word)
{
    if (const uint32_t code = writeDevice(device, word))
        return failed("DIO_WriteAll", device, code);
    return kExitOk;
}

} // namespace dio
