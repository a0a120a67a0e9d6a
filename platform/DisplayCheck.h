// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>
#include <vector>

// Whether the program can open a window at all, asked before the application object: without a
// display that object ends the process with an abort signal and a text that blames the
// installation. The program instead says in one line which display it could not open.
namespace platform {

// Reads the environment variable NAME: its value, or null when it is not set.
using EnvironmentReader = std::function<const char *(const char *name)>;

// The displays the program would try, chosen as the application object chooses: the platforms
// named by -platform (or --platform), else by QT_QPA_PLATFORM (a list such as "wayland;xcb" is
// tried in order), else Wayland then X where WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland says a
// Wayland session runs, else X.
struct DisplayChoice
{
    // False when a platform other than Wayland and X is among those tried (offscreen, say): it
    // needs no display, or answers for itself.
    bool checked = false;
    // X: the display named by -display, else by DISPLAY; empty when none is named.
    bool usesX = false;
    std::string display;
    // Wayland: the display's name (WAYLAND_DISPLAY, else wayland-0) and its socket, a path of its
    // own or the name in XDG_RUNTIME_DIR; the socket is empty when it cannot be placed.
    bool usesWayland = false;
    std::string waylandDisplay;
    std::string waylandSocket;
};

DisplayChoice displayChoice(const std::vector<std::string> &arguments, const EnvironmentReader &environment);

// Why none of the displays tried can be opened, or empty when one can (or none needs checking).
std::string displayProblem(const DisplayChoice &choice);

// Checks the displays the program's arguments and environment choose; an X display that opens
// stays connected until the process ends (see DisplayCheck.cpp). When none can be opened,
// prints one line naming them on standard error and answers false: the program then ends with 1.
bool displayOpens(int argc, char **argv);

} // namespace platform
