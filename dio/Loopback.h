// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The loopback test of a cable that joins the eight channels of one port (the outputs) to the
// eight channels of another (the inputs), bit to bit: the words to write, and what the readings
// of the input port say about each pair.

#include <array>
#include <cstdint>
#include <string>

namespace dio {

// The walk: step 0-7 drives a one on that bit of the output port with the other seven low,
// step 8-15 a zero on bit (step - 8) with the other seven high.
constexpr int kLoopbackSteps = 16;
// The output port's eight levels at a step, as a byte (bit n = channel n of the port).
uint8_t walkPattern(int step);
// The data word that puts a byte on a port (0-3); every other bit 0.
uint32_t portWord(int port, uint8_t byte);
uint8_t portByte(uint32_t word, int port);

enum class PairState
{
    Good,      // the input follows its own output
    StuckHigh, // reads high whatever is driven: an open wire reads the pull-up
    StuckLow,  // reads low whatever is driven
    Joined,    // follows another output of the port than its own
    Unclear,   // follows no single output (joined to several, or intermittent)
};

struct PairVerdict
{
    PairState state = PairState::Unclear;
    int follows = -1; // Joined: the bit of the output port the input follows
};

// The input port's byte read at each step of the walk.
using LoopbackReadings = std::array<uint8_t, kLoopbackSteps>;

std::array<PairVerdict, 8> classifyLoopback(const LoopbackReadings &readings);

// One line a pair, "A0 -> B0  good", and a closing line with the number of good pairs.
std::string loopbackReport(int outPort, int inPort, const std::array<PairVerdict, 8> &verdicts);
bool allGood(const std::array<PairVerdict, 8> &verdicts);

} // namespace dio
