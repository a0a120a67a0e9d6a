// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SoakFigures.h"

#include <QApplication>
#include <QWindow>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

// Qt's object hooks (exported by QtCore; declared in a private header that is not installed).
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace soak {

namespace {

// Indexes into qtHookData.
constexpr int AddQObjectHook = 3;
constexpr int RemoveQObjectHook = 4;
using ObjectHook = void (*)(QObject *);

// Net count since countObjects() ran: an object made before that but destroyed later lowers it
// without ever having raised it.
long LiveObjects = 0;
// The hooks found in the table at installation, null if there were none; the counters call them
// on, so a tool that was there first keeps working.
ObjectHook PreviousAdd = nullptr;
ObjectHook PreviousRemove = nullptr;

// Qt calls this from QObject's own constructor, before the derived part exists, so the pointer is
// only passed on.
void objectAdded(QObject *object)
{
    ++LiveObjects;
    if (PreviousAdd)
        PreviousAdd(object);
}

void objectRemoved(QObject *object)
{
    --LiveObjects;
    if (PreviousRemove)
        PreviousRemove(object);
}

long residentKiB()
{
    // The first two fields are total and resident size in pages; if the file cannot be read, both
    // stay 0.
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // Pages to KiB: with 4096-byte pages the factor is 4, so 2500 pages give 10000.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

void countObjects()
{
    // Qt keeps its hooks as integers in this table; reading one back means casting it.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    PreviousAdd = reinterpret_cast<ObjectHook>(qtHookData[AddQObjectHook]);
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    PreviousRemove = reinterpret_cast<ObjectHook>(qtHookData[RemoveQObjectHook]);
    // Stored only after the old entries are saved; a second call would save these functions as
    // their own predecessors and recurse without end.
    qtHookData[AddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[RemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
}

Figures measure()
{
    // Filled by position, so the order must follow the fields of Figures.
    return {LiveObjects, QApplication::topLevelWidgets().size(), QGuiApplication::allWindows().size(),
            residentKiB(), long(mallinfo2().uordblks / 1024)};
}

void printHeader()
{
    std::printf("%-16s %10s %12s %10s %14s %10s\n", "", "QObjects", "top-levels", "windows", "resident KiB",
                "heap KiB");
}

void report(const char *when, const Figures &figures)
{
    // The column widths repeat those of printHeader(); change both together.
    std::printf("%-16s %10ld %12lld %10lld %14ld %10ld\n", when, figures.objects,
                static_cast<long long>(figures.topLevelWidgets), static_cast<long long>(figures.windows),
                figures.residentKiB, figures.heapKiB);
}

void reportGrowth(const char *since, const Figures &from, const Figures &to)
{
    std::printf(
        "growth %s: %+ld QObjects, %+lld top-levels, %+lld windows, %+ld KiB resident, %+ld KiB heap\n",
        since, to.objects - from.objects, static_cast<long long>(to.topLevelWidgets - from.topLevelWidgets),
        static_cast<long long>(to.windows - from.windows), to.residentKiB - from.residentKiB,
        to.heapKiB - from.heapKiB);
}

bool changed(const Figures &from, const Figures &to)
{
    // A drop counts as well as a rise: 120 objects, then 118, is a change.
    return to.objects != from.objects || to.topLevelWidgets != from.topLevelWidgets ||
           to.windows != from.windows;
}

} // namespace soak
