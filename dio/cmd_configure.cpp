// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio configure: the 32 directions and the levels the outputs drive.

#include "Commands.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

uint32_t configureDevice(uint32_t device, uint32_t mask, uint32_t word)
{
    // A busy board has not been changed, so the call can be made again.
    return retryWhileBusy([&] {
        uint32_t outputMask = mask;
        uint32_t data = word;
        return DIO_Configure(device, 0, &outputMask, &data);
    });
}

int runConfigure(uint32_t device, uint32_t mask, uint32_t word)
{
    if (const uint32_t code = configureDevice(device, mask, word))
        return failed("DIO_Configure", device, code);
    return kExitOk;
}

} // namespace dio
