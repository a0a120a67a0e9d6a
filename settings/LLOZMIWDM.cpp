#include "LLOZMIWDM.h"

#include <dlfcn.h>

#include <array>

namespace LLOZMIWDM {

bool DriverLibraryLoaded = false;

TGetNumCards GetNumCards = nullptr;
TQueryCardInfo QueryCardInfo = nullptr;
TQueryBARBase QueryBARBase = nullptr;
TWaitForIRQ WaitForIRQ = nullptr;
TCOSWaitForIRQ COSWaitForIRQ = nullptr;
TWDGHandleIRQ WDGHandleIRQ = nullptr;
TAbortRequest AbortRequest = nullptr;
TCloseCard CloseCard = nullptr;
TWDGInit WDGInit = nullptr;
TWDGSetTimeout WDGSetTimeout = nullptr;
TWDGSetResetDuration WDGSetResetDuration = nullptr;
TWDGPet WDGPet = nullptr;
TWDGReadTemp WDGReadTemp = nullptr;
TWDGReadStatus WDGReadStatus = nullptr;
TWDGStart WDGStart = nullptr;
TWDGStop WDGStop = nullptr;
TEmergencyReboot EmergencyReboot = nullptr;
TInPortB InPortB = nullptr;
TOutPortB OutPortB = nullptr;
TInPort InPort = nullptr;
TOutPort OutPort = nullptr;
TInPortL InPortL = nullptr;
TOutPortL OutPortL = nullptr;
TInPortDWord InPortDWord = nullptr;
TOutPortDWord OutPortDWord = nullptr;
TRelInPortB RelInPortB = nullptr;
TRelOutPortB RelOutPortB = nullptr;
TRelInPort RelInPort = nullptr;
TRelOutPort RelOutPort = nullptr;
TRelInPortL RelInPortL = nullptr;
TRelOutPortL RelOutPortL = nullptr;
TRelInPortDWord RelInPortDWord = nullptr;
TRelOutPortDWord RelOutPortDWord = nullptr;

namespace {

// Binds one pointer to the export of the same name; the result (found or empty) is stored
// either way, so a later load that misses the name empties the pointer again.
template <typename Function> bool bind(void *library, const char *name, Function &pointer)
{
    pointer = reinterpret_cast<Function>(dlsym(library, name));
    return pointer != nullptr;
}

} // namespace

void LoadDriverLibrary()
{
    if (DriverLibraryLoaded)
        return;
    // A bare name: the loader searches the executable's run path, LD_LIBRARY_PATH and the
    // system's library directories, never the current directory. The handle is not kept:
    // the library stays loaded until the process ends.
    void *library = dlopen(LibraryName, RTLD_NOW);
    if (!library)
        return;
    // Every name is looked up, in this order, even after one was missing.
    const std::array<bool, 33> found = {
        bind(library, "GetNumCards", GetNumCards),
        bind(library, "QueryCardInfo", QueryCardInfo),
        bind(library, "QueryBARBase", QueryBARBase),
        bind(library, "WaitForIRQ", WaitForIRQ),
        bind(library, "COSWaitForIRQ", COSWaitForIRQ),
        bind(library, "WDGHandleIRQ", WDGHandleIRQ),
        bind(library, "AbortRequest", AbortRequest),
        bind(library, "CloseCard", CloseCard),
        bind(library, "WDGInit", WDGInit),
        bind(library, "WDGSetTimeout", WDGSetTimeout),
        bind(library, "WDGSetResetDuration", WDGSetResetDuration),
        bind(library, "WDGPet", WDGPet),
        bind(library, "WDGReadTemp", WDGReadTemp),
        bind(library, "WDGReadStatus", WDGReadStatus),
        bind(library, "WDGStart", WDGStart),
        bind(library, "WDGStop", WDGStop),
        bind(library, "EmergencyReboot", EmergencyReboot),
        bind(library, "InPortB", InPortB),
        bind(library, "OutPortB", OutPortB),
        bind(library, "InPort", InPort),
        bind(library, "OutPort", OutPort),
        bind(library, "InPortL", InPortL),
        bind(library, "OutPortL", OutPortL),
        bind(library, "InPortDWord", InPortDWord),
        bind(library, "OutPortDWord", OutPortDWord),
        bind(library, "RelInPortB", RelInPortB),
        bind(library, "RelOutPortB", RelOutPortB),
        bind(library, "RelInPort", RelInPort),
        bind(library, "RelOutPort", RelOutPort),
        bind(library, "RelInPortL", RelInPortL),
        bind(library, "RelOutPortL", RelOutPortL),
        bind(library, "RelInPortDWord", RelInPortDWord),
        bind(library, "RelOutPortDWord", RelOutPortDWord),
    };
    bool all = true;
    for (bool one : found)
        all = all && one;
    DriverLibraryLoaded = all;
}

} // namespace LLOZMIWDM
