// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio read: all 32 levels, once.

#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

uint32_t readDevice(uint32_t device, uint32_t &word)
{
    return retryWhileBusy([&] { return DIO_ReadAll(device, &word); });
}

int runRead(uint32_t device, bool json)
{
    uint32_t word = 0;
    if (const uint32_t code = readDevice(device, word))
        return failed("DIO_ReadAll", device, code);
    out(json ? readJson(device, word) : readText(word));
    return kExitOk;
}

} // namespace dio
