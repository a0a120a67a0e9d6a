// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "OZMIWDMEntryPoints.h"

#include <array>
#include <cstdint>

// Run-time binding of the maker's PCI driver library. The program does not link against
// it, so it starts and runs where the driver is not installed: LoadDriverLibrary() looks
// the library up by its bare name through the platform's usual library search and binds
// its entry points by name. A pointer whose entry point was not found stays empty; callers
// test a pointer before calling through it. Once loaded, the library stays in the process.
//
// The entry points, their signatures and their order come from the driver library's one list
// (OZMIWDMEntryPoints.h). Only GetNumCards is called by this program; the others are bound for
// the program's use.
namespace LLOZMIWDM {

// One pointer type per entry point: TGetNumCards, TQueryCardInfo, ...
// `parameters` is the parenthesised parameter list itself: parentheses round it would break it.
// NOLINTNEXTLINE(bugprone-macro-parentheses)
#define LLOZMIWDM_POINTER_TYPE(returns, name, parameters) using T##name = returns(*) parameters;
OZMIWDM_ENTRY_POINTS(LLOZMIWDM_POINTER_TYPE)
#undef LLOZMIWDM_POINTER_TYPE

// Set when the library was loaded and every entry point below was found.
extern bool DriverLibraryLoaded;

// One pointer per entry point, named as the entry point.
#define LLOZMIWDM_POINTER(returns, name, parameters) extern T##name name;
OZMIWDM_ENTRY_POINTS(LLOZMIWDM_POINTER)
#undef LLOZMIWDM_POINTER

// The names looked up, in the order they are looked up.
#define LLOZMIWDM_NAME(returns, name, parameters) #name,
inline constexpr std::array EntryPointNames = {OZMIWDM_ENTRY_POINTS(LLOZMIWDM_NAME)};
#undef LLOZMIWDM_NAME

// The library's file name, given to the loader without a directory.
inline constexpr const char *LibraryName = "libOZMIWDM.so";

// Loads the library and binds all entry points; does nothing once everything is bound.
// A missing library or entry point is silent: the pointers concerned stay as they were.
void LoadDriverLibrary();

} // namespace LLOZMIWDM
