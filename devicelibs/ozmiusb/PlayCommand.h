// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// ozmiusb-sim play FILE.vcd [--slot N] [--map NAME=CH]... [--speed FACTOR] [--loop]: the outside
// levels of a device's channels driven over time as a Value Change Dump says.

#include "StateFile.h"
#include "VcdPlayer.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ozmiusb {

struct PlayOptions
{
    std::string path;
    uint32_t slot = 0;
    std::vector<ChannelMapping> mappings;
    uint64_t speedMillionths = 1000000; // 1x
    bool loop = false;
};

// Whether the words (the command's name first) are a play command.
bool isPlayCommand(const std::vector<std::string_view> &words);
// The play command's words, its name first; false with a message saying what is wrong.
bool parsePlayArguments(const std::vector<std::string_view> &words, PlayOptions &options, std::string &error);
// A factor as "2", "0.5" or "1.25": the whole part as parseNumber reads it, up to 6 decimals.
bool parseFactor(std::string_view text, uint64_t &millionths);

// Reads and checks the whole file, then plays it on the board of `file` until its end, or round
// after round with --loop, until SIGINT or SIGTERM. Returns the tool's exit status: 0 played or
// interrupted, 1 the state file failed, 2 the file or the command cannot be played.
int runPlay(StateFile &file, const PlayOptions &options, std::chrono::milliseconds patience);

} // namespace ozmiusb
