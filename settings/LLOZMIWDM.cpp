// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "LLOZMIWDM.h"

#include <dlfcn.h>

namespace LLOZMIWDM {

bool DriverLibraryLoaded = false;

#define LLOZMIWDM_DEFINE_POINTER(returns, name, parameters) T##name name = nullptr;
OZMIWDM_ENTRY_POINTS(LLOZMIWDM_DEFINE_POINTER)
#undef LLOZMIWDM_DEFINE_POINTER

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
        // Every name is looked up, in the list's order, even after one was missing.
#define LLOZMIWDM_BIND(returns, name, parameters) bind(library, #name, name),
    const std::array<bool, EntryPointNames.size()> found = {OZMIWDM_ENTRY_POINTS(LLOZMIWDM_BIND)};
#undef LLOZMIWDM_BIND
    bool all = true;
    for (bool one : found)
        all = all && one;
    DriverLibraryLoaded = all;
}

} // namespace LLOZMIWDM
