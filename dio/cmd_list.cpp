// orbin32-dio list: the devices the library reports at indexes 0-7.

#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

#include <vector>

namespace dio {

int runList(bool json)
{
    const uint32_t mask = GetDevices();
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
        entry.result = QueryDeviceInfo(index, &entry.productId, &length, name, nullptr, nullptr);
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
