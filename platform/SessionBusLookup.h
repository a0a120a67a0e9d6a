#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Where libdbus looks for the session bus, in its order: the address in the environment; the
// user's bus at $XDG_RUNTIME_DIR/bus; else the bus's launcher, dbus-launch, which it runs in a
// child process, trying /usr/bin and then every directory of PATH.
enum class SessionBusLookup
{
    Address,    // an address (or a starter bus) is named in the environment
    UserBus,    // something lies at $XDG_RUNTIME_DIR/bus
    Launcher,   // a dbus-launch is installed where the search looks
    NoLauncher, // no address, no user bus, no launcher: the search finds no bus
};

// What the look-up reads from the environment: the bus variables as set or not (an empty one
// is set), the two others empty when unset.
struct SessionBusEnvironment
{
    std::optional<QString> sessionAddress; // DBUS_SESSION_BUS_ADDRESS
    std::optional<QString> starterAddress; // DBUS_STARTER_ADDRESS
    std::optional<QString> starterBusType; // DBUS_STARTER_BUS_TYPE
    QString runtimeDir;                    // XDG_RUNTIME_DIR
    QString path;                          // PATH
};

SessionBusEnvironment currentSessionBusEnvironment();

// Which way the session bus will be looked for. `exists` tells whether a file is there (of any
// kind: a socket for the user bus), `isExecutable` whether a file there can be run.
SessionBusLookup sessionBusLookup(const SessionBusEnvironment &environment,
                                  const std::function<bool(const QString &)> &exists,
                                  const std::function<bool(const QString &)> &isExecutable);

// Where no launcher is installed, the launcher's search still forks the program, tries to run
// dbus-launch from every directory, and ends without a bus; the fork alone costs the program
// several milliseconds, since every page it writes afterwards is copied first. Called at the
// top of `main`, before any other thread runs, this settles the outcome at once: libdbus reads
// the session address once per process, and is given one that no transport takes, so every
// connection to the session bus fails at once with a bad address, without a child. The
// environment is left as it was. Elsewhere (an address, a user bus, a launcher) nothing
// changes. Returns whether it settled the outcome.
bool settleSessionBusWithoutLauncher();

// Whether connecting to the session bus may fork the program (the launcher's search).
bool sessionBusConnectionMayFork();

} // namespace platform
