#pragma once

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

OZMIWDM_API int32_t GetNumCards(void);
OZMIWDM_API int32_t QueryCardInfo(int32_t card, uint32_t *deviceId, uint32_t *irq, uint32_t *slot);
OZMIWDM_API int32_t QueryBARBase(int32_t card, int32_t bar, uint32_t *base);
OZMIWDM_API int32_t WaitForIRQ(int32_t card);
OZMIWDM_API int32_t COSWaitForIRQ(int32_t card, uint32_t portCount, uint8_t *portData);
OZMIWDM_API int32_t WDGHandleIRQ(int32_t card, uint32_t action);
OZMIWDM_API int32_t AbortRequest(int32_t card);
OZMIWDM_API int32_t CloseCard(int32_t card);
OZMIWDM_API int32_t WDGInit(int32_t card);
OZMIWDM_API int32_t WDGSetTimeout(int32_t card, uint32_t milliseconds);
OZMIWDM_API int32_t WDGSetResetDuration(int32_t card, uint32_t milliseconds);
OZMIWDM_API int32_t WDGPet(int32_t card);
OZMIWDM_API int32_t WDGReadTemp(int32_t card, int32_t *tenthsCelsius);
OZMIWDM_API int32_t WDGReadStatus(int32_t card, uint32_t *status);
OZMIWDM_API int32_t WDGStart(int32_t card);
OZMIWDM_API int32_t WDGStop(int32_t card);
OZMIWDM_API int32_t EmergencyReboot(int32_t card);
OZMIWDM_API uint8_t InPortB(uint32_t port);
OZMIWDM_API void OutPortB(uint32_t port, uint8_t value);
OZMIWDM_API uint16_t InPort(uint32_t port);
OZMIWDM_API void OutPort(uint32_t port, uint16_t value);
OZMIWDM_API uint32_t InPortL(uint32_t port);
OZMIWDM_API void OutPortL(uint32_t port, uint32_t value);
OZMIWDM_API uint32_t InPortDWord(uint32_t port);
OZMIWDM_API void OutPortDWord(uint32_t port, uint32_t value);
OZMIWDM_API uint8_t RelInPortB(int32_t card, uint32_t offset);
OZMIWDM_API void RelOutPortB(int32_t card, uint32_t offset, uint8_t value);
OZMIWDM_API uint16_t RelInPort(int32_t card, uint32_t offset);
OZMIWDM_API void RelOutPort(int32_t card, uint32_t offset, uint16_t value);
OZMIWDM_API uint32_t RelInPortL(int32_t card, uint32_t offset);
OZMIWDM_API void RelOutPortL(int32_t card, uint32_t offset, uint32_t value);
OZMIWDM_API uint32_t RelInPortDWord(int32_t card, uint32_t offset);
#if !defined(OZMIWDM_WITHOUT_RELOUTPORTDWORD)
OZMIWDM_API void RelOutPortDWord(int32_t card, uint32_t offset, uint32_t value);
#endif

#ifdef __cplusplus
}
#endif
