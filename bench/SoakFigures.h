// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

// What the soak programs watch for growth: live QObjects, top-level widgets, windows, the
// process's resident memory and the heap in use.
namespace soak {

// Starts counting every QObject made and destroyed from now on, through Qt's object hooks
// (the table debugging tools use). Call once, before the application object exists.
void countObjects();

struct Figures
{
    long objects;
    qsizetype topLevelWidgets;
    qsizetype windows;
    long residentKiB;
    // What the heap has handed out and not had back (0 where a sanitizer's allocator keeps
    // its own books): unlike resident memory, it does not keep pages the allocator holds.
    long heapKiB;
};

Figures measure();

// The table of figures: its header, one row per moment, and the growth between two rows.
void printHeader();
void report(const char *when, const Figures &figures);
void reportGrowth(const char *since, const Figures &from, const Figures &to);
// Whether the objects, top-level widgets or windows differ between two moments (resident
// memory is reported, not judged: allocators keep what they once had).
bool changed(const Figures &from, const Figures &to);

} // namespace soak
