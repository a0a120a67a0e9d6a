// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Replay timing of ozmiusb-sim play as a program polling every 1 ms sees it: writes a Value
// Change Dump of 10,000 changes 2 to 8 ms apart (each change writes its own number, 0-9999, on
// channels A0-B5), plays it with the real tool on a private board, and reads the board through
// the library every 1 ms. A change's error is the moment the reader first sees its number minus
// its time in the file after the replay's start. The reader cannot see when the tool's clock
// starts, so the start is taken as the earliest moment any change was seen relative to its time:
// over 10,000 changes at random phases to the reader's ticks, some change is seen within a few
// microseconds of being set, so the errors are the lateness against the tool's best, plus the
// reader's own wait of up to 1 ms.
//   bench_vcd_replay_timing OZMIUSB_SIM [CHANGES]

#include "OZMIUSB.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kNumberBits = 14; // A0-B5
constexpr uint32_t kNumberMask = (1u << kNumberBits) - 1;
constexpr int64_t kReaderPeriodNs = 1000000;

int64_t nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void sleepUntilNs(int64_t due)
{
    const timespec at{time_t(due / 1000000000), long(due % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

std::string channelName(uint32_t channel)
{
    return std::string(1, char('A' + channel / 8)) + char('0' + channel % 8);
}

// The file, and each change's time in microseconds after the first.
std::vector<int64_t> writeFile(const std::string &path, int changes)
{
    std::FILE *file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fprintf(file, "$timescale 1 us $end\n$scope module bench $end\n");
    for (uint32_t bit = 0; bit < kNumberBits; ++bit)
        std::fprintf(file, "$var wire 1 %c %s $end\n", char('!' + bit), channelName(bit).c_str());
    std::fprintf(file, "$upscope $end\n$enddefinitions $end\n");
    std::mt19937 random(31);
    std::uniform_int_distribution<int64_t> gap(2000, 8000);
    std::vector<int64_t> times;
    int64_t time = 0;
    uint32_t before = kNumberMask; // the pulled-up lines: no number of a change
    for (int change = 0; change < changes; ++change) {
        if (change > 0)
            time += gap(random);
        times.push_back(time);
        std::fprintf(file, "#%lld\n", static_cast<long long>(time));
        const auto number = uint32_t(change);
        for (uint32_t bit = 0; bit < kNumberBits; ++bit)
            if ((number ^ before) >> bit & 1u)
                std::fprintf(file, "%c%c\n", (number >> bit & 1u) ? '1' : '0', char('!' + bit));
        before = number;
    }
    const int64_t end = time + 1000; // the closing timestamp, 1 ms after the last change
    std::fprintf(file, "#%lld\n", static_cast<long long>(end));
    std::fclose(file);
    return times;
}

uint32_t readNumber()
{
    uint32_t word = 0;
    if (DIO_ReadAll(0, &word) != 0) {
        std::fprintf(stderr, "DIO_ReadAll failed\n");
        std::exit(1);
    }
    return word & kNumberMask;
}

double percentile(std::vector<int64_t> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return double(values[size_t(fraction * double(values.size() - 1))]) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OZMIUSB_SIM [CHANGES]\n", argv[0]);
        return 2;
    }
    const int changes = argc > 2 ? std::atoi(argv[2]) : 10000;
    char folder[] = "/tmp/bench-vcd-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string state = std::string(folder) + "/board.state";
    const std::string path = std::string(folder) + "/changes.vcd";
    setenv("OZMIUSB_STATE", state.c_str(), 1);
    unsetenv("OZMIUSB_SIM");
    const std::vector<int64_t> times = writeFile(path, changes);
    readNumber(); // creates the board before the tool uses it

    const pid_t player = fork();
    if (player == 0) {
        execl(argv[1], argv[1], "play", path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    // Seen: when each change's number was first read (-1 never: it came and went between reads).
    std::vector<int64_t> seen(size_t(changes), -1);
    uint32_t last = kNumberMask;
    const int64_t deadline = nowNs() + (times.back() + 10000000) * 1000;
    for (int64_t tick = nowNs(); last + 1 != uint32_t(changes) && tick < deadline; tick += kReaderPeriodNs) {
        sleepUntilNs(tick);
        const uint32_t number = readNumber();
        const int64_t at = nowNs();
        if (number != last && number < uint32_t(changes))
            seen[number] = at;
        last = number;
    }
    int64_t start = INT64_MAX;
    for (size_t change = 0; change < seen.size(); ++change)
        if (seen[change] >= 0)
            start = std::min(start, seen[change] - times[change] * 1000);
    std::vector<int64_t> errors;
    int missed = 0;
    for (size_t change = 0; change < seen.size(); ++change) {
        if (seen[change] < 0)
            ++missed;
        else
            errors.push_back(seen[change] - start - times[change] * 1000);
    }
    int status = 0;
    waitpid(player, &status, 0);
    std::printf("changes %d, seen %zu, missed %d; error (seen - due): median %.3f ms, p99 %.3f ms, "
                "max %.3f ms\n",
                changes, errors.size(), missed, percentile(errors, 0.5), percentile(errors, 0.99),
                percentile(errors, 1.0));
    unlink(path.c_str());
    unlink(state.c_str());
    rmdir(folder);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
