// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DisplayCheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef ORBIN_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {
namespace {

// The value after the last OPTION in ARGUMENTS (the program's name not counted): Qt takes the
// last one given, and accepts the option with one dash or two.
const std::string *optionValue(const std::vector<std::string> &arguments, std::string_view option)
{
    const std::string *value = nullptr;
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == option)
            value = &arguments[++i];
    }
    return value;
}

const char *valueOf(const EnvironmentReader &environment, const char *name)
{
    const char *value = environment(name);
    return value && *value ? value : nullptr;
}

// Which of Wayland and X a list of platforms such as "xcb" or "wayland;xcb" tries (each entry
// maybe with options after a colon); none is checked when it holds another platform.
void choosePlatforms(std::string_view platforms, DisplayChoice &choice)
{
    choice.checked = !platforms.empty();
    while (!platforms.empty()) {
        const size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name == "xcb")
            choice.usesX = true;
        else if (name.starts_with("wayland"))
            choice.usesWayland = true;
        else
            choice.checked = false;
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
}

void placeWaylandSocket(const EnvironmentReader &environment, DisplayChoice &choice)
{
    const char *name = valueOf(environment, "WAYLAND_DISPLAY");
    choice.waylandDisplay = name ? name : "wayland-0";
    if (choice.waylandDisplay.starts_with('/'))
        choice.waylandSocket = choice.waylandDisplay;
    else if (const char *runtime = valueOf(environment, "XDG_RUNTIME_DIR"))
        choice.waylandSocket = std::string(runtime) + "/" + choice.waylandDisplay;
}

bool waylandAnswers(const std::string &socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

#ifdef ORBIN_HAVE_XCB
// The check's connection stays open until the process ends. An X server that resets when its
// last client leaves (Xvfb started without -noreset, a session of this program alone) would
// otherwise be resetting just as the application object connects, and refuse it.
void holdConnection(xcb_connection_t *connection)
{
    struct HeldConnection
    {
        xcb_connection_t *connection = nullptr;
        HeldConnection() = default;
        HeldConnection(const HeldConnection &) = delete;
        HeldConnection &operator=(const HeldConnection &) = delete;
        ~HeldConnection()
        {
            if (connection)
                xcb_disconnect(connection);
        }
    };
    static HeldConnection held;
    if (held.connection)
        xcb_disconnect(held.connection);
    held.connection = connection;
}
#endif

// Why the X display cannot be opened, or empty when it can.
std::string xProblem(const std::string &display)
{
    if (display.empty())
        return "no X display is named (DISPLAY is not set)";
#ifdef ORBIN_HAVE_XCB
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    const int error = xcb_connection_has_error(connection);
    if (error == 0)
        holdConnection(connection);
    else
        xcb_disconnect(connection);
    const std::string shown = "the X display \"" + display + "\"";
    switch (error) {
    case 0:
        return std::string();
    case XCB_CONN_CLOSED_PARSE_ERR:
        return shown + " is no display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return shown + " has no such screen";
    default:
        return shown + " does not answer or refuses the connection";
    }
#else
    return std::string();
#endif
}

} // namespace

DisplayChoice displayChoice(const std::vector<std::string> &arguments, const EnvironmentReader &environment)
{
    DisplayChoice choice;
    const char *session = valueOf(environment, "XDG_SESSION_TYPE");
    if (const std::string *platform = optionValue(arguments, "-platform"))
        choosePlatforms(*platform, choice);
    else if (const char *platforms = valueOf(environment, "QT_QPA_PLATFORM"))
        choosePlatforms(platforms, choice);
    else if (valueOf(environment, "WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland"))
        choosePlatforms("wayland;xcb", choice);
    else
        choosePlatforms("xcb", choice);
    if (const std::string *display = optionValue(arguments, "-display"))
        choice.display = *display;
    else if (const char *display = valueOf(environment, "DISPLAY"))
        choice.display = display;
    if (choice.usesWayland)
        placeWaylandSocket(environment, choice);
    return choice;
}

std::string displayProblem(const DisplayChoice &choice)
{
    if (!choice.checked)
        return std::string();
    std::string problem = "cannot open a window: ";
    if (choice.usesWayland) {
        if (waylandAnswers(choice.waylandSocket))
            return std::string();
        problem += "the Wayland display \"" + choice.waylandDisplay + "\" does not answer";
        if (!choice.usesX)
            return problem;
        problem += ", and ";
    }
    if (!choice.usesX)
        return std::string();
    const std::string x = xProblem(choice.display);
    return x.empty() ? x : problem + x;
}

bool displayOpens(int argc, char **argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const std::string problem = displayProblem(displayChoice(arguments, [](const char *name) {
        return std::getenv(name); // NOLINT(concurrency-mt-unsafe): read before any thread starts
    }));
    if (problem.empty())
        return true;
    std::string_view program = argc > 0 ? std::string_view(argv[0]) : std::string_view("program");
    if (const size_t slash = program.rfind('/'); slash != std::string_view::npos)
        program.remove_prefix(slash + 1);
    std::fprintf(stderr, "%.*s: %s.\n", int(program.size()), program.data(), problem.c_str());
    return false;
}

} // namespace platform
