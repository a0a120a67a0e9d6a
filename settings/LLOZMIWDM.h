#pragma once

#include <cstdint>

// Run-time binding of the maker's PCI driver library. The program does not link against
// it, so it starts and runs where the driver is not installed: LoadDriverLibrary() looks
// the library up by its bare name through the platform's usual library search and binds
// its entry points by name. A pointer whose entry point was not found stays empty; callers
// test a pointer before calling through it. Once loaded, the library stays in the process.
namespace LLOZMIWDM {

// Entry point signatures. Only GetNumCards is called by this program; the others are bound
// for the program's use with the argument lists of our stand-in library (devicelibs/ozmiwdm).
using TGetNumCards = int32_t (*)();
using TQueryCardInfo = int32_t (*)(int32_t card, uint32_t *deviceId, uint32_t *irq, uint32_t *slot);
using TQueryBARBase = int32_t (*)(int32_t card, int32_t bar, uint32_t *base);
using TWaitForIRQ = int32_t (*)(int32_t card);
using TCOSWaitForIRQ = int32_t (*)(int32_t card, uint32_t portCount, uint8_t *portData);
using TWDGHandleIRQ = int32_t (*)(int32_t card, uint32_t action);
using TAbortRequest = int32_t (*)(int32_t card);
using TCloseCard = int32_t (*)(int32_t card);
using TWDGInit = int32_t (*)(int32_t card);
using TWDGSetTimeout = int32_t (*)(int32_t card, uint32_t milliseconds);
using TWDGSetResetDuration = int32_t (*)(int32_t card, uint32_t milliseconds);
using TWDGPet = int32_t (*)(int32_t card);
using TWDGReadTemp = int32_t (*)(int32_t card, int32_t *tenthsCelsius);
using TWDGReadStatus = int32_t (*)(int32_t card, uint32_t *status);
using TWDGStart = int32_t (*)(int32_t card);
using TWDGStop = int32_t (*)(int32_t card);
using TEmergencyReboot = int32_t (*)(int32_t card);
using TInPortB = uint8_t (*)(uint32_t port);
using TOutPortB = void (*)(uint32_t port, uint8_t value);
using TInPort = uint16_t (*)(uint32_t port);
using TOutPort = void (*)(uint32_t port, uint16_t value);
using TInPortL = uint32_t (*)(uint32_t port);
using TOutPortL = void (*)(uint32_t port, uint32_t value);
using TInPortDWord = uint32_t (*)(uint32_t port);
using TOutPortDWord = void (*)(uint32_t port, uint32_t value);
using TRelInPortB = uint8_t (*)(int32_t card, uint32_t offset);
using TRelOutPortB = void (*)(int32_t card, uint32_t offset, uint8_t value);
using TRelInPort = uint16_t (*)(int32_t card, uint32_t offset);
using TRelOutPort = void (*)(int32_t card, uint32_t offset, uint16_t value);
using TRelInPortL = uint32_t (*)(int32_t card, uint32_t offset);
using TRelOutPortL = void (*)(int32_t card, uint32_t offset, uint32_t value);
using TRelInPortDWord = uint32_t (*)(int32_t card, uint32_t offset);
using TRelOutPortDWord = void (*)(int32_t card, uint32_t offset, uint32_t value);

// Set when the library was loaded and every entry point below was found.
extern bool DriverLibraryLoaded;

// One pointer per entry point, in the order they are looked up.
extern TGetNumCards GetNumCards;
extern TQueryCardInfo QueryCardInfo;
extern TQueryBARBase QueryBARBase;
extern TWaitForIRQ WaitForIRQ;
extern TCOSWaitForIRQ COSWaitForIRQ;
extern TWDGHandleIRQ WDGHandleIRQ;
extern TAbortRequest AbortRequest;
extern TCloseCard CloseCard;
extern TWDGInit WDGInit;
extern TWDGSetTimeout WDGSetTimeout;
extern TWDGSetResetDuration WDGSetResetDuration;
extern TWDGPet WDGPet;
extern TWDGReadTemp WDGReadTemp;
extern TWDGReadStatus WDGReadStatus;
extern TWDGStart WDGStart;
extern TWDGStop WDGStop;
extern TEmergencyReboot EmergencyReboot;
extern TInPortB InPortB;
extern TOutPortB OutPortB;
extern TInPort InPort;
extern TOutPort OutPort;
extern TInPortL InPortL;
extern TOutPortL OutPortL;
extern TInPortDWord InPortDWord;
extern TOutPortDWord OutPortDWord;
extern TRelInPortB RelInPortB;
extern TRelOutPortB RelOutPortB;
extern TRelInPort RelInPort;
extern TRelOutPort RelOutPort;
extern TRelInPortL RelInPortL;
extern TRelOutPortL RelOutPortL;
extern TRelInPortDWord RelInPortDWord;
extern TRelOutPortDWord RelOutPortDWord;

// The library's file name, given to the loader without a directory.
inline constexpr const char *LibraryName = "libOZMIWDM.so";

// Loads the library and binds all entry points; does nothing once everything is bound.
// A missing library or entry point is silent: the pointers concerned stay as they were.
void LoadDriverLibrary();

} // namespace LLOZMIWDM
