// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio monitor: the levels read at an interval, one line a change, or a Value Change Dump.

#include "Channels.h"
#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"
#include "VcdRecording.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>

#ifndef ORBIN_VERSION
#define ORBIN_VERSION "unknown"
#endif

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

// Where the readings go: a line each on standard output, or a recording.
class ReadingSink
{
public:
    explicit ReadingSink(const Invocation &invocation) : m_invocation(invocation) {}

    // Opens the recording, if there is one; false with a message on standard error.
    bool open()
    {
        if (!recording())
            return true;
        return m_vcd.open(m_invocation.vcdPath, timestamp(), "orbin32-dio " ORBIN_VERSION,
                          "device " + deviceIndexText(m_invocation.device) + ", read every " +
                              std::to_string(m_invocation.intervalMs) + " ms",
                          m_error) ||
               fileFailed();
    }

    // One reading: the word and the channels that changed since before (none: the start). False
    // when it could not be written; a recording's failure is reported here, standard output's by
    // the caller of the command.
    bool take(uint32_t word, const uint32_t *before)
    {
        if (recording())
            return m_vcd.reading(word, m_error) || fileFailed();
        const std::string time = timestamp();
        return out(m_invocation.json ? monitorJson(time, word, before) : monitorText(time, word, before));
    }

    // However the watch ends, the recording is closed complete, with what was read before.
    int close(int status)
    {
        // A recording that failed once is not written again: its message has been given.
        if (recording() && !m_failed && !m_vcd.finish(m_error)) {
            fileFailed();
            return kExitCallFailed;
        }
        return status;
    }

private:
    bool recording() const { return !m_invocation.vcdPath.empty(); }

    bool fileFailed()
    {
        m_failed = true;
        std::fprintf(stderr, "orbin32-dio: %s\n", m_error.c_str());
        return false;
    }

    const Invocation &m_invocation;
    VcdRecording m_vcd;
    std::string m_error;
    bool m_failed = false;
};

// Reads at the interval and hands on each change, from the first reading on, until an
// interrupt, the count of changes, the duration, or an output that cannot be written. A busy
// board is read again for up to kBusyPatience: one busy read is no failure of a watch.
int watchChanges(const Invocation &invocation, ReadingSink &sink, uint32_t previous,
                 std::chrono::steady_clock::time_point started)
{
    const auto interval = std::chrono::milliseconds(invocation.intervalMs);
    const bool timed = invocation.durationUs != 0;
    const auto stop = started + std::chrono::microseconds(invocation.durationUs);
    auto next = std::chrono::steady_clock::now() + interval;
    uint64_t changes = 0;
    while (invocation.count == 0 || changes < invocation.count) {
        sleepUntil(timed ? std::min(next, stop) : next);
        if (g_interrupted || (timed && std::chrono::steady_clock::now() >= stop))
            break;
        // A slow read does not make the next ones come in a burst.
        next = std::max(next + interval, std::chrono::steady_clock::now());
        uint32_t word = 0;
        if (const uint32_t code = readDevice(invocation.device, word))
            return failed("DIO_ReadAll", invocation.device, code);
        if (word == previous)
            continue;
        if (!sink.take(word, &previous))
            return invocation.vcdPath.empty() ? kExitOk : kExitCallFailed;
        previous = word;
        ++changes;
    }
    return kExitOk;
}

} // namespace

int runMonitor(const Invocation &invocation)
{
    catchInterrupts();
    const auto started = std::chrono::steady_clock::now();
    ReadingSink sink(invocation);
    if (!sink.open())
        return kExitCallFailed;
    uint32_t first = 0;
    if (const uint32_t code = readDevice(invocation.device, first))
        return sink.close(failed("DIO_ReadAll", invocation.device, code));
    if (!sink.take(first, nullptr))
        return sink.close(invocation.vcdPath.empty() ? kExitOk : kExitCallFailed);
    return sink.close(watchChanges(invocation, sink, first, started));
}

} // namespace dio
