// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio list: the devices the library reports at indexes 0-7.

#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

#include <vector>

namespace dio {

namespace {

// GetDevices has no result code: a board that is busy or cannot be read answers 0 like an empty
// bus. A question about the reserved index tells them apart; its code, 0 when a device answers.
uint32_t probeEmptyBus()
{
    return retryWhileBusy([] {
        // A real buffer: not every library of the interface takes a null name.
        constexpr uint32_t kCapacity = 256;
        char name[kCapacity] = {};
        uint32_t productId = 0;
        uint32_t nameLength = kCapacity;
        return QueryDeviceInfo(kReservedIndex, &productId, &nameLength, name, nullptr, nullptr);
    });
}

} // namespace

int runList(bool json)
{
    uint32_t mask = GetDevices();
    if (mask == 0) {
        const uint32_t code = probeEmptyBus();
        if (code == kCodeBusy || code == kCodeStateFile)
            return failed("QueryDeviceInfo", kReservedIndex, code);
        if (code == 0) // the board was busy a moment ago and answers now
            mask = GetDevices();
    }
    std::vector<DeviceEntry> devices;
    bool anyFailed = false;
    for (uint32_t index = 0; index < 8; ++index) {
        if (!(mask >> index & 1u))
            continue;
        constexpr uint32_t kCapacity = 256;
        char name[kCapacity] = {};
        uint32_t length = kCapacity;
        DeviceEntry entry;
        entry.index = index;
        entry.result = retryWhileBusy([&] {
            length = kCapacity;
            return QueryDeviceInfo(index, &entry.productId, &length, name, nullptr, nullptr);
        });
        if (entry.result == 0)
            entry.name = deviceName(name, length, kCapacity);
        else
            anyFailed = true;
        devices.push_back(entry);
    }
    out(json ? listJson(mask, devices) : listText(mask, devices));
    for (const DeviceEntry &entry : devices)
        if (entry.result != 0)
            failed("QueryDeviceInfo", entry.index, entry.result);
    return anyFailed ? kExitCallFailed : kExitOk;
}

} // namespace dio
