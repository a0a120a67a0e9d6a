// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PlayCommand.h"

#include "SimCommand.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace ozmiusb {

namespace {

// Parses the play command and replays a recorded trace onto the outside levels of one slot.
// parsePlayArguments fills a PlayOptions, and runPlay passes it to prepare, which reads the trace,
// plans it and checks the slot before any level changes. VcdPlayer then runs the plan through two
// callbacks, one that sleeps until a step is due and one that writes the step to the state file. A
// signal handler ends the sleep through the shared g_stopRequested flag.
constexpr int kExitPlayed = 0;
constexpr int kExitStateFile = 1;
constexpr int kExitCannotPlay = 2;

// volatile sig_atomic_t is the type that a signal handler may portably write. Nothing here sets it
// back to 0, so once a stop is requested every later wait in the process returns false at once.
volatile std::sig_atomic_t g_stopRequested = 0;

void onStop(int)
{
    g_stopRequested = 1;
}

// Without SA_RESTART, so a signal ends the wait at once.
void catchStopSignals()
{
    // The empty braces zero the structure, so sa_flags is 0 and SA_RESTART stays off.
    struct sigaction action
    {
    };
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Accepts both "--slot=3" and "--slot 3". In the second form it moves the caller's i onto the
// value, so the caller's loop doesn't read it again as a word of its own. The following word is
// taken as it is, even when it begins with a dash.
bool optionValue(const std::vector<std::string_view> &words, size_t &i, std::string_view name,
                 std::string_view &value, std::string &error)
{
    const std::string_view word = words[i];
    if (word.size() > name.size() && word.substr(0, name.size()) == name && word[name.size()] == '=') {
        value = word.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= words.size()) {
        error = "play: " + std::string(name) + " needs a value";
        return false;
    }
    value = words[++i];
    return true;
}

bool parseMapping(std::string_view text, ChannelMapping &mapping, std::string &error)
{
    // The last '=' separates the two parts, so a signal name may itself contain one: "a=b=3" maps
    // "a=b" to channel 3.
    const size_t equals = text.rfind('=');
    Channel channel;
    // The npos test must stay first, because equals + 1 would wrap to 0 and hand the whole text to
    // parseChannel. An empty name is refused, and so is a colon after the '=', whatever
    // parseChannel makes of it.
    if (equals == std::string_view::npos || equals == 0 || !parseChannel(text.substr(equals + 1), channel) ||
        text.find(':', equals) != std::string_view::npos) {
        error = "play: --map \"" + std::string(text) + "\" is not NAME=CH, CH 0-31 or A0-D7";
        return false;
    }
    mapping.name = std::string(text.substr(0, equals));
    mapping.channel = channel.bit;
    return true;
}

// Asking for the exact name or the name followed by '=' keeps a longer word such as "--slots" from
// matching. It falls through to the unknown option message instead.
bool isOption(std::string_view word, std::string_view name)
{
    return word == name ||
           (word.size() > name.size() && word.substr(0, name.size()) == name && word[name.size()] == '=');
}

std::string timeText(uint64_t nanoseconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", double(nanoseconds) / 1e9);
    return text;
}

bool readTrace(const std::string &path, VcdTrace &trace, std::string &error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    return readVcd(in, trace, error);
}

// The file, its plan and the slot, all checked before the first level changes.
int prepare(StateFile &file, const PlayOptions &options, std::chrono::milliseconds patience, ReplayPlan &plan)
{
    VcdTrace trace;
    std::string error;
    if (!readTrace(options.path, trace, error)) {
        std::fprintf(stderr, "ozmiusb-sim: %s: %s; nothing was played\n", options.path.c_str(),
                     error.c_str());
        return kExitCannotPlay;
    }
    if (!planReplay(trace, options.mappings, plan, error)) {
        std::fprintf(stderr, "ozmiusb-sim: %s: %s; nothing was played\n", options.path.c_str(),
                     error.c_str());
        return kExitCannotPlay;
    }
    for (const std::string &note : plan.notes)
        std::fprintf(stderr, "ozmiusb-sim: %s: %s\n", options.path.c_str(), note.c_str());
    // Rounds of no length would all be due at the same moment, so looping needs a plan that lasts
    // some time.
    if (options.loop && plan.lengthNs == 0) {
        std::fprintf(
            stderr,
            "ozmiusb-sim: %s: --loop: the file's last time is its first, so there is no round to repeat\n",
            options.path.c_str());
        return kExitCannotPlay;
    }
    // This access ends with the function, so it isn't held while playing; each step opens its own.
    StateFile::Access access(file, patience);
    if (!access) {
        std::fprintf(stderr, "ozmiusb-sim: cannot use the state file %s: %s; nothing was played\n",
                     file.path().c_str(), access.error().c_str());
        return kExitStateFile;
    }
    // Only an empty slot is refused. An unplugged device passes, and its outside levels are
    // changed like those of a plugged one.
    if (access.board().devices[options.slot].slot == SlotState::Empty) {
        std::fprintf(stderr, "ozmiusb-sim: slot %u is empty; nothing was played\n", options.slot);
        return kExitCannotPlay;
    }
    return kExitPlayed;
}

} // namespace

bool isPlayCommand(const std::vector<std::string_view> &words)
{
    return !words.empty() && words[0] == "play";
}

// Gives the factor in millionths, so that speeds stay whole numbers. A factor of 0 is accepted
// here and refused by parsePlayArguments.
bool parseFactor(std::string_view text, uint64_t &millionths)
{
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    uint32_t wholeValue = 0;
    if (!parseNumber(whole, wholeValue))
        return false;
    // With a decimal point, both parts must be plain digits, so other forms that parseNumber may
    // take for the whole part can't be mixed with decimals. A seventh decimal is refused rather
    // than rounded.
    if (point != std::string_view::npos &&
        (fraction.empty() || fraction.size() > 6 ||
         whole.find_first_not_of("0123456789") != std::string_view::npos ||
         fraction.find_first_not_of("0123456789") != std::string_view::npos))
        return false;
    uint64_t value = wholeValue;
    // Six rounds always run, with zeros standing in for missing decimals: "1.25" goes 1, 12, 125,
    // 1250 and on to 1250000. The largest 32-bit whole part gives about 4.3e15, well within 64
    // bits.
    for (size_t digit = 0; digit < 6; ++digit)
        value = value * 10 + (digit < fraction.size() ? uint64_t(fraction[digit] - '0') : 0);
    millionths = value;
    return true;
}

// Options and the file may come in any order. A repeated --slot or --speed replaces the earlier
// value, while every --map adds one mapping. On failure options may already be partly filled.
bool parsePlayArguments(const std::vector<std::string_view> &words, PlayOptions &options, std::string &error)
{
    bool pathGiven = false;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        std::string_view value;
        if (word == "--loop") {
            options.loop = true;
        } else if (isOption(word, "--slot")) {
            if (!optionValue(words, i, "--slot", value, error))
                return false;
            if (!parseNumber(value, options.slot) || options.slot >= kSlotCount) {
                error = "play: --slot \"" + std::string(value) + "\" is not a slot 0-7";
                return false;
            }
        } else if (isOption(word, "--map")) {
            ChannelMapping mapping;
            if (!optionValue(words, i, "--map", value, error) || !parseMapping(value, mapping, error))
                return false;
            options.mappings.push_back(mapping);
        } else if (isOption(word, "--speed")) {
            if (!optionValue(words, i, "--speed", value, error))
                return false;
            if (!parseFactor(value, options.speedMillionths) || options.speedMillionths == 0) {
                error = "play: --speed \"" + std::string(value) + "\" is not a factor above 0, as 2 or 0.5";
                return false;
            }
        } else if (word.size() > 1 && word[0] == '-') {
            error = "play: unknown option \"" + std::string(word) + "\"";
            return false;
        } else if (pathGiven) {
            error = "play: one file only";
            return false;
        } else {
            options.path = std::string(word);
            pathGiven = true;
        }
    }
    if (!pathGiven) {
        error = "play: expected \"play FILE.vcd [--slot N] [--map NAME=CH]... [--speed FACTOR] [--loop]\"";
        return false;
    }
    return true;
}

int runPlay(StateFile &file, const PlayOptions &options, std::chrono::milliseconds patience)
{
    ReplayPlan plan;
    if (const int status = prepare(file, options, patience, plan))
        return status;

    // Done after prepare, so while the trace is being read and checked the signals still act as
    // they did before.
    catchStopSignals();
    timespec start{};
    // Every due time counts from this one moment, taken after prepare so that reading the file
    // doesn't use up the time of the first steps.
    clock_gettime(CLOCK_MONOTONIC, &start);
    const auto waitUntil = [&start](uint64_t dueNs) {
        // The nanoseconds may exceed one second, and the carry goes into tv_sec. With tv_nsec at
        // 900000000 and 1300000000 ns due, the sum is 1200000000, so the deadline is 2 s after
        // start.tv_sec with 200000000 ns.
        const uint64_t nanoseconds = uint64_t(start.tv_nsec) + dueNs % 1000000000u;
        timespec due{start.tv_sec + time_t(dueNs / 1000000000u + nanoseconds / 1000000000u),
                     long(nanoseconds % 1000000000u)};
        while (!g_stopRequested) {
            // The deadline is absolute, so time spent writing steps doesn't add up to a drift, and
            // a wait cut short can resume with the same value. The error comes back as the result,
            // not in errno.
            const int result = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
            if (result == 0)
                return true;
            // After EINTR the loop looks at the flag again: a stop request ends the wait, and any
            // other signal goes back to sleep.
            if (result != EINTR)
                return false;
        }
        return false;
    };
    std::string failure;
    size_t applied = 0;
    const auto apply = [&](const ReplayStep &step) {
        // The state file is opened anew for every step, so it isn't held during the waits between
        // steps.
        StateFile::Access access(file, patience);
        if (!access) {
            failure = access.error();
            return false;
        }
        // Outside levels only, as `set` changes them: an output keeps driving its own level.
        uint32_t &outside = access.board().devices[options.slot].outside;
        // Only the channels in the mask change: outside 0b1111, mask 0b0011 and levels 0b0001 give
        // 0b1101.
        outside = (outside & ~step.mask) | (step.levels & step.mask);
        if (!access.write()) {
            failure = access.error();
            return false;
        }
        // Reached only after a successful write, so the totals printed below count changes that
        // really were stored.
        ++applied;
        return true;
    };
    const VcdPlayer player(plan, options.speedMillionths, options.loop);
    switch (player.run(apply, waitUntil)) {
    case VcdPlayer::Ending::Done:
        std::printf("played %s: %zu changes in %s\n", options.path.c_str(), applied,
                    timeText(player.dueNs(plan.steps.size(), 0)).c_str());
        return kExitPlayed;
    // Being stopped counts as a normal end, with exit status 0. Levels aren't put back to what
    // they were before playing.
    case VcdPlayer::Ending::Interrupted:
        std::printf("stopped %s after %zu changes; the levels stay as they are\n", options.path.c_str(),
                    applied);
        return kExitPlayed;
    case VcdPlayer::Ending::Failed:
        break;
    }
    std::fprintf(stderr, "ozmiusb-sim: the state file %s failed: %s; %zu changes were played\n",
                 file.path().c_str(), failure.c_str(), applied);
    return kExitStateFile;
}

} // namespace ozmiusb
