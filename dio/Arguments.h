// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The command line of orbin32-dio.

#include "Channels.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dio {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitCallFailed = 1;    // a call of the library reported a failure
constexpr int kExitUsage = 2;         // a wrong command, option or argument
constexpr int kExitLoopbackFault = 3; // loopback-test: not every pair is good

enum class Command
{
    Help,
    Version,
    List,
    Read,
    Configure,
    Write,
    Set,
    Monitor,
    LoopbackTest
};

struct Invocation
{
    Command command = Command::Help;
    uint32_t device = kReservedIndex;
    bool json = false;
    uint32_t mask = 0; // configure; set: the base mask
    uint32_t word = 0; // configure, write
    std::vector<ChannelSetting> settings;
    uint32_t intervalMs = 100;
    uint64_t count = 0;      // monitor: stop after this many changes; 0 = until interrupted
    uint64_t durationUs = 0; // monitor: stop after this long; 0 = until interrupted
    std::string vcdPath;     // monitor: write a Value Change Dump there ("-": standard output)
    int outPort = 0;
    int inPort = 1;
};

// The whole command line but the program name. False with a message saying what is wrong.
bool parseArguments(const std::vector<std::string_view> &arguments, Invocation &invocation,
                    std::string &error);

// The synopsis of a command ("read [-d INDEX] [--json]"), or of every command for Help.
std::string usageLine(Command command);
std::string helpText();

} // namespace dio
