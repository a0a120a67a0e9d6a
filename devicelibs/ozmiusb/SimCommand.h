// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The commands that change the simulated outside world. The ozmiusb-sim tool takes them from its
// command line and a scenario file takes them one a line, so both speak the same language.

#include "SimState.h"

#include <string>
#include <string_view>
#include <vector>

namespace ozmiusb {

// A channel of one slot's device: written "[IDX:]CH" with CH 0-31 or a port letter and bit
// (A0-D7, channel 8 x port + bit); without IDX, slot 0.
struct Channel
{
    uint32_t slot = 0;
    uint32_t bit = 0;
};

enum class Verb
{
    Status,         // tool only
    Reset,          // tool only
    Device,         // device IDX PRODUCT NAME...
    Set,            // set CH high|low
    Wire,           // wire A B
    Unwire,         // unwire A
    Unplug,         // unplug IDX
    Plug,           // plug IDX
    FailReads,      // fail-reads IDX CODE [from N]
    Ok,             // ok IDX
    RefuseReserved, // refuse-reserved
    AcceptReserved, // accept-reserved
};

struct SimCommand
{
    Verb verb = Verb::Status;
    Channel a;
    Channel b;
    bool high = true;
    uint32_t slot = 0;
    uint32_t productId = 0;
    std::string name;
    uint32_t code = 0;
    uint32_t from = 1;
};

// Splits a line into words at blanks.
std::vector<std::string_view> splitWords(std::string_view line);

// Reads decimal, 0x-prefixed or $-prefixed hexadecimal; false unless the whole text is a
// number that fits 32 bits.
bool parseNumber(std::string_view text, uint32_t &value);
bool parseChannel(std::string_view text, Channel &channel);
// "1:B2 (channel 10)"
std::string channelName(const Channel &channel);

// The command the words say (its name first), or false with a message saying what is wrong.
bool parseCommand(const std::vector<std::string_view> &words, SimCommand &command, std::string &error);

// Carries out a board change (every verb but Status and Reset). False with a message when the
// board cannot take it, say a device in an empty slot; `done` gets a line that says what changed.
bool applyCommand(SimState &state, const SimCommand &command, std::string &error, std::string &done);

} // namespace ozmiusb
