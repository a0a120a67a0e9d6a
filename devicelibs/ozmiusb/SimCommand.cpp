// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SimCommand.h"

#include "Board.h"

#include <cstdio>

namespace ozmiusb {

namespace {

// Turns the words of one command into a SimCommand and carries that out on a board in memory.
// splitWords cuts a line into words, parseCommand finds the row whose name equals the first word,
// and parseArguments checks the remaining words by that row's verb. Only a fully checked command
// reaches the caller, who passes it to applyCommand, which relies on the slot and channel ranges
// checked while parsing. Both steps answer false with a message in `error`; saving the changed
// board is left to the caller.
struct VerbName
{
    Verb verb;
    std::string_view name;
    std::string_view usage;
};

// Names are matched exactly, so "Set" is unknown. A new verb needs a row here, a case in
// parseArguments and one in applyCommand.
constexpr VerbName kVerbs[] = {
    {Verb::Status, "status", "status"},
    {Verb::Reset, "reset", "reset"},
    {Verb::Device, "device", "device IDX PRODUCT NAME"},
    {Verb::Set, "set", "set CH high|low"},
    {Verb::Wire, "wire", "wire A B"},
    {Verb::Unwire, "unwire", "unwire A"},
    {Verb::Unplug, "unplug", "unplug IDX"},
    {Verb::Plug, "plug", "plug IDX"},
    {Verb::FailReads, "fail-reads", "fail-reads IDX CODE [from N]"},
    {Verb::Ok, "ok", "ok IDX"},
    {Verb::RefuseReserved, "refuse-reserved", "refuse-reserved"},
    {Verb::AcceptReserved, "accept-reserved", "accept-reserved"},
};

// Quotes a word for a message: bytes that could steer a terminal show as '?', and a word longer
// than a line's worth is cut after its first 40 bytes.
std::string quoted(std::string_view text)
{
    constexpr size_t kShown = 40;
    std::string result = "\"";
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks.
    for (const char c : text.substr(0, kShown))
        result += (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7f) ? '?' : c;
    result += '"';
    if (text.size() > kShown)
        result += " (cut, " + std::to_string(text.size()) + " bytes)";
    return result;
}

// Pads to four digits but does not cut longer values: 0x12 gives $0012 and 0x12345678 gives
// $12345678, both of which parseNumber reads back.
std::string hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%04X", value);
    return text;
}

// On failure `slot` may already hold the number that was out of range, such as 9; parseCommand
// then drops the whole half-filled command.
bool parseSlot(std::string_view text, uint32_t &slot, std::string &error)
{
    if (!parseNumber(text, slot) || slot >= kSlotCount) {
        error = "device index " + quoted(text) + " is not a slot 0-7";
        return false;
    }
    return true;
}

// Gives no message of its own: the caller knows the verb and words the error.
bool parseLevel(std::string_view text, bool &high)
{
    if (text == "high" || text == "1") {
        high = true;
        return true;
    }
    if (text == "low" || text == "0") {
        high = false;
        return true;
    }
    return false;
}

bool parseChannelArgument(std::string_view text, Channel &channel, std::string &error)
{
    if (!parseChannel(text, channel)) {
        error = "channel " + quoted(text) + " is not 0-31 or A0-D7, optionally after \"IDX:\"";
        return false;
    }
    return true;
}

// Checks the word count of a verb: `fixed` words after the name, up to `optional` more.
bool expectArguments(const std::vector<std::string_view> &words, const VerbName &verb, size_t fixed,
                     size_t optional, std::string &error)
{
    // Needs at least the verb itself in `words`, or the subtraction would wrap; parseCommand turns
    // an empty list away first.
    const size_t given = words.size() - 1;
    if (given >= fixed && given <= fixed + optional)
        return true;
    error = std::string(verb.name) + ": expected \"" + std::string(verb.usage) + "\"";
    return false;
}

// Fills only the fields its verb uses and leaves the rest at their defaults. The word count is
// checked before any argument is indexed, so the order of the || and && operands matters.
bool parseArguments(const std::vector<std::string_view> &words, const VerbName &verb, SimCommand &command,
                    std::string &error)
{
    switch (verb.verb) {
    case Verb::Status:
    case Verb::Reset:
    case Verb::RefuseReserved:
    case Verb::AcceptReserved:
        return expectArguments(words, verb, 0, 0, error);
    case Verb::Device: {
        // In effect no upper limit on the words of a name. The 4 taken off keeps fixed + optional
        // from wrapping: 3 plus the largest size_t would come to 2, and then every count would be
        // refused.
        if (!expectArguments(words, verb, 3, ~size_t(0) - 4, error) ||
            !parseSlot(words[1], command.slot, error))
            return false;
        if (!parseNumber(words[2], command.productId)) {
            error = "device: product " + quoted(words[2]) + " is not a number (0x8004, $8004 or 32772)";
            return false;
        }
        // The name is the rest of the words, one blank between them.
        for (size_t i = 3; i < words.size(); ++i)
            command.name += std::string(i > 3 ? " " : "") + std::string(words[i]);
        // The capacity includes the closing NUL, so 255 bytes pass and 256 do not. Bytes are
        // counted, so a name with UTF-8 letters reaches the limit with fewer characters.
        if (command.name.size() >= kNameCapacity) {
            error = "device: the name is longer than 255 characters";
            return false;
        }
        // Bytes from 0x80 up are let through, so UTF-8 names are accepted here although quoted()
        // would mask them.
        for (const char c : command.name) {
            if (uint8_t(c) < 0x20 || uint8_t(c) == 0x7f) {
                error = "device: the name holds a control character";
                return false;
            }
        }
        return true;
    }
    case Verb::Set:
        if (!expectArguments(words, verb, 2, 0, error) || !parseChannelArgument(words[1], command.a, error))
            return false;
        if (!parseLevel(words[2], command.high)) {
            error = "set: level " + quoted(words[2]) + " is not high or low";
            return false;
        }
        return true;
    case Verb::Wire:
        if (!expectArguments(words, verb, 2, 0, error) || !parseChannelArgument(words[1], command.a, error) ||
            !parseChannelArgument(words[2], command.b, error))
            return false;
        // A channel without "IDX:" means slot 0, not the slot of the other channel: "wire 1:A0 A1"
        // is refused, "wire 1:A0 1:A1" is accepted.
        if (command.a.slot != command.b.slot) {
            error = "wire: a wire joins two channels of one device";
            return false;
        }
        // Compares channel numbers rather than spellings, so "wire B2 10" is caught too.
        if (command.a.bit == command.b.bit) {
            error = "wire: a channel cannot be wired to itself";
            return false;
        }
        return true;
    case Verb::Unwire:
        return expectArguments(words, verb, 1, 0, error) && parseChannelArgument(words[1], command.a, error);
    case Verb::Unplug:
    case Verb::Plug:
    case Verb::Ok:
        return expectArguments(words, verb, 1, 0, error) && parseSlot(words[1], command.slot, error);
    case Verb::FailReads:
        if (!expectArguments(words, verb, 2, 2, error) || !parseSlot(words[1], command.slot, error))
            return false;
        // Zero is refused because a failCode of 0 means that reads succeed.
        if (!parseNumber(words[2], command.code) || command.code == 0) {
            error = "fail-reads: code " + quoted(words[2]) + " is not a non-zero 32-bit number";
            return false;
        }
        // The count check let three to five words through, verb included. Three means no "from"
        // part, so `from` keeps its default of 1; four is an incomplete "from N" and fails below.
        if (words.size() == 3)
            return true;
        if (words.size() != 5 || words[3] != "from" || !parseNumber(words[4], command.from) ||
            command.from == 0) {
            error = "fail-reads: expected \"from N\" with N 1 or more after the code";
            return false;
        }
        return true;
    }
    return false;
}

// An unplugged device passes, so its levels, wires and read failures can be changed while it is
// out; only an empty slot is refused.
bool requireDevice(const SimState &state, uint32_t slot, std::string &error)
{
    if (state.devices[slot].slot != SlotState::Empty)
        return true;
    error = "slot " + std::to_string(slot) + " is empty";
    return false;
}

} // namespace

// The words are views into `line`, so its text must outlive them. A carriage return counts as a
// blank, which keeps it off the last word of a line with CRLF ending. A blank line gives an empty
// list.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Leaves `value` untouched on failure. Signs and inner blanks are refused, and a leading zero does
// not mean octal: "010" is 10.
bool parseNumber(std::string_view text, uint32_t &value)
{
    unsigned base = 10;
    // The size tests demand something after the prefix; a bare "$" or "0x" stays decimal and fails
    // at its first non-digit.
    if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    uint64_t result = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return false;
        // Checking after each digit keeps the 64-bit sum from wrapping however long the text is:
        // 4294967295 passes, 4294967296 fails at its last digit.
        result = result * base + digit;
        if (result > 0xFFFFFFFFu)
            return false;
    }
    value = uint32_t(result);
    return true;
}

bool parseChannel(std::string_view text, Channel &channel)
{
    Channel result;
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // parseNumber alone would take "$1:" or "0x1:"; the digit test limits the slot to plain
        // decimal. An empty slot, as in ":A0", fails as well.
        if (!parseNumber(text.substr(0, colon), result.slot) || result.slot >= kSlotCount ||
            text.substr(0, colon).find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        text.remove_prefix(colon + 1);
    }
    if (text.size() == 2 && ((text[0] >= 'A' && text[0] <= 'D') || (text[0] >= 'a' && text[0] <= 'd')) &&
        text[1] >= '0' && text[1] <= '7') {
        // Clearing bit 0x20 turns a lower-case letter into upper case. "b2" gives port 1 and so
        // channel 8 + 2 = 10; "D7" gives 31.
        const uint32_t port = uint32_t((text[0] & ~0x20) - 'A');
        result.bit = 8 * port + uint32_t(text[1] - '0');
    } else if (text.empty() || text.size() > 2 ||
               text.find_first_not_of("0123456789") != std::string_view::npos ||
               !parseNumber(text, result.bit) || result.bit >= kChannelCount) {
        // The digit test also keeps out "$5", which parseNumber would accept. "32" fails on its
        // range and "007" on its length.
        return false;
    }
    channel = result;
    return true;
}

// The reverse of parseChannel: 10 / 8 = 1 gives the letter B and 10 % 8 = 2 the bit.
std::string channelName(const Channel &channel)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u:%c%u (channel %u)", channel.slot, char('A' + channel.bit / 8),
                  channel.bit % 8, channel.bit);
    return text;
}

bool parseCommand(const std::vector<std::string_view> &words, SimCommand &command, std::string &error)
{
    if (words.empty()) {
        error = "no command given";
        return false;
    }
    for (const VerbName &verb : kVerbs) {
        if (verb.name != words[0])
            continue;
        // Parsed into a fresh command, so the caller's `command` changes only on success and
        // nothing of an earlier one lingers in it.
        SimCommand parsed;
        parsed.verb = verb.verb;
        if (!parseArguments(words, verb, parsed, error))
            return false;
        command = std::move(parsed);
        return true;
    }
    error = "unknown command " + quoted(words[0]);
    return false;
}

// Needs slots below kSlotCount and channels below kChannelCount, as parseCommand leaves them: they
// index the device array and set shift widths unchecked.
bool applyCommand(SimState &state, const SimCommand &command, std::string &error, std::string &done)
{
    // The channel verbs carry their slot inside the channel, the others in `slot`. For a wire,
    // channel `a` is enough since both ends share a slot. The reserved-index verbs leave it at 0
    // and do not use the device.
    const uint32_t slot =
        command.verb == Verb::Set || command.verb == Verb::Wire || command.verb == Verb::Unwire
            ? command.a.slot
            : command.slot;
    SimDevice &device = state.devices[slot];
    const std::string slotName = "slot " + std::to_string(slot);
    switch (command.verb) {
    case Verb::Status:
    case Verb::Reset:
        error = "status and reset are commands of the tool, not changes of the board";
        return false;
    case Verb::Device:
        // The slot's present state is not asked, so this also works on one that is already
        // occupied.
        placeDevice(device, command.productId, command.name);
        done = slotName + ": \"" + command.name + "\", product " + hex(command.productId) + ", plugged in";
        return true;
    case Verb::Set:
        if (!requireDevice(state, slot, error))
            return false;
        // Touches one bit: channel 10 is mask 0x400, and the other 31 levels, the directions and
        // the latch stay.
        if (command.high)
            device.outside |= 1u << command.a.bit;
        else
            device.outside &= ~(1u << command.a.bit);
        done = channelName(command.a) + ": outside level " + (command.high ? "high" : "low");
        return true;
    case Verb::Wire:
        if (!requireDevice(state, slot, error))
            return false;
        if (!wireChannels(device, command.a.bit, command.b.bit)) {
            error = "wire: slot " + std::to_string(slot) + " has no room for another wire";
            return false;
        }
        done = channelName(command.a) + " wired to " + channelName(command.b);
        return true;
    case Verb::Unwire:
        if (!requireDevice(state, slot, error))
            return false;
        if (!wiredGroup(device, command.a.bit)) {
            error = channelName(command.a) + " is not wired";
            return false;
        }
        unwireChannel(device, command.a.bit);
        done = channelName(command.a) + " unwired";
        return true;
    case Verb::Unplug:
        if (device.slot != SlotState::Plugged) {
            error = slotName + (device.slot == SlotState::Empty ? " is empty" : " is unplugged already");
            return false;
        }
        // The slot becomes Unplugged, not Empty, and the record stays, so a later plug brings back
        // this device instead of the default board.
        device.slot = SlotState::Unplugged;
        done = slotName + ": unplugged";
        return true;
    case Verb::Plug:
        if (device.slot == SlotState::Plugged) {
            error = slotName + " is plugged in already; unplug it first";
            return false;
        }
        if (device.slot == SlotState::Empty) {
            // An empty slot receives the board this simulation is about.
            placeDevice(device, kBoardProduct, kBoardName);
        } else {
            device.slot = SlotState::Plugged;
            powerUp(device);
        }
        done = slotName + ": plugged in, every channel an input";
        return true;
    case Verb::FailReads:
        if (!requireDevice(state, slot, error))
            return false;
        injectReadFailure(device, command.code, command.from);
        // The "from" part is named only above 1: "fail-reads 2 5 from 3" reports "slot 2: reads
        // fail with code 5 from read 3 on".
        done = slotName + ": reads fail with code " + std::to_string(command.code) +
               (command.from > 1 ? " from read " + std::to_string(command.from) + " on" : "");
        return true;
    case Verb::Ok:
        if (!requireDevice(state, slot, error))
            return false;
        clearReadFailure(device);
        done = slotName + ": reads succeed";
        return true;
    case Verb::RefuseReserved:
    case Verb::AcceptReserved:
        // Applies to the whole board, not to a slot, so no device is required.
        state.refuseReserved = command.verb == Verb::RefuseReserved;
        done = std::string("the reserved index -3 is ") + (state.refuseReserved ? "refused" : "accepted");
        return true;
    }
    // Reached only when the verb is none of the enumerators, as each case above returns.
    error = "unknown command";
    return false;
}

} // namespace ozmiusb
