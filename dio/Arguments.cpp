// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Arguments.h"

#include "Decimal.h"

#include <charconv>
#include <optional>

namespace dio {

namespace {

// Turns the arguments of orbin32-dio into an Invocation, or into a message saying what is wrong
// with them. The arguments are first split into options and plain words without regard to the
// command; requests for help or the version are settled next, and then the first word is looked up
// as the command. Its options are applied before its remaining words, because set has to know
// whether a mask was given. Two constant tables drive the matching, and a failing step returns
// false with its text in one shared error string. The usage line and the help text are made here
// too.
struct CommandName
{
    std::string_view name;
    Command command;
    std::string_view synopsis;
};

// Help and Version have no row, so the word "help" is an unknown command and a lookup by either
// value finds nothing. A new command needs a row here, a case in applyWords, its options in allows
// and its lines in helpText, which repeats these synopses by hand.
constexpr CommandName kCommands[] = {
    {"list", Command::List, "list [--json]"},
    {"read", Command::Read, "read [-d INDEX] [--json]"},
    {"configure", Command::Configure, "configure [-d INDEX] MASK WORD"},
    {"write", Command::Write, "write [-d INDEX] WORD"},
    {"set", Command::Set, "set [-d INDEX] --mask MASK CH=high|low|input..."},
    {"monitor", Command::Monitor,
     "monitor [-d INDEX] [--interval MS] [--count N] [--duration SECONDS] [--json | --vcd FILE]"},
    {"loopback-test", Command::LoopbackTest, "loopback-test [-d INDEX] OUT_PORT IN_PORT"},
};

// The match is exact, case included: "List" finds nothing. The pointer leads into the constant
// table, so it stays valid after the word it was found by is gone.
const CommandName *findCommand(std::string_view name)
{
    for (const CommandName &entry : kCommands)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Null for Help and Version, which usageLine turns into its general line.
const CommandName *findCommand(Command command)
{
    for (const CommandName &entry : kCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

enum class Option
{
    Device,
    Json,
    Interval,
    Count,
    Duration,
    Vcd,
    Mask,
    Help,
    Version
};

// The long name carries its two dashes, the short one is the bare letter; 0 means there is no
// short form.
struct OptionName
{
    std::string_view longName;
    char shortName;
    Option option;
    bool takesValue;
};

// One row per option, whichever way it is spelled: the check for a repeated option compares row
// addresses, so a second row for the same option would escape it.
constexpr OptionName kOptions[] = {
    {"--device", 'd', Option::Device, true},   {"--json", 0, Option::Json, false},
    {"--interval", 0, Option::Interval, true}, {"--count", 0, Option::Count, true},
    {"--duration", 0, Option::Duration, true}, {"--vcd", 0, Option::Vcd, true},
    {"--mask", 0, Option::Mask, true},         {"--help", 'h', Option::Help, false},
    {"--version", 0, Option::Version, false},
};

// Decides by command alone, not by value. "list -d 0" is refused because list goes through the
// indexes itself, while --json is accepted by the three commands that print readings or devices.
bool allows(Command command, Option option)
{
    switch (option) {
    case Option::Help:
    case Option::Version:
        // parseArguments returns for these two before any option is applied, so this answer
        // matters only if that order changes.
        return true;
    case Option::Device:
        return command != Command::List;
    case Option::Json:
        return command == Command::List || command == Command::Read || command == Command::Monitor;
    case Option::Interval:
    case Option::Count:
    case Option::Duration:
    case Option::Vcd:
        return command == Command::Monitor;
    case Option::Mask:
        return command == Command::Set;
    }
    return false;
}

// The views refer to the caller's characters and the pointer to kOptions, so the argument text
// must outlive the parse. An empty value stands both for a flag and for an explicit "--vcd=", so a
// missing value has to be detected before this is filled.
struct GivenOption
{
    const OptionName *name;
    std::string_view text; // as written, for messages
    std::string_view value;
};

// Every number of the command line has the one syntax of parseNumber.
bool parseCount(std::string_view text, uint64_t &count)
{
    // Parsing into 32 bits limits a count to 4294967295 although the field is wider. Zero is
    // refused because a count of 0 in the Invocation means no limit.
    uint32_t value = 0;
    if (!parseNumber(text, value) || value == 0)
        return false;
    count = value;
    return true;
}

// "-1" or "-0x10" is a (wrong) number where a word stands, not an unknown option.
bool looksLikeNumber(std::string_view argument)
{
    return argument.size() >= 2 && argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
}

} // namespace

namespace {

// The options and the words of a command line, each option with its value; false with the error
// for an unknown option, or a value missing or given where none is taken.
bool splitArguments(const std::vector<std::string_view> &arguments, std::vector<GivenOption> &options,
                    std::vector<std::string_view> &words, std::string &error)
{
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone "-" is too short to be an option and counts as a word. Negative numbers also
        // become words, so "write -1" gets the message about a bad 32-bit word instead of one
        // about an unknown option.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-' || looksLikeNumber(argument)) {
            words.push_back(argument);
            continue;
        }
        // The first "--" is dropped and everything after it is a word, even with leading dashes; a
        // second "--" is therefore kept as a word.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionName *found = nullptr;
        // Optional so that no value and an empty value stay apart: "--vcd=" holds an empty one and
        // does not take the next argument, while "--vcd" holds none and does.
        std::optional<std::string_view> value;
        if (argument[1] == '-') {
            const size_t equals = argument.find('=');
            // Without an equals sign the position is npos and substr yields the whole argument.
            // "--mask=0xff" splits into "--mask" and "0xff"; names must match in full, so "--dev"
            // is not taken for "--device".
            const std::string_view name = argument.substr(0, equals);
            for (const OptionName &option : kOptions)
                if (option.longName == name)
                    found = &option;
            if (found && equals != std::string_view::npos)
                value = argument.substr(equals + 1);
        } else {
            for (const OptionName &option : kOptions)
                if (option.shortName && option.shortName == argument[1])
                    found = &option;
            if (found && argument.size() > 2)
                value = argument.substr(2);
        }
        if (!found) {
            error = "unknown option " + quoted(argument);
            return false;
        }
        // Catches both "--json=1" and "-hx", since flags reach this point with a value only when
        // one was attached.
        if (!found->takesValue && value) {
            error = "option " + quoted(found->longName) + " takes no value";
            return false;
        }
        if (found->takesValue && !value) {
            if (i + 1 >= arguments.size()) {
                error = "option " + quoted(argument) + " needs a value";
                return false;
            }
            // The following argument is taken whatever it looks like, which lets "-d -3" and
            // "--vcd -" work. Advancing i keeps it from being read again as an option or a word.
            value = arguments[++i];
        }
        // A second value would silently replace the first.
        for (const GivenOption &given : options) {
            // Row addresses are compared, so "-d 1 --device 2" counts as a repetition. Flags are
            // exempt, as giving one again changes nothing.
            if (given.name == found && found->takesValue) {
                error = "option " + quoted(found->longName) + " is given twice";
                return false;
            }
        }
        options.push_back({found, argument, value.value_or(std::string_view())});
    }
    return true;
}

// The options' values into the invocation of the command; false with the error for an option
// the command does not take or a value it cannot read.
bool applyOptions(const std::vector<GivenOption> &options, const CommandName &command, Invocation &invocation,
                  bool &maskGiven, std::string &error)
{
    // The command must already be stored in the invocation, because allows reads it there. A
    // failure may leave earlier options applied and even a refused value in its field, so the
    // invocation is usable only after success.
    for (const GivenOption &option : options) {
        if (!allows(invocation.command, option.name->option)) {
            error = "option " + quoted(option.text) + " does not apply to " + std::string(command.name);
            return false;
        }
        const std::string_view value = option.value;
        switch (option.name->option) {
        case Option::Device:
            if (!parseDeviceIndex(option.value, invocation.device)) {
                error = quoted(value) + " is not a device index";
                return false;
            }
            break;
        case Option::Json:
            invocation.json = true;
            break;
        case Option::Interval:
            // The range test runs on the stored number, after parseNumber has filled the field;
            // the upper limit is one hour.
            if (!parseNumber(option.value, invocation.intervalMs) || invocation.intervalMs < 1 ||
                invocation.intervalMs > 3600000) {
                error = quoted(value) + " is not an interval of 1 to 3600000 ms";
                return false;
            }
            break;
        case Option::Count:
            if (!parseCount(option.value, invocation.count)) {
                error = quoted(value) + " is not a count of 1 or more";
                return false;
            }
            break;
        case Option::Duration:
            // Zero is refused since a durationUs of 0 means that no time limit was set.
            if (!parseDecimal(option.value, 6, invocation.durationUs) || invocation.durationUs == 0) {
                error = quoted(value) + " is not a duration of seconds above 0, as 10 or 2.5";
                return false;
            }
            break;
        case Option::Vcd:
            // An empty path in the Invocation means that no dump was asked for, so accepting one
            // here would silently turn the option off.
            if (value.empty()) {
                error = "--vcd needs a file name, or - for standard output";
                return false;
            }
            invocation.vcdPath = std::string(value);
            break;
        case Option::Mask:
            if (!parseNumber(option.value, invocation.mask)) {
                error = quoted(value) + " is not a 32-bit mask";
                return false;
            }
            // The flag is kept apart from the mask because "--mask 0" is a valid request, for a
            // board with no outputs now, and equals the default value.
            maskGiven = true;
            break;
        case Option::Help:
        case Option::Version:
            break;
        }
    }
    return true;
}

// The command's own arguments into its invocation; false with the error for a wrong number of
// them or one it cannot read.
bool applyWords(const std::vector<std::string_view> &words, const CommandName &command, bool maskGiven,
                Invocation &invocation, std::string &error)
{
    // Returns false so that each case can report and leave in one return statement.
    const auto wrongCount = [&](const char *what) {
        error = std::string(command.name) + " takes " + what;
        return false;
    };
    switch (invocation.command) {
    case Command::List:
    case Command::Read:
    case Command::Monitor:
        if (!words.empty())
            return wrongCount("no arguments");
        break;
    case Command::Configure:
        if (words.size() != 2)
            return wrongCount("two arguments, MASK and WORD");
        if (!parseNumber(words[0], invocation.mask)) {
            error = quoted(words[0]) + " is not a 32-bit mask";
            return false;
        }
        if (!parseNumber(words[1], invocation.word)) {
            error = quoted(words[1]) + " is not a 32-bit word";
            return false;
        }
        break;
    case Command::Write:
        if (words.size() != 1)
            return wrongCount("one argument, WORD");
        if (!parseNumber(words[0], invocation.word)) {
            error = quoted(words[0]) + " is not a 32-bit word";
            return false;
        }
        break;
    case Command::Set: {
        // Checked before the words, so "set" alone asks for the mask first.
        if (!maskGiven) {
            error =
                "set needs --mask MASK: the channels that are outputs now (the library cannot report them)";
            return false;
        }
        if (words.empty())
            return wrongCount("at least one CH=high|low|input");
        // One bit for each channel already named. In "A0=low 0=high" both words give channel 0, so
        // the second finds bit 0 set and is refused; otherwise applySettings would let the later
        // one win.
        uint32_t named = 0;
        for (const std::string_view word : words) {
            ChannelSetting setting;
            if (!parseSetting(word, setting, error))
                return false;
            // The shift binds tighter than the mask. parseSetting leaves a channel of 0 to 31,
            // which keeps this shift and the one below within 32 bits.
            if (named >> setting.channel & 1u) {
                error = "channel " + channelName(setting.channel) + " is named twice";
                return false;
            }
            named |= 1u << setting.channel;
            // Appended without clearing first, so the caller must pass an Invocation whose
            // settings are empty.
            invocation.settings.push_back(setting);
        }
        break;
    }
    case Command::LoopbackTest:
        if (words.size() != 2)
            return wrongCount("two arguments, OUT_PORT and IN_PORT");
        if (!parsePort(words[0], invocation.outPort)) {
            error = quoted(words[0]) + " is not a port (A-D)";
            return false;
        }
        if (!parsePort(words[1], invocation.inPort)) {
            error = quoted(words[1]) + " is not a port (A-D)";
            return false;
        }
        // Compared as numbers after parsing, so "A a" is refused as well.
        if (invocation.outPort == invocation.inPort) {
            error = "OUT_PORT and IN_PORT must be two different ports";
            return false;
        }
        break;
    case Command::Help:
    case Command::Version:
        break;
    }
    return true;
}

} // namespace

bool parseArguments(const std::vector<std::string_view> &arguments, Invocation &invocation,
                    std::string &error)
{
    std::vector<GivenOption> options;
    std::vector<std::string_view> words;
    // The split comes first, so an unknown option or a missing value is an error even beside
    // --help.
    if (!splitArguments(arguments, options, words, error))
        return false;

    // Help wins over --version in either order, and over a missing or unknown command. It returns
    // before allows and applyWords, so "write --help" needs no WORD.
    for (const GivenOption &option : options) {
        if (option.name->option == Option::Help) {
            invocation.command = Command::Help;
            return true;
        }
    }
    for (const GivenOption &option : options) {
        if (option.name->option == Option::Version) {
            invocation.command = Command::Version;
            return true;
        }
    }

    if (words.empty()) {
        error = "no command given";
        return false;
    }
    const CommandName *command = findCommand(words.front());
    if (!command) {
        error = "unknown command " + quoted(words.front());
        return false;
    }
    invocation.command = command->command;
    // Leaves just the command's own arguments, which applyWords counts from index 0.
    words.erase(words.begin());

    bool maskGiven = false;
    if (!applyOptions(options, *command, invocation, maskGiven, error))
        return false;
    // Only monitor takes both options, so this can fail for no other command.
    if (invocation.json && !invocation.vcdPath.empty()) {
        error = "--json and --vcd are two formats of one output; give one";
        return false;
    }
    return applyWords(words, *command, maskGiven, invocation, error);
}

std::string usageLine(Command command)
{
    const CommandName *entry = findCommand(command);
    if (entry)
        return "Usage: orbin32-dio " + std::string(entry->synopsis);
    return "Usage: orbin32-dio COMMAND [-d INDEX] [OPTIONS] [ARGUMENTS]  (list, read, configure, write, set, "
           "monitor, loopback-test)";
}

std::string helpText()
{
    // A raw string is printed exactly as laid out, line breaks included. Defaults and limits are
    // typed in by hand, such as the 100 ms that Invocation sets for intervalMs, and must be
    // changed together with the code.
    return R"(Usage: orbin32-dio COMMAND [-d INDEX] [OPTIONS] [ARGUMENTS]

Lists, reads, configures, writes and watches a USB-Orbin-32 digital I/O board through the five
functions of its USB device library (libOZMIUSB.so), and tests a loopback cable on it.

Commands:
  list [--json]                     Every device index 0-7 the library reports, with its product
                                    identifier, name and whether it is a USB-Orbin-32 ($8004);
                                    a board that is busy or cannot be read fails, where an
                                    empty bus is listed as one.
  read [-d INDEX] [--json]          Reads all 32 levels once: the word in hex and each port,
                                    A to D, as eight levels from bit 0 to bit 7.
  configure [-d INDEX] MASK WORD    Sets the 32 directions (bit set = output) and the levels
                                    the outputs drive.
  write [-d INDEX] WORD             Writes all 32 output levels at once; inputs ignore theirs.
  set [-d INDEX] --mask MASK CH=high|low|input...
                                    Configures named channels over MASK, the channels that are
                                    outputs now (the library cannot report directions); other
                                    outputs keep the level they drive. It reads, then
                                    configures: two programs setting channels of one board at
                                    once can undo each other's change.
  monitor [-d INDEX] [--interval MS] [--count N] [--duration SECONDS] [--json | --vcd FILE]
                                    Reads every MS milliseconds (default 100) and prints the
                                    first reading, then one line a change: the time, the word and
                                    the channels that changed with their new levels. Runs until
                                    interrupted (Ctrl+C, SIGTERM), until N changes or for
                                    SECONDS (whole or decimal, as 2.5); a busy board is read
                                    again for up to a second. With --vcd, writes the readings
                                    to FILE (- for standard output) as a Value Change Dump for
                                    waveform viewers: a 1-bit wire per channel, A0-D7,
                                    timescale 1 us; the file is complete however monitor ends.
  loopback-test [-d INDEX] OUT_PORT IN_PORT
                                    With OUT_PORT's eight channels wired to IN_PORT's, bit to bit:
                                    drives a walking one and a walking zero on OUT_PORT, reads
                                    IN_PORT each time, and reports each pair as good, stuck high,
                                    stuck low or joined to another channel. Every channel is an
                                    input again afterwards (status 1 when that fails).

Options:
  -d, --device INDEX  the device index: 0-7, or -3 (the default), the reserved index with which
                      the library chooses the device
  --json              one JSON object a line, for scripts
  -h, --help          show this help
  --version           show the version

Each option at most once. A call that finds the board busy (code 7) is made again for up to
about a second, as ozmiusb-sim waits. With the stand-in library a state file that cannot be used
fails every command with code 6 and the library's reason.

Arguments:
  MASK, WORD  32-bit numbers, decimal or hexadecimal after 0x or $; bit n is channel n
              (MS and N are written the same way)
  CH          a channel, 0-31 or a port letter and bit, A0-A7 (0-7), B0-B7 (8-15), C0-C7
              (16-23), D0-D7 (24-31)
  OUT_PORT, IN_PORT  port letters A-D

Exit status:
  0  done (loopback-test: all eight pairs good)
  1  a library call failed; the message names the function, the device index and the code
     (monitor --vcd: the file holds what was read before it, closed); or the output or the
     --vcd file could not be written
  2  a wrong command, option or argument
  3  loopback-test: not every pair is good
  127  the loader found no libOZMIUSB.so.1, or one lacking one of the five functions

Examples:
  orbin32-dio list
  orbin32-dio read --json
  orbin32-dio configure -d 0 0x000000ff 0x0000000f   # port A outputs, A0-A3 high
  orbin32-dio write 0x000000f0
  orbin32-dio set --mask 0xff A0=low B3=high C1=input
  orbin32-dio monitor --interval 50 --count 10
  orbin32-dio monitor --interval 1 --duration 10 --vcd capture.vcd
  orbin32-dio loopback-test A B
)";
}

} // namespace dio
