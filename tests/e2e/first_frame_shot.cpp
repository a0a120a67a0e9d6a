// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Loaded into a program ahead of Qt (LD_PRELOAD) by an end-to-end test: right after the first
// time any window's backing store reaches the screen, the whole screen is captured into the
// file named by FIRST_FRAME_SHOT. What the window showed in its first frame can then be checked
// in a real X session, where a later frame would otherwise have replaced it before any
// screenshot taken from outside.

#include <QBackingStore>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>

extern char **environ;

namespace {

using Flush = void (*)(QBackingStore *, const QRegion &, QWindow *, const QPoint &);

void captureScreen()
{
    const char *file = std::getenv("FIRST_FRAME_SHOT");
    if (!file || !*file)
        return;
    // The program waits while the screen is captured, so no later frame can come first.
    char import[] = "import";
    char option[] = "-window";
    char root[] = "root";
    char *arguments[] = {import, option, root, const_cast<char *>(file), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "import", nullptr, nullptr, arguments, environ) == 0)
        waitpid(child, nullptr, 0);
}

} // namespace

// QBackingStore::flush(const QRegion &, QWindow *, const QPoint &), as the widgets library calls it.
void QBackingStore::flush(const QRegion &region, QWindow *window, const QPoint &offset)
{
    static const auto original =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    static std::atomic<bool> captured = false;
    original(this, region, window, offset);
    if (!captured.exchange(true))
        captureScreen();
}
