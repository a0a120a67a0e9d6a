// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// Numbers and channel names as the command line writes them, and the direction mask and data
// word that a list of channel settings makes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dio {

// The device index that lets the library choose the device.
constexpr uint32_t kReservedIndex = 0xFFFFFFFDu; // -3

// Decimal, or hexadecimal after 0x or $; false unless the whole text is a number of 32 bits.
bool parseNumber(std::string_view text, uint32_t &value);
// A device index: a number as above, or a negative decimal down to -2147483648 (-3 is the
// reserved index), kept as the 32 bits the library is given.
bool parseDeviceIndex(std::string_view text, uint32_t &index);
// A word of the command line in quotes, for messages: escaped as printableText does, and cut
// after 40 bytes.
std::string quoted(std::string_view text);

// A device index as a person writes it: signed, so -3 and not 4294967293.
std::string deviceIndexText(uint32_t index);

// A channel 0-31, written as its number or as a port letter and bit, A0-D7 (either case):
// channel 8 x port + bit.
bool parseChannel(std::string_view text, uint32_t &channel);
std::string channelName(uint32_t channel);
// A port letter A-D (either case) as 0-3.
bool parsePort(std::string_view text, int &port);
char portLetter(int port);

enum class Level
{
    High,
    Low,
    Input
};

struct ChannelSetting
{
    uint32_t channel = 0;
    Level level = Level::Input;
};

// "A3=high", "17=low", "d7=input"; false with a message saying what is wrong.
bool parseSetting(std::string_view text, ChannelSetting &setting, std::string &error);

struct Configuration
{
    uint32_t mask = 0; // bit set: the channel is an output
    uint32_t word = 0; // the level each output drives; 0 for inputs
};

// The configuration that the settings make of a base: the base mask gives the channels that
// stay outputs, and the base word the levels they keep driving. Later settings of a channel
// replace earlier ones.
Configuration applySettings(uint32_t baseMask, uint32_t baseWord,
                            const std::vector<ChannelSetting> &settings);

} // namespace dio
