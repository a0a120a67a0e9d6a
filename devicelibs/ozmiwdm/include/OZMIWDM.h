// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "OZMIWDMEntryPoints.h"

#include <stdint.h>

// The PCI driver library's C interface as our simulated library offers it. A real driver
// library with the same export names takes its place without rebuilding the programs.
//
// Simulated cards: the number of cards is read from the environment variable OZMIWDM_CARDS
// at every GetNumCards call (a whole number; unset or unreadable gives the built-in count).
// Each card has six base address registers, a watchdog and a temperature sensor; the port
// space is 64 KiB of memory shared by all cards, card n decoding 256 ports from $C000 + n*$100
// (BAR 0). Functions answering int32_t return 0 on success.

#if defined(OZMIWDM_BUILDING)
#define OZMIWDM_API __attribute__((visibility("default")))
#else
#define OZMIWDM_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Error codes.
#define OZMIWDM_OK 0
#define OZMIWDM_BAD_CARD 1     /* no card with this index */
#define OZMIWDM_BAD_ARGUMENT 2 /* a null pointer or an index out of range */
#define OZMIWDM_NO_IRQ 3       /* the simulated cards never raise an interrupt */
#define OZMIWDM_CLOSED 4       /* the card was closed */

// Watchdog status bits (WDGReadStatus).
#define OZMIWDM_WDG_RUNNING 0x1u
#define OZMIWDM_WDG_EXPIRED 0x2u

// The entry points, declared from the one list of them.
#define OZMIWDM_DECLARE(returns, name, parameters) OZMIWDM_API returns name parameters;
OZMIWDM_ENTRY_POINTS(OZMIWDM_DECLARE)
#undef OZMIWDM_DECLARE

#ifdef __cplusplus
}
#endif
