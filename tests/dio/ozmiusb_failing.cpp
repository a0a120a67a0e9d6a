// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// A USB device library of the same interface whose every call fails: it reports devices at
// indexes 0 and 2, and each other function answers a failure code of its own, so a message can
// be traced to the call that got it.

#include "OZMIUSB.h"

#define FAILING_API extern "C" __attribute__((visibility("default")))

FAILING_API uint32_t GetDevices(void)
{
    return 0x5;
}

FAILING_API uint32_t QueryDeviceInfo(uint32_t, uint32_t *, uint32_t *, char *, void *, void *)
{
    return 11;
}

FAILING_API uint32_t DIO_Configure(uint32_t, uint32_t, uint32_t *, uint32_t *)
{
    return 12;
}

FAILING_API uint32_t DIO_WriteAll(uint32_t, uint32_t *)
{
    return 13;
}

FAILING_API uint32_t DIO_ReadAll(uint32_t, uint32_t *)
{
    return 0xFFFFFFFFu;
}
