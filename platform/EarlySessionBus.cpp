#include "EarlySessionBus.h"

#include "StartupWorker.h"

#include <QDBusConnection>
#include <QFileInfo>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator is not safe across fork(): a child forked while another thread
// allocates can wait forever for the allocator's lock before it gets to exec.
constexpr bool ForkSafeAllocator = false;
#else
constexpr bool ForkSafeAllocator = true;
#endif

// Whether connecting may start a process: with no bus address known, libdbus forks to run the
// bus's launcher (and looks for it on every directory of PATH).
bool connectingMayFork()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtimeDir.isEmpty() || !QFileInfo::exists(runtimeDir + QStringLiteral("/bus"));
}

bool connect()
{
    return QDBusConnection::sessionBus().isConnected();
}

} // namespace

EarlySessionBus::EarlySessionBus()
{
    // Where a fork would be unsafe beside the window's build, the connection is left to the
    // bridge, on the GUI thread, as without this object.
    if (ForkSafeAllocator || !connectingMayFork())
        FConnecting = StartupWorker::instance().run(connect);
}

EarlySessionBus::~EarlySessionBus()
{
    if (FConnecting.valid())
        FConnecting.wait();
}

bool EarlySessionBus::connected()
{
    if (!FConnecting.valid())
        return connect();
    return FConnecting.get();
}

} // namespace platform
