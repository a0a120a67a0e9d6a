// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

/* Every entry point of the PCI driver library, written once: OZMIWDM_ENTRY_POINTS(ENTRY) expands
 * ENTRY(return type, name, parameter list) for each of them, in the order the setup program looks
 * them up. The library's declarations (OZMIWDM.h), the run-time binding's pointer types and the
 * names it looks up (settings/LLOZMIWDM) are all made from this list, so they cannot drift apart.
 * Types come from <stdint.h>. */
#define OZMIWDM_ENTRY_POINTS(ENTRY)                                                                          \
    ENTRY(int32_t, GetNumCards, (void))                                                                      \
    ENTRY(int32_t, QueryCardInfo, (int32_t card, uint32_t * deviceId, uint32_t * irq, uint32_t * slot))      \
    ENTRY(int32_t, QueryBARBase, (int32_t card, int32_t bar, uint32_t * base))                               \
    ENTRY(int32_t, WaitForIRQ, (int32_t card))                                                               \
    ENTRY(int32_t, COSWaitForIRQ, (int32_t card, uint32_t portCount, uint8_t * portData))                    \
    ENTRY(int32_t, WDGHandleIRQ, (int32_t card, uint32_t action))                                            \
    ENTRY(int32_t, AbortRequest, (int32_t card))                                                             \
    ENTRY(int32_t, CloseCard, (int32_t card))                                                                \
    ENTRY(int32_t, WDGInit, (int32_t card))                                                                  \
    ENTRY(int32_t, WDGSetTimeout, (int32_t card, uint32_t milliseconds))                                     \
    ENTRY(int32_t, WDGSetResetDuration, (int32_t card, uint32_t milliseconds))                               \
    ENTRY(int32_t, WDGPet, (int32_t card))                                                                   \
    ENTRY(int32_t, WDGReadTemp, (int32_t card, int32_t * tenthsCelsius))                                     \
    ENTRY(int32_t, WDGReadStatus, (int32_t card, uint32_t * status))                                         \
    ENTRY(int32_t, WDGStart, (int32_t card))                                                                 \
    ENTRY(int32_t, WDGStop, (int32_t card))                                                                  \
    ENTRY(int32_t, EmergencyReboot, (int32_t card))                                                          \
    ENTRY(uint8_t, InPortB, (uint32_t port))                                                                 \
    ENTRY(void, OutPortB, (uint32_t port, uint8_t value))                                                    \
    ENTRY(uint16_t, InPort, (uint32_t port))                                                                 \
    ENTRY(void, OutPort, (uint32_t port, uint16_t value))                                                    \
    ENTRY(uint32_t, InPortL, (uint32_t port))                                                                \
    ENTRY(void, OutPortL, (uint32_t port, uint32_t value))                                                   \
    ENTRY(uint32_t, InPortDWord, (uint32_t port))                                                            \
    ENTRY(void, OutPortDWord, (uint32_t port, uint32_t value))                                               \
    ENTRY(uint8_t, RelInPortB, (int32_t card, uint32_t offset))                                              \
    ENTRY(void, RelOutPortB, (int32_t card, uint32_t offset, uint8_t value))                                 \
    ENTRY(uint16_t, RelInPort, (int32_t card, uint32_t offset))                                              \
    ENTRY(void, RelOutPort, (int32_t card, uint32_t offset, uint16_t value))                                 \
    ENTRY(uint32_t, RelInPortL, (int32_t card, uint32_t offset))                                             \
    ENTRY(void, RelOutPortL, (int32_t card, uint32_t offset, uint32_t value))                                \
    ENTRY(uint32_t, RelInPortDWord, (int32_t card, uint32_t offset))                                         \
    ENTRY(void, RelOutPortDWord, (int32_t card, uint32_t offset, uint32_t value))
