// orbin32-dio: the USB-Orbin-32 from a shell, through the five functions of the USB device
// library and nothing else, so the maker's library can take the stand-in's place.

#include "Arguments.h"
#include "Channels.h"
#include "Format.h"
#include "Loopback.h"
#include "OZMIUSB.h"
#include "VcdRecording.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#ifndef ORBIN_VERSION
#define ORBIN_VERSION "unknown"
#endif

using namespace dio;

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void onInterrupt(int)
{
    g_interrupted = 1;
}

void out(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

int failed(const char *function, uint32_t device, uint32_t code)
{
    std::fprintf(stderr, "orbin32-dio: %s\n", callFailure(function, device, code).c_str());
    return kExitCallFailed;
}

int list(bool json)
{
    const uint32_t mask = GetDevices();
    std::vector<DeviceEntry> devices;
    bool anyFailed = false;
    for (uint32_t index = 0; index < 8; ++index) {
        if (!(mask >> index & 1u))
            continue;
        constexpr uint32_t kCapacity = 256;
        char name[kCapacity] = {};
        uint32_t length = kCapacity;
        DeviceEntry entry;
        entry.index = index;
        entry.result = QueryDeviceInfo(index, &entry.productId, &length, name, nullptr, nullptr);
        if (entry.result == 0)
            entry.name = deviceName(name, length, kCapacity);
        else
            anyFailed = true;
        devices.push_back(entry);
    }
    out(json ? listJson(mask, devices) : listText(mask, devices));
    for (const DeviceEntry &entry : devices)
        if (entry.result != 0)
            failed("QueryDeviceInfo", entry.index, entry.result);
    return anyFailed ? kExitCallFailed : kExitOk;
}

int read(uint32_t device, bool json)
{
    uint32_t word = 0;
    if (const uint32_t code = DIO_ReadAll(device, &word))
        return failed("DIO_ReadAll", device, code);
    out(json ? readJson(device, word) : readText(word));
    return kExitOk;
}

int configure(uint32_t device, uint32_t mask, uint32_t word)
{
    if (const uint32_t code = DIO_Configure(device, 0, &mask, &word))
        return failed("DIO_Configure", device, code);
    return kExitOk;
}

int write(uint32_t device, uint32_t word)
{
    if (const uint32_t code = DIO_WriteAll(device, &word))
        return failed("DIO_WriteAll", device, code);
    return kExitOk;
}

// The outputs of the base mask keep driving what they drive now, which a read reports.
int set(const Invocation &invocation)
{
    uint32_t levels = 0;
    if (const uint32_t code = DIO_ReadAll(invocation.device, &levels))
        return failed("DIO_ReadAll", invocation.device, code);
    const Configuration configuration = applySettings(invocation.mask, levels, invocation.settings);
    if (const int status = configure(invocation.device, configuration.mask, configuration.word))
        return status;
    out("mask " + hexWord(configuration.mask) + " word " + hexWord(configuration.word) + "\n");
    return kExitOk;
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

int fileFailed(const std::string &error)
{
    std::fprintf(stderr, "orbin32-dio: %s\n", error.c_str());
    return kExitCallFailed;
}

int monitor(const Invocation &invocation)
{
    struct sigaction action
    {
    };
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    const auto started = std::chrono::steady_clock::now();
    const bool toVcd = !invocation.vcdPath.empty();
    VcdRecording vcd;
    std::string error;
    if (toVcd && !vcd.open(invocation.vcdPath, timestamp(), "orbin32-dio " ORBIN_VERSION,
                           "device " + deviceIndexText(invocation.device) + ", read every " +
                               std::to_string(invocation.intervalMs) + " ms",
                           error))
        return fileFailed(error);
    // However monitor ends, the recording is closed complete, with what was read before.
    const auto end = [&](int status) {
        if (toVcd && !vcd.finish(error) && status == kExitOk)
            return fileFailed(error);
        return status;
    };
    const auto line = [&](uint32_t word, const uint32_t *before) {
        if (toVcd)
            return vcd.reading(word, error);
        const std::string time = timestamp();
        out(invocation.json ? monitorJson(time, word, before) : monitorText(time, word, before));
        return true;
    };
    uint32_t previous = 0;
    if (const uint32_t code = DIO_ReadAll(invocation.device, &previous))
        return end(failed("DIO_ReadAll", invocation.device, code));
    if (!line(previous, nullptr))
        return end(fileFailed(error));

    const auto interval = std::chrono::milliseconds(invocation.intervalMs);
    const auto stop = started + std::chrono::microseconds(invocation.durationUs);
    auto next = std::chrono::steady_clock::now() + interval;
    uint64_t changes = 0;
    while (invocation.count == 0 || changes < invocation.count) {
        sleepUntil(invocation.durationUs ? std::min(next, stop) : next);
        if (g_interrupted || (invocation.durationUs && std::chrono::steady_clock::now() >= stop))
            break;
        // A slow read does not make the next ones come in a burst.
        next = std::max(next + interval, std::chrono::steady_clock::now());
        uint32_t word = 0;
        if (const uint32_t code = DIO_ReadAll(invocation.device, &word))
            return end(failed("DIO_ReadAll", invocation.device, code));
        if (word == previous)
            continue;
        if (!line(word, &previous))
            return end(fileFailed(error));
        previous = word;
        ++changes;
    }
    return end(kExitOk);
}

int loopbackTest(const Invocation &invocation)
{
    const uint32_t device = invocation.device;
    const uint32_t outputs = portWord(invocation.outPort, 0xFF);
    if (const int status = configure(device, outputs, 0))
        return status;
    LoopbackReadings readings{};
    int status = kExitOk;
    for (int step = 0; step < kLoopbackSteps && status == kExitOk; ++step) {
        uint32_t word = portWord(invocation.outPort, walkPattern(step));
        if (const uint32_t code = DIO_WriteAll(device, &word)) {
            status = failed("DIO_WriteAll", device, code);
            break;
        }
        uint32_t levels = 0;
        if (const uint32_t code = DIO_ReadAll(device, &levels)) {
            status = failed("DIO_ReadAll", device, code);
            break;
        }
        readings[step] = portByte(levels, invocation.inPort);
    }
    // Every channel an input again, so nothing stays driven into the cable.
    uint32_t none = 0;
    uint32_t zero = 0;
    const uint32_t restore = DIO_Configure(device, 0, &none, &zero);
    if (status != kExitOk)
        return status;
    if (restore != 0)
        return failed("DIO_Configure", device, restore);
    const auto verdicts = classifyLoopback(readings);
    out(loopbackReport(invocation.outPort, invocation.inPort, verdicts));
    return allGood(verdicts) ? kExitOk : kExitLoopbackFault;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Invocation invocation;
    std::string error;
    if (!parseArguments(arguments, invocation, error)) {
        std::fprintf(stderr, "orbin32-dio: %s\n%s\nTry 'orbin32-dio --help' for more.\n", error.c_str(),
                     usageLine(invocation.command).c_str());
        return kExitUsage;
    }
    switch (invocation.command) {
    case Command::Help:
        out(helpText());
        return kExitOk;
    case Command::Version:
        out("orbin32-dio " ORBIN_VERSION "\n");
        return kExitOk;
    case Command::List:
        return list(invocation.json);
    case Command::Read:
        return read(invocation.device, invocation.json);
    case Command::Configure:
        return configure(invocation.device, invocation.mask, invocation.word);
    case Command::Write:
        return write(invocation.device, invocation.word);
    case Command::Set:
        return set(invocation);
    case Command::Monitor:
        return monitor(invocation);
    case Command::LoopbackTest:
        return loopbackTest(invocation);
    }
    return kExitUsage;
}
