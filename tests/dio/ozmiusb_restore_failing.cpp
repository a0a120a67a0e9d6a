// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// A USB device library of the same interface on a board whose port A is wired to every other
// port, bit to bit, and whose one failing call is the configuration that makes every channel an
// input again: the last call of a loopback test.

#include "OZMIUSB.h"

#define RESTORE_FAILING_API extern "C" __attribute__((visibility("default")))

namespace {

uint32_t g_outputs = 0;
uint32_t g_latch = 0;

} // namespace

RESTORE_FAILING_API uint32_t GetDevices(void)
{
    return 0x1;
}

RESTORE_FAILING_API uint32_t QueryDeviceInfo(uint32_t, uint32_t *productId, uint32_t *nameLength, char *,
                                             void *, void *)
{
    *productId = 0x8004;
    *nameLength = 0;
    return 0;
}

RESTORE_FAILING_API uint32_t DIO_Configure(uint32_t, uint32_t, uint32_t *outputMask, uint32_t *data)
{
    if (*outputMask == 0)
        return 12;
    g_outputs = *outputMask;
    g_latch = *data;
    return 0;
}

RESTORE_FAILING_API uint32_t DIO_WriteAll(uint32_t, uint32_t *data)
{
    g_latch = *data;
    return 0;
}

RESTORE_FAILING_API uint32_t DIO_ReadAll(uint32_t, uint32_t *data)
{
    const uint32_t portA = g_latch & g_outputs & 0xFFu;
    *data = portA * 0x01010101u;
    return 0;
}
