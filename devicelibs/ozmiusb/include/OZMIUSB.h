// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The maker's USB device library: its five functions, the whole interface a program may call.
// Every argument and result is 32 bits wide; 0 means success where a result is examined.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint32_t GetDevices(void);
uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameLength, char *name,
                         void *reserved1, void *reserved2);
uint32_t DIO_Configure(uint32_t deviceIndex, uint32_t flag, uint32_t *outputMask, uint32_t *data);
uint32_t DIO_WriteAll(uint32_t deviceIndex, uint32_t *data);
uint32_t DIO_ReadAll(uint32_t deviceIndex, uint32_t *data);

#ifdef __cplusplus
}
#endif
