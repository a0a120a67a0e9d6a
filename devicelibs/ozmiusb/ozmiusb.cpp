// The simulated USB board: one "USB-Orbin-32" (product $8004) at device index 0.

#include "OZMIUSB.h"

#include <cstring>

#define OZMIUSB_API extern "C" __attribute__((visibility("default")))

namespace {

constexpr uint32_t kReservedIndex = uint32_t(-3);
constexpr uint32_t kErrNoDevice = 1;
constexpr uint32_t kErrBadArgument = 4;

struct Device {
    uint32_t directions = 0;
    uint32_t latch = 0;
};

Device g_device;

Device *deviceAt(uint32_t index)
{
    return (index == 0 || index == kReservedIndex) ? &g_device : nullptr;
}

} // namespace

OZMIUSB_API uint32_t GetDevices(void)
{
    return 1;
}

OZMIUSB_API uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameLength, char *name,
                                     void *, void *)
{
    if (!deviceAt(deviceIndex))
        return kErrNoDevice;
    if (!productId || !nameLength)
        return kErrBadArgument;
    static const char kName[] = "USB-Orbin-32";
    const uint32_t length = sizeof kName - 1;
    const uint32_t capacity = *nameLength;
    if (name && capacity > 0)
        std::memcpy(name, kName, capacity > length ? length + 1 : capacity);
    *productId = 0x8004;
    *nameLength = length;
    return 0;
}

OZMIUSB_API uint32_t DIO_Configure(uint32_t deviceIndex, uint32_t, uint32_t *outputMask, uint32_t *data)
{
    Device *device = deviceAt(deviceIndex);
    if (!device)
        return kErrNoDevice;
    if (!outputMask || !data)
        return kErrBadArgument;
    device->directions = *outputMask;
    device->latch = *data;
    return 0;
}

OZMIUSB_API uint32_t DIO_WriteAll(uint32_t deviceIndex, uint32_t *data)
{
    Device *device = deviceAt(deviceIndex);
    if (!device)
        return kErrNoDevice;
    if (!data)
        return kErrBadArgument;
    device->latch = *data;
    return 0;
}

OZMIUSB_API uint32_t DIO_ReadAll(uint32_t deviceIndex, uint32_t *data)
{
    Device *device = deviceAt(deviceIndex);
    if (!device)
        return kErrNoDevice;
    if (!data)
        return kErrBadArgument;
    // Inputs are pulled up; outputs read the level they drive.
    *data = (device->latch & device->directions) | ~device->directions;
    return 0;
}
