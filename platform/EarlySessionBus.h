#pragma once

#include <future>

namespace platform {

// Qt's screen-reader bridge connects to the session bus the first time anything asks whether a
// screen reader listens (the first control built does), and the GUI thread waits for that
// connection: a few milliseconds on a desktop, many more where no bus runs and the bus's
// launcher is looked for on every path. Made right after the application object, an
// EarlySessionBus makes the connection on the start-up worker's thread (StartupWorker.h) while
// the window is built; the bridge then finds it made, or waits only for what is left of it.
// Nothing else changes: it is the same connection, which Qt keeps for the whole program. (In a
// build with AddressSanitizer, a connection that may have to start the bus is left to the
// bridge: see the source.)
class EarlySessionBus
{
public:
    EarlySessionBus();
    // Waits for the connection, so that it is never left half made while the application ends.
    ~EarlySessionBus();

    EarlySessionBus(const EarlySessionBus &) = delete;
    EarlySessionBus &operator=(const EarlySessionBus &) = delete;

    // Waits for the connection; whether the session bus answered.
    bool connected();

private:
    std::future<bool> FConnecting;
};

} // namespace platform
