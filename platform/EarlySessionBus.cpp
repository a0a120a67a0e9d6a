#include "EarlySessionBus.h"

#include "StartupWorker.h"

#include <QDBusConnection>

namespace platform {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator is not safe across fork(): a child forked while another thread
// allocates can wait forever for the allocator's lock before it gets to exec.
constexpr bool ForkSafeAllocator = false;
#else
constexpr bool ForkSafeAllocator = true;
#endif

bool connect()
{
    return QDBusConnection::sessionBus().isConnected();
}

} // namespace

EarlySessionBus::EarlySessionBus()
{
    // Where a fork (libdbus's search for the bus's launcher) would be unsafe beside the
    // window's build, the connection is left to the bridge, on the GUI thread, as without it.
    if (ForkSafeAllocator)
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
