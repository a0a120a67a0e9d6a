#include "EarlySessionBus.h"

#include <QDBusConnection>

namespace platform {

EarlySessionBus::EarlySessionBus()
    : FConnecting(std::async(std::launch::async, [] { return QDBusConnection::sessionBus().isConnected(); }))
{
}

EarlySessionBus::~EarlySessionBus()
{
    if (FConnecting.valid())
        FConnecting.wait();
}

bool EarlySessionBus::connected()
{
    if (!FConnecting.valid())
        return QDBusConnection::sessionBus().isConnected();
    return FConnecting.get();
}

} // namespace platform
