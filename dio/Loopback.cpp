// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Loopback.h"

#include "Channels.h"

namespace dio {

// Supplies the bytes of a 16-step loopback walk and judges what was read back. Step 3 drives 0x08
// and step 11 its complement 0xF7; portWord and portByte move such bytes into and out of a port's
// place in the 32-bit word. classifyLoopback turns the readings into one verdict per input bit,
// which loopbackReport and allGood then read. No state is kept, and reading n must have been taken
// while pattern n was driven.
uint8_t walkPattern(int step)
{
    const uint8_t one = static_cast<uint8_t>(1u << (step % 8));
    return step < 8 ? one : static_cast<uint8_t>(~one);
}

uint32_t portWord(int port, uint8_t byte)
{
    return static_cast<uint32_t>(byte) << (8 * port);
}

uint8_t portByte(uint32_t word, int port)
{
    // The cast drops the ports above: 0x00120000 shifted for port 2 gives 0x12.
    return static_cast<uint8_t>(word >> (8 * port));
}

std::array<PairVerdict, 8> classifyLoopback(const LoopbackReadings &readings)
{
    std::array<PairVerdict, 8> verdicts{};
    for (int bit = 0; bit < 8; ++bit) {
        // The input's level at each step, as a 16-bit trace.
        unsigned trace = 0;
        for (int step = 0; step < kLoopbackSteps; ++step)
            if (readings[step] >> bit & 1u)
                trace |= 1u << step;
        PairVerdict &verdict = verdicts[bit];
        // Every output is driven both high and low during the walk, so a constant trace can match
        // none of them and is settled here.
        if (trace == 0xFFFFu) {
            verdict.state = PairState::StuckHigh;
            continue;
        }
        if (trace == 0) {
            verdict.state = PairState::StuckLow;
            continue;
        }
        for (int output = 0; output < 8; ++output) {
            // The trace this output would leave on an input wired to it. Output 0 is high at step
            // 0 and steps 9 to 15, giving 0xFE01. The eight traces all differ, so at most one
            // matches; with no match the verdict keeps its default, Unclear.
            unsigned expected = 0;
            for (int step = 0; step < kLoopbackSteps; ++step)
                if (walkPattern(step) >> output & 1u)
                    expected |= 1u << step;
            if (trace == expected) {
                verdict.state = output == bit ? PairState::Good : PairState::Joined;
                verdict.follows = output == bit ? -1 : output;
                break;
            }
        }
    }
    return verdicts;
}

bool allGood(const std::array<PairVerdict, 8> &verdicts)
{
    for (const PairVerdict &verdict : verdicts)
        if (verdict.state != PairState::Good)
            return false;
    return true;
}

std::string loopbackReport(int outPort, int inPort, const std::array<PairVerdict, 8> &verdicts)
{
    std::string text;
    int good = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const PairVerdict &verdict = verdicts[bit];
        text += channelName(static_cast<uint32_t>(outPort * 8 + bit)) + " -> " +
                channelName(static_cast<uint32_t>(inPort * 8 + bit)) + "  ";
        switch (verdict.state) {
        case PairState::Good:
            text += "good";
            ++good;
            break;
        case PairState::StuckHigh:
            text += "stuck high (an open wire reads the pull-up)";
            break;
        case PairState::StuckLow:
            text += "stuck low";
            break;
        case PairState::Joined:
            // The followed bit belongs to the output port, hence outPort here although the fault
            // is seen on an input.
            text += "joined to another channel: follows " +
                    channelName(static_cast<uint32_t>(outPort * 8 + verdict.follows));
            break;
        case PairState::Unclear:
            text += "unclear: follows no single output (joined to several, or intermittent)";
            break;
        }
        text += '\n';
    }
    text += std::to_string(good) + " of 8 pairs good\n";
    return text;
}

} // namespace dio
