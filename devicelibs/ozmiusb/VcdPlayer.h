// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// Replay of a Value Change Dump on the board's channels: which signal plays which channel, the
// levels to set at each moment of the file, and the schedule that sets them on time.

#include "VcdReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ozmiusb {

// --map NAME=CH: the signal NAME of the file plays channel CH.
struct ChannelMapping
{
    std::string name;
    uint32_t channel = 0;
};

// One moment of the file: the channels whose outside level it sets, and those levels.
struct ReplayStep
{
    uint64_t nanoseconds = 0; // after the file's first timestamp
    uint32_t mask = 0;
    uint32_t levels = 0;
};

struct ReplayPlan
{
    std::vector<ReplayStep> steps;
    uint64_t lengthNs = 0;          // from the file's first timestamp to its last
    uint32_t channels = 0;          // the channels some signal plays
    std::vector<std::string> notes; // one line for each signal that is skipped
};

// A signal plays the channel it is mapped to, else the channel its name says ("A0".."D7" or
// "0".."31"); a signal that plays none, or of several bits, is skipped with a note. Level z plays
// high (the lines are pulled up); x is refused, as is a mapping of a signal the file lacks or of
// a vector, two signals on one channel, and a file in which no signal plays a channel. False with
// the reason ("line N: ..." for a value).
bool planReplay(const VcdTrace &trace, const std::vector<ChannelMapping> &mappings, ReplayPlan &plan,
                std::string &error);

// The schedule: step i of round r is due at (its time + r x the file's length) / speed after the
// start, measured from the start each time so that late steps never push the later ones back.
class VcdPlayer
{
public:
    // `speedMillionths`: the speed factor in millionths (2x = 2000000), above 0.
    VcdPlayer(const ReplayPlan &plan, uint64_t speedMillionths, bool loop);

    // When step `index` of round `round` is due, in nanoseconds after the start; index ==
    // the number of steps is the end of the round, the file's last timestamp.
    uint64_t dueNs(size_t index, uint64_t round) const;

    // Sets one step's levels; false when the board cannot take them.
    using Apply = std::function<bool(const ReplayStep &)>;
    // Waits until that many nanoseconds after the start; false when interrupted.
    using WaitUntil = std::function<bool(uint64_t)>;
    enum class Ending
    {
        Done,
        Interrupted,
        Failed
    };
    // Plays the file once, or round after round with `loop` until interrupted.
    Ending run(const Apply &apply, const WaitUntil &waitUntil) const;

private:
    const ReplayPlan &m_plan;
    uint64_t m_speedMillionths;
    bool m_loop;
};

} // namespace ozmiusb
