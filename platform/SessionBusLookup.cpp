#include "SessionBusLookup.h"

#include <QFileInfo>

#include <dbus/dbus.h>

#include <cstdlib>

namespace platform {
namespace {

// libdbus runs its launcher from the directory it was built for first, then by name on PATH.
const QString LauncherName = QStringLiteral("dbus-launch");
const QString LauncherDirs[] = {QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                QStringLiteral("/usr/local/bin")};

// An address that parses but that no transport takes: libdbus refuses it without a system call.
constexpr char NoTransportAddress[] = "disabled:";

bool settled = false;

std::optional<QString> variable(const char *name)
{
    if (const char *value = std::getenv(name))
        return QString::fromLocal8Bit(value);
    return std::nullopt;
}

bool fileExists(const QString &file)
{
    return QFileInfo::exists(file);
}

bool executableFile(const QString &file)
{
    const QFileInfo info(file);
    return info.isFile() && info.isExecutable();
}

bool userBusAt(const QString &runtimeDir, const std::function<bool(const QString &)> &exists)
{
    return !runtimeDir.isEmpty() && exists(runtimeDir + QStringLiteral("/bus"));
}

bool launcherInstalled(const QString &path, const std::function<bool(const QString &)> &isExecutable)
{
    for (const QString &dir : LauncherDirs) {
        if (isExecutable(dir + QLatin1Char('/') + LauncherName))
            return true;
    }
    // An empty entry of PATH stands for the current directory.
    for (const QString &dir : path.split(QLatin1Char(':'))) {
        const QString where = dir.isEmpty() ? QStringLiteral(".") : dir;
        if (isExecutable(where + QLatin1Char('/') + LauncherName))
            return true;
    }
    return false;
}

} // namespace

SessionBusEnvironment currentSessionBusEnvironment()
{
    return {variable("DBUS_SESSION_BUS_ADDRESS"), variable("DBUS_STARTER_ADDRESS"),
            variable("DBUS_STARTER_BUS_TYPE"), variable("XDG_RUNTIME_DIR").value_or(QString()),
            variable("PATH").value_or(QString())};
}

SessionBusLookup sessionBusLookup(const SessionBusEnvironment &environment,
                                  const std::function<bool(const QString &)> &exists,
                                  const std::function<bool(const QString &)> &isExecutable)
{
    // A named address is used as it stands, even an empty one. A starter bus, named or typed,
    // may lead elsewhere than the session bus: it is left alone as well.
    if (environment.sessionAddress || environment.starterAddress || environment.starterBusType)
        return SessionBusLookup::Address;
    if (userBusAt(environment.runtimeDir, exists))
        return SessionBusLookup::UserBus;
    if (launcherInstalled(environment.path, isExecutable))
        return SessionBusLookup::Launcher;
    return SessionBusLookup::NoLauncher;
}

bool settleSessionBusWithoutLauncher()
{
    if (settled)
        return true;
    if (sessionBusLookup(currentSessionBusEnvironment(), fileExists, executableFile) !=
        SessionBusLookup::NoLauncher)
        return false;
    // libdbus reads every bus address from the environment at its first bus connection and
    // keeps them for the process. Asked for the starter bus, which none of the variables
    // names, it reads them all, takes the session address for the starter bus and fails on it
    // at once; the session bus keeps the address for good.
    setenv("DBUS_SESSION_BUS_ADDRESS", NoTransportAddress, 1);
    DBusError error;
    dbus_error_init(&error);
    if (DBusConnection *starter = dbus_bus_get_private(DBUS_BUS_STARTER, &error)) {
        // Not expected: the address takes no connection. Closed, as a private one must be.
        dbus_connection_close(starter);
        dbus_connection_unref(starter);
    }
    dbus_error_free(&error);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    settled = true;
    return true;
}

bool sessionBusConnectionMayFork()
{
    if (settled)
        return false;
    // With no session address and no user bus, libdbus runs the launcher's search.
    const SessionBusEnvironment environment = currentSessionBusEnvironment();
    return !environment.sessionAddress && !userBusAt(environment.runtimeDir, fileExists);
}

} // namespace platform
