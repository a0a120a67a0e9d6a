// orbin32-dio monitor: the levels read at an interval, one line a change.

#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

namespace dio {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void onInterrupt(int)
{
    g_interrupted = 1;
}

// SIGINT and SIGTERM end the watch after the current read, with status 0.
void catchInterrupts()
{
    struct sigaction action
    {
    };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

std::string timestamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[32];
    char zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    char text[64];
    std::snprintf(text, sizeof text, "%s.%03d%s", date, static_cast<int>(millis), zone);
    return text;
}

// Sleeps until the deadline or an interrupt, whichever comes first.
void sleepUntil(std::chrono::steady_clock::time_point deadline)
{
    while (!g_interrupted) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return;
        const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timespec pause{static_cast<time_t>(nanos / 1000000000), static_cast<long>(nanos % 1000000000)};
        nanosleep(&pause, nullptr); // an interrupt ends it early with EINTR
    }
}

// One line: the time, the word and the channels that changed since before (none: the start).
// False when it could not be written.
bool printReading(const Invocation &invocation, uint32_t word, const uint32_t *before)
{
    const std::string time = timestamp();
    return out(invocation.json ? monitorJson(time, word, before) : monitorText(time, word, before));
}

// Reads at the interval and prints each change, from the first reading on, until an interrupt,
// the count of changes, or an output that cannot be written. A busy board is read again for up
// to kBusyPatience: one busy read is no failure of a watch.
int watchChanges(const Invocation &invocation, uint32_t previous)
{
    const auto interval = std::chrono::milliseconds(invocation.intervalMs);
    auto next = std::chrono::steady_clock::now() + interval;
    uint64_t changes = 0;
    while (invocation.count == 0 || changes < invocation.count) {
        sleepUntil(next);
        if (g_interrupted)
            break;
        // A slow read does not make the next ones come in a burst.
        next = std::max(next + interval, std::chrono::steady_clock::now());
        uint32_t word = 0;
        if (const uint32_t code = readDevice(invocation.device, word))
            return failed("DIO_ReadAll", invocation.device, code);
        if (word == previous)
            continue;
        if (!printReading(invocation, word, &previous))
            return kExitOk; // the caller reports the output's failure
        previous = word;
        ++changes;
    }
    return kExitOk;
}

} // namespace

int runMonitor(const Invocation &invocation)
{
    catchInterrupts();
    uint32_t first = 0;
    if (const uint32_t code = readDevice(invocation.device, first))
        return failed("DIO_ReadAll", invocation.device, code);
    if (!printReading(invocation, first, nullptr))
        return kExitOk; // the caller reports the output's failure
    return watchChanges(invocation, first);
}

} // namespace dio
