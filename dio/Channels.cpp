// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Channels.h"

#include "Format.h"

#include <cctype>
#include <charconv>

namespace dio {

namespace {

// Reads and writes the small notations of the command line: numbers, device indexes, ports,
// channels and channel settings. The number readers share one strict digit parser that must use up
// the whole text, and channel names build on port letters. Readers return false on bad input, and
// parseSetting adds a message quoting the text in shortened, printable form. The settings it
// yields are finally folded over a base mask and word into the configuration for the board.
bool parseDigits(std::string_view text, int base, uint64_t &value)
{
    if (text.empty())
        return false;
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    // Both tests are needed: "12x" converts without an error but stops at the x, and a number
    // beyond 64 bits reports a range error.
    return result.ec == std::errc() && result.ptr == end;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string quoted(std::string_view text)
{
    // A line's worth at most, with nothing that could steer the terminal.
    constexpr size_t kShown = 40;
    std::string result = '\'' + printableText(text.substr(0, kShown)) + '\'';
    if (text.size() > kShown)
        result += " (cut, " + std::to_string(text.size()) + " bytes)";
    return result;
}

bool parseNumber(std::string_view text, uint32_t &value)
{
    // Parsed in 64 bits so that 4294967296 is seen as too large instead of wrapping to 0. "0x1F",
    // "$1F" and "31" all give 31, and "010" is decimal ten. A failure leaves the caller's value
    // alone.
    uint64_t wide = 0;
    bool ok = false;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        ok = parseDigits(text.substr(2), 16, wide);
    else if (text.size() > 1 && text[0] == '$')
        ok = parseDigits(text.substr(1), 16, wide);
    else
        ok = parseDigits(text, 10, wide);
    // from_chars accepts no sign, so "-1" and "0x-1" fail here.
    if (!ok || wide > 0xFFFFFFFFu)
        return false;
    value = static_cast<uint32_t>(wide);
    return true;
}

bool parseDeviceIndex(std::string_view text, uint32_t &index)
{
    if (!text.empty() && text[0] == '-') {
        uint64_t magnitude = 0;
        if (!parseDigits(text.substr(1), 10, magnitude) || magnitude > 0x80000000u)
            return false;
        // Two's complement in 32 bits: "-3" gives 0xFFFFFFFD, and "-0" wraps to 0. Only decimal
        // digits may follow the minus sign.
        index = static_cast<uint32_t>(0x100000000ull - magnitude);
        return true;
    }
    return parseNumber(text, index);
}

std::string deviceIndexText(uint32_t index)
{
    // Shows 0xFFFFFFFD as "-3" again, the way it is typed.
    return std::to_string(static_cast<int32_t>(index));
}

bool parsePort(std::string_view text, int &port)
{
    if (text.size() != 1)
        return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'D')
        return false;
    port = letter - 'A';
    return true;
}

char portLetter(int port)
{
    return static_cast<char>('A' + port);
}

bool parseChannel(std::string_view text, uint32_t &channel)
{
    int port = 0;
    // "b3" gives 1 * 8 + 3 = 11. "12" also has two characters, but 1 is no port letter, so it
    // falls through to the decimal form.
    if (text.size() == 2 && parsePort(text.substr(0, 1), port)) {
        if (text[1] < '0' || text[1] > '7')
            return false;
        channel = static_cast<uint32_t>(port * 8 + (text[1] - '0'));
        return true;
    }
    uint64_t number = 0;
    if (text.size() > 2 || !parseDigits(text, 10, number) || number > 31)
        return false;
    channel = static_cast<uint32_t>(number);
    return true;
}

std::string channelName(uint32_t channel)
{
    return std::string{portLetter(static_cast<int>(channel / 8)), static_cast<char>('0' + channel % 8)};
}

bool parseSetting(std::string_view text, ChannelSetting &setting, std::string &error)
{
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = quoted(text) + " is not CH=high, CH=low or CH=input";
        return false;
    }
    const std::string_view name = text.substr(0, equals);
    const std::string_view level = text.substr(equals + 1);
    // The channel is stored before the level is checked, because the message about a bad level
    // names it.
    if (!parseChannel(name, setting.channel)) {
        error = quoted(name) + " is not a channel (A0-D7 or 0-31)";
        return false;
    }
    if (equalsIgnoringCase(level, "high"))
        setting.level = Level::High;
    else if (equalsIgnoringCase(level, "low"))
        setting.level = Level::Low;
    else if (equalsIgnoringCase(level, "input"))
        setting.level = Level::Input;
    else {
        error = quoted(level) + " is not high, low or input (channel " + channelName(setting.channel) + ")";
        return false;
    }
    return true;
}

// With mask 0xFF and word 0x0F, A0=low, B3=high and C1=input give mask 0x8FF and word 0x80E.
Configuration applySettings(uint32_t baseMask, uint32_t baseWord, const std::vector<ChannelSetting> &settings)
{
    Configuration result{baseMask, baseWord};
    for (const ChannelSetting &setting : settings) {
        const uint32_t bit = 1u << setting.channel;
        switch (setting.level) {
        case Level::High:
            result.mask |= bit;
            result.word |= bit;
            break;
        case Level::Low:
            result.mask |= bit;
            result.word &= ~bit;
            break;
        case Level::Input:
            result.mask &= ~bit;
            break;
        }
    }
    // Clears the level bits of all channels that are not outputs, both those just made inputs and
    // those the base word carried.
    result.word &= result.mask;
    return result;
}

} // namespace dio
