// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "VcdPlayer.h"

#include "SimCommand.h"
#include "SimState.h"

#include <limits>

namespace ozmiusb {

namespace {

// Turns a parsed trace into timed level changes and plays them through callbacks. planReplay first
// has assignChannels settle which channel each signal plays, then folds the trace's changes into
// steps of a mask and levels, in time order. VcdPlayer walks those steps, waiting until each is
// due before applying it, and repeats the walk when looping. It touches neither clock nor device
// itself: both are reached through the functions given to run, whose false results end the replay.
// kNoChannel is one past the last channel, so it can stand for "none".
constexpr uint32_t kNoChannel = kChannelCount;
constexpr uint64_t kFemtosecondsPerNanosecond = 1000000;
constexpr uint64_t kMillion = 1000000;

// The channel a signal's name says: "A0".."D7" or "0".."31", never one of another slot.
uint32_t channelOfName(const std::string &name)
{
    Channel channel;
    if (name.find(':') != std::string::npos || !parseChannel(name, channel))
        return kNoChannel;
    return channel.bit;
}

std::string signalText(const VcdSignal &signal)
{
    return "signal \"" + signal.name + "\" (line " + std::to_string(signal.line) + ")";
}

uint64_t saturated(unsigned __int128 value)
{
    return value > std::numeric_limits<uint64_t>::max() ? std::numeric_limits<uint64_t>::max()
                                                        : uint64_t(value);
}

// Converts a tick to whole nanoseconds after the first timestamp, rounding down. False when the
// result reaches the 64-bit maximum, which saturated also returns for anything larger. The time
// must not lie before firstTime, or the unsigned difference would wrap.
bool toNanoseconds(const VcdTrace &trace, uint64_t time, uint64_t &nanoseconds)
{
    // The product needs 128 bits: at 100 s per tick, 185 ticks already exceed 64 bits of
    // femtoseconds.
    const unsigned __int128 femtoseconds =
        static_cast<unsigned __int128>(time - trace.firstTime) * trace.femtosecondsPerTick;
    nanoseconds = saturated(femtoseconds / kFemtosecondsPerNanosecond);
    return nanoseconds < std::numeric_limits<uint64_t>::max();
}

// The channel each signal plays (kNoChannel for none), with the notes of the skipped ones.
bool assignChannels(const VcdTrace &trace, const std::vector<ChannelMapping> &mappings,
                    std::vector<uint32_t> &channels, ReplayPlan &plan, std::string &error)
{
    std::vector<bool> mappingUsed(mappings.size(), false);
    std::vector<const VcdSignal *> player(kChannelCount, nullptr);
    for (const VcdSignal &signal : trace.variables) {
        uint32_t channel = kNoChannel;
        bool mapped = false;
        // There is no break, so when a name is mapped twice the last mapping wins, and both count
        // as used.
        for (size_t m = 0; m < mappings.size(); ++m) {
            if (mappings[m].name == signal.name) {
                channel = mappings[m].channel;
                mapped = true;
                mappingUsed[m] = true;
            }
        }
        if (!mapped)
            channel = channelOfName(signal.name);
        // A signal that was mapped on purpose fails the whole plan when it cannot play, while an
        // unmapped one only leaves a note.
        if (!signal.logic || signal.width != 1) {
            const std::string what =
                signal.logic ? "of " + std::to_string(signal.width) + " bits" : "no level";
            if (mapped) {
                error = "--map " + signal.name + ": " + signalText(signal) + " is " + what +
                        "; only 1-bit signals play a channel";
                return false;
            }
            plan.notes.push_back(signalText(signal) + " is " + what + ": skipped");
            channel = kNoChannel;
        } else if (channel == kNoChannel) {
            plan.notes.push_back(signalText(signal) + " names no channel and is not mapped: skipped");
        }
        // Two signals of the same name end up here too, even if they share a code. The channel
        // must be below kChannelCount, as it indexes player and shifts the mask.
        if (channel != kNoChannel && player[channel]) {
            error = signalText(*player[channel]) + " and " + signalText(signal) +
                    " would both play channel " + channelName({0, channel});
            return false;
        }
        if (channel != kNoChannel) {
            player[channel] = &signal;
            plan.channels |= 1u << channel;
        }
        // Pushed for skipped signals as well, so that channels stays parallel to trace.variables.
        channels.push_back(channel);
    }
    for (size_t m = 0; m < mappings.size(); ++m) {
        if (!mappingUsed[m]) {
            error = "--map " + mappings[m].name + ": the file has no signal of that name";
            return false;
        }
    }
    if (plan.channels == 0) {
        error =
            "no signal of the file plays a channel: name them A0-D7 or 0-31, or map them with --map NAME=CH";
        return false;
    }
    return true;
}

} // namespace

bool planReplay(const VcdTrace &trace, const std::vector<ChannelMapping> &mappings, ReplayPlan &plan,
                std::string &error)
{
    plan = ReplayPlan{};
    std::vector<uint32_t> channelOfSignal;
    if (!assignChannels(trace, mappings, channelOfSignal, plan, error))
        return false;
    // Signals declared with one code change together.
    std::vector<uint32_t> codeMask(trace.codes.size(), 0);
    // Used only to name a signal in messages; where several share a code, the last one that plays
    // is named.
    std::vector<const VcdSignal *> codeSignal(trace.codes.size(), nullptr);
    for (size_t s = 0; s < trace.variables.size(); ++s) {
        if (channelOfSignal[s] == kNoChannel)
            continue;
        codeMask[trace.variables[s].code] |= 1u << channelOfSignal[s];
        codeSignal[trace.variables[s].code] = &trace.variables[s];
    }
    for (const VcdChange &change : trace.changes) {
        // Changes of skipped signals are dropped before their values are checked, so an x on one
        // of them does not stop the replay.
        const uint32_t mask = codeMask[change.code];
        if (mask == 0)
            continue;
        const std::string where =
            "line " + std::to_string(change.line) + ": " + signalText(*codeSignal[change.code]);
        if (change.value == 'x') {
            error = where + " is x, an unknown level, which no wire can carry";
            return false;
        }
        if (change.value == 'v') {
            error = where + " has 1 bit and is given a value of several";
            return false;
        }
        uint64_t nanoseconds = 0;
        if (!toNanoseconds(trace, change.time, nanoseconds)) {
            error = "line " + std::to_string(change.line) + ": the time is too far away to be waited for";
            return false;
        }
        // Changes within one nanosecond merge into one step, the later level winning on a shared
        // channel. With a 1 ps tick and a first timestamp of 0, ticks 1200 and 1900 both fall in
        // nanosecond 1. Comparing with the last step is enough because the changes come in time
        // order.
        if (plan.steps.empty() || plan.steps.back().nanoseconds != nanoseconds)
            plan.steps.push_back({nanoseconds, 0, 0});
        ReplayStep &step = plan.steps.back();
        step.mask |= mask;
        // z is a line nobody drives, which the pull-ups hold high.
        step.levels = change.value == '0' ? step.levels & ~mask : step.levels | mask;
    }
    // Taken from the last timestamp, not the last change, so a closing timestamp without changes
    // still lengthens the round.
    if (!toNanoseconds(trace, trace.lastTime, plan.lengthNs)) {
        error = "the file's last time is too far away to be waited for";
        return false;
    }
    return true;
}

// Holds the plan by reference, so the plan must outlive the player. A speed of 0 is taken as 1x,
// which keeps dueNs from dividing by zero.
VcdPlayer::VcdPlayer(const ReplayPlan &plan, uint64_t speedMillionths, bool loop)
    : m_plan(plan), m_speedMillionths(speedMillionths == 0 ? kMillion : speedMillionths), m_loop(loop)
{
}

// With a length of 1000 ns and a speed of 2000000, a step at 200 ns in round 2 is due at (2 x 1000
// + 200) x 1000000 / 2000000 = 1100 ns. Multiplying before dividing keeps the fraction of the
// speed.
uint64_t VcdPlayer::dueNs(size_t index, uint64_t round) const
{
    const uint64_t fileTime = index < m_plan.steps.size() ? m_plan.steps[index].nanoseconds : m_plan.lengthNs;
    const unsigned __int128 played = static_cast<unsigned __int128>(round) * m_plan.lengthNs + fileTime;
    return saturated(played * kMillion / m_speedMillionths);
}

// Steps are waited for and applied strictly in order, and none is skipped when late: waitUntil is
// simply given a moment that has already passed.
VcdPlayer::Ending VcdPlayer::run(const Apply &apply, const WaitUntil &waitUntil) const
{
    for (uint64_t round = 0;; ++round) {
        for (size_t index = 0; index < m_plan.steps.size(); ++index) {
            if (!waitUntil(dueNs(index, round)))
                return Ending::Interrupted;
            if (!apply(m_plan.steps[index]))
                return Ending::Failed;
        }
        // The round lasts up to the file's last timestamp, where the next one starts.
        if (!waitUntil(dueNs(m_plan.steps.size(), round)))
            return Ending::Interrupted;
        // A file of zero length plays once even with loop, since its rounds would all be due at
        // the same moment and repeat without a pause.
        if (!m_loop || m_plan.lengthNs == 0)
            return Ending::Done;
    }
}

} // namespace ozmiusb
