// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// ozmiusb-sim: changes the outside world of the simulated USB board while programs use it.
// It maps the same state file as the library (see StateFile.h), so a change is seen by the
// next library call of every program using that file.

#include "Board.h"
#include "PlayCommand.h"
#include "Scenario.h"
#include "SimCommand.h"
#include "StateFile.h"
#include "StatusText.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace ozmiusb;

namespace {

// Exit statuses: a change that was made, a state file that cannot be used (or whose lock another
// program does not let go of), a command that is wrong or that the board cannot take, a reset to
// the default board because the scenario was set aside.
constexpr int kExitDone = 0;
// Also the status when standard output cannot be written, which finishOutput() puts in place of
// kExitDone.
constexpr int kExitStateFile = 1;
constexpr int kExitUsage = 2;
constexpr int kExitScenario = 3;

// A raw string, so quotes and line breaks stand as they are; the text ends at the first closing
// parenthesis followed directly by a double quote, so that pair must not occur inside it. It is
// printed with fputs and not as a format, so a percent sign would need no doubling.
constexpr const char *kHelp = R"(Usage: ozmiusb-sim [--state FILE] COMMAND [ARGUMENTS]

Changes the simulated USB-Orbin-32 board of libOZMIUSB.so while programs use it. The library and
this tool share a small state file; a change is seen by the next library call of every program
that uses the same file.

Commands:
  status                       Every slot; for each device its directions (bit set = output),
                               output latch, outside levels and the levels a read answers, as
                               hex words and per port.
                                 ozmiusb-sim status
  set CH high|low              Sets the outside level of an input channel (lines are pulled up,
                               so high is the level without anything connected).
                                 ozmiusb-sim set A0 low      ozmiusb-sim set 17 high
  wire A B                     Joins two channels of one device with a loopback wire: an input
                               on the wire reads the level of an output on it. Wiring channels
                               that are already wired joins their groups.
                                 ozmiusb-sim wire A0 B0
  unwire A                     Takes channel A off its wire.
                                 ozmiusb-sim unwire B0
  unplug IDX                   Unplugs the device in slot IDX: its calls fail with code 1.
                                 ozmiusb-sim unplug 0
  plug IDX                     Plugs it in again. It powers up with every channel an input and
                               its output latch cleared, so programs have to configure it again.
                               An empty slot receives a USB-Orbin-32.
                                 ozmiusb-sim plug 0
  fail-reads IDX CODE [from N] Makes DIO_ReadAll of slot IDX fail with CODE (not 0), from the
                               Nth read after this command on (default 1: every read).
                                 ozmiusb-sim fail-reads 0 4294967295
                                 ozmiusb-sim fail-reads 0 0x20 from 10
  ok IDX                       Lets the reads of slot IDX succeed again.
                                 ozmiusb-sim ok 0
  reset                        Seeds the board again from the scenario in OZMIUSB_SIM, or the
                               default board when it is unset.
                                 OZMIUSB_SIM=board.sim ozmiusb-sim reset
  device IDX PRODUCT NAME      Plugs a device of any product and name into slot IDX, powered up.
                                 ozmiusb-sim device 2 0x8004 USB-Orbin-32
                                 ozmiusb-sim device 3 0x1234 Another board
  play FILE.vcd [--slot N] [--map NAME=CH]... [--speed FACTOR] [--loop]
                               Drives the outside levels of slot N's channels (default 0) over
                               time as the Value Change Dump FILE says, then exits. A signal plays
                               the channel it is mapped to, else the one its name says (A0-D7 or
                               0-31; scopes are ignored); other signals and vectors are named on
                               standard error and skipped. z plays high (the pull-up); a played x
                               refuses the file. --speed 2 plays twice as fast; --loop starts
                               again at the file's last time until interrupted (Ctrl+C, SIGTERM).
                               The whole file is read and checked before any level changes; an
                               output keeps driving its own level. man ozmiusb-sim tells more.
                                 ozmiusb-sim play capture.vcd --map D0=A0 --map D1=A1
  refuse-reserved              Makes every call with the reserved index -3 fail with code 4.
  accept-reserved              Lets -3 select the first plugged device of product $8004 again.

Arguments:
  CH, A, B  a channel: 0-31, or a port letter and bit, A0-A7 (0-7), B0-B7 (8-15), C0-C7 (16-23),
            D0-D7 (24-31); "IDX:" in front names the slot (default 0), as in 1:B3.
  IDX       a device slot, 0-7.
  numbers   decimal, or hexadecimal after 0x or $ (quote "$8004" in a shell).

Options:
  --state FILE   use FILE instead of the state file the environment selects
  -h, --help     show this help

Environment (read by the library and this tool alike):
  OZMIUSB_STATE  the state file. Default: $XDG_RUNTIME_DIR/ozmiusb-sim.state, or
                 /tmp/ozmiusb-sim-UID.state without XDG_RUNTIME_DIR. Whoever comes first creates
                 it (mode 0600); a file that is a symbolic link, belongs to another user, is open
                 to others or is not a sound state of this version is refused, and the library
                 then simulates a board of its own for that program (orbin32-dio, which asks it
                 not to, fails with code 6 instead).
  OZMIUSB_SIM    a scenario file. It seeds the board only when the state file is created (or at
                 `reset`): when both exist, the running board in the state file wins, so a
                 second program joins the first one's board. A program started with another
                 scenario than the one the board came from says so on its standard error.

Scenario files hold the commands above (all but status and reset), one a line; '#' starts a
comment. Without any "device" line the slots are those of the default board (one USB-Orbin-32,
product $8004, in slot 0); with one they are exactly the devices listed. A wrong line is
reported once with its line number (the first ten of them, then how many more there are; a
long word quoted by its first 40 bytes) and the whole scenario is set aside for the default board; `reset` then exits with status 3. Only a
regular file is read as a scenario.
  # two boards, the first one with a low input and a loopback wire
  device 0 0x8004 USB-Orbin-32
  device 1 0x8004 USB-Orbin-32
  set 0:A3 low
  wire 0:A0 0:B0
  fail-reads 1 7 from 20

Result codes of the library: 0 success; 1 no device at that index (empty slot or unplugged);
2 index outside 0-7 and not -3; 3 -3 with no plugged device of product $8004; 4 -3 refused;
5 a needed pointer is null; 6 the state file is damaged (cut short, overwritten, replaced by
something that is no state, or holding a board out of range); 7 another program has held the state file's lock for over 5 ms
(stopped in a debugger, say); any other code is one injected with fail-reads. Codes 6 and 7
last only as long as their cause: the next call tries again.

The state file is followed at its path: when it is removed or replaced, the library and this
tool use the file the path names now (a new default or scenario board when it is gone).

Exit status: 0 done (play: played to the end, or interrupted); 1 the state file cannot be used,
or another program has held its lock for over a second, or the output could not be written; 2 a
wrong command or argument, or a change the board cannot take (such as unplugging an empty slot),
or for play a file that cannot be read, is not a VCD or is cut short ("line N" says where), or
cannot be played as mapped; 3 `reset` set the scenario in OZMIUSB_SIM aside (it cannot be read,
is not a regular file, or has wrong lines, each reported on standard error) and reset to the
default board instead.
)";

// A result that could not be written is a failure, as a change that could not be made is: the
// output of a script's `ozmiusb-sim status > file` on a full disk must not pass for a status.
int finishOutput(int status)
{
    // The flush pushes out what is still buffered, since a full disk often shows only then;
    // ferror() also catches a write that failed earlier, when the last flush had nothing left to
    // complain about. Left to the flush at program exit, a failure would come too late to change
    // the status.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    std::fprintf(stderr, "ozmiusb-sim: cannot write the output: %s\n", std::strerror(errno));
    // Only a success is turned into a failure: 0 becomes 1, while a command that already failed
    // with 2 or 3 keeps its more telling status.
    return status == kExitDone ? kExitStateFile : status;
}

// Returns the exit status so that a caller can report and leave in one statement. The message goes
// in as an argument of the format, never as the format itself, because it can quote what the user
// typed.
int usageError(const std::string &message)
{
    std::fprintf(stderr, "ozmiusb-sim: %s\nTry 'ozmiusb-sim --help' for the commands.\n", message.c_str());
    return kExitUsage;
}

// What parseOptions() found. The words are views into argv and own nothing, which holds because
// argv lasts as long as the program; a view of a temporary string must not be put here.
struct Options
{
    // Empty means that no --state was given, and main() then takes the path from statePath().
    std::string statePath;
    std::vector<std::string_view> words;
    bool help = false;
};

// Sorts the arguments into options and command words, and stops at the first bad one with the
// reason in error. Options count only in front of the command: "--state f status" sets the path
// and leaves one word, while "status --state f" leaves three words for the command parser to
// judge. This is also how the options of play, such as --slot, get through to
// parsePlayArguments().
bool parseOptions(int argc, char **argv, Options &options, std::string &error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The size is tested before argument[0], so an empty argument is never indexed. An empty
        // argument or a lone "-" thus counts as a word, not as an option.
        if (!options.words.empty() || argument.size() < 2 || argument[0] != '-') {
            options.words.push_back(argument); // after the first word, a device's name may hold anything
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--state") {
            // An empty file name is refused here, since an empty statePath would later be taken
            // for a missing option and the change would go to the default board.
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = "--state needs a file name";
                return false;
            }
            // Steps over the file name as well, so that the loop does not take it for the command.
            options.statePath = argv[++i];
        } else if (argument.substr(0, 8) == "--state=" && argument.size() > 8) {
            // The prefix is 8 characters long, so "--state=my.state" gives "my.state". A bare
            // "--state=" fails the size test above and ends as an unknown option.
            options.statePath = std::string(argument.substr(8));
        } else {
            error = "unknown option \"" + std::string(argument) + "\"";
            return false;
        }
    }
    return true;
}

// Gives null for an unset and for an empty variable alike, so callers have one case to test. The
// text belongs to the environment and must not be freed.
const char *scenarioPath()
{
    const char *path = std::getenv("OZMIUSB_SIM");
    return path && *path ? path : nullptr;
}

// A person or a script waits this long for a lock that another program holds.
constexpr std::chrono::milliseconds kToolPatience{1000};

// Says why the board cannot be used, and gives the exit status for it.
int stateFileError(const StateFile &file, const StateFile::Access &access)
{
    // A lock that is held is worded apart from a file that cannot be used, since trying again may
    // be enough; both give the same exit status.
    if (access.status() == StateFile::Status::Busy)
        std::fprintf(stderr, "ozmiusb-sim: the state file %s is busy: %s; nothing was changed\n",
                     file.path().c_str(), access.error().c_str());
    else
        std::fprintf(stderr, "ozmiusb-sim: cannot use the state file %s: %s; nothing was changed\n",
                     file.path().c_str(), access.error().c_str());
    return kExitStateFile;
}

// Replaces the board in the state file by a freshly seeded one. The new board is built in local
// memory first and copied in under the lock, so other programs see either the old board or the
// complete new one.
int reset(StateFile &file)
{
    // Seeded aside, so the lock is not held while the scenario is read.
    SimState seeded{};
    // Doubles as the result of the seeding: a report that is not empty is taken below to mean that
    // the scenario was set aside.
    std::string report;
    seedFromScenarioFile(seeded, scenarioPath(), "ozmiusb-sim: ", report);
    std::fputs(report.c_str(), stderr);
    StateFile::Access access(file, kToolPatience);
    if (!access)
        return stateFileError(file, access);
    SimState &state = access.board();
    // Only the devices, the setting for the reserved index and the seed hash are taken over.
    // Everything else in the shared state keeps the value it has in the file.
    std::memcpy(state.devices, seeded.devices, sizeof state.devices);
    state.refuseReserved = seeded.refuseReserved;
    // The library compares this hash with that of its own scenario when it joins a running board;
    // a stale one would make it warn about the wrong programs.
    state.seedHash = seeded.seedHash;
    if (!access.write())
        return stateFileError(file, access);
    // The default board has already been written at this point, so status 3 goes with a change
    // that was made.
    if (!report.empty()) {
        std::printf("board reset to the default board: the scenario %s was set aside\n", scenarioPath());
        return kExitScenario;
    }
    std::printf("board reset to %s\n", scenarioPath() ? scenarioPath() : "the default board");
    return kExitDone;
}

// Carries out one parsed command other than play and gives the exit status. Status copies the
// board, reset goes its own way, and the rest change the board through applyCommand() and write it
// back.
int run(StateFile &file, const SimCommand &command)
{
    // Handled before any access is opened here, because reset() opens its own and reads the
    // scenario without holding the lock.
    if (command.verb == Verb::Reset)
        return reset(file);
    // Status is formatted and printed from this copy after the inner block has ended the access. A
    // slow terminal or pipe therefore does not keep the lock from the library, whose calls give up
    // with kErrBusy after a much shorter wait.
    SimState snapshot;
    std::string error;
    std::string done;
    {
        StateFile::Access access(file, kToolPatience);
        if (!access)
            return stateFileError(file, access);
        if (command.verb == Verb::Status) {
            snapshot = access.board();
        } else {
            // A refused command leaves before write() is reached, with the reason in error; an
            // accepted one leaves its message in done, which is printed only after the write has
            // succeeded.
            if (!applyCommand(access.board(), command, error, done)) {
                std::fprintf(stderr, "ozmiusb-sim: %s\n", error.c_str());
                return kExitUsage;
            }
            // Written under the same lock it was read under, to the file the path names now.
            if (!access.write())
                return stateFileError(file, access);
        }
    }
    // The temporary strings live until the end of this whole statement, so the pointers from
    // c_str() stay valid while fputs reads them.
    std::fputs(command.verb == Verb::Status ? statusText(snapshot, file.path()).c_str()
                                            : (done + "\n").c_str(),
               stdout);
    return kExitDone;
}

} // namespace

// Checks options and arguments completely before the state file is opened, so a mistyped command
// neither creates a file nor touches a board.
int main(int argc, char **argv)
{
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error))
        return usageError(error);
    // Comes before the command is parsed, so --help works without one; a wrong option before the
    // command still wins over it.
    if (options.help) {
        std::fputs(kHelp, stdout);
        return finishOutput(kExitDone);
    }
    // For play this keeps its initial value, yet its verb is still read for resetting below. The
    // initial verb must therefore not be Reset, or a file created by play would miss its scenario.
    SimCommand command;
    PlayOptions play;
    const bool playing = isPlayCommand(options.words);
    if (playing ? !parsePlayArguments(options.words, play, error)
                : !parseCommand(options.words, command, error))
        return usageError(error);

    const std::string path = options.statePath.empty() ? statePath() : options.statePath;
    std::string report;
    // `reset` seeds the board itself, once, and tells its own report: a file it has to create
    // starts as the default board, without reading the scenario twice.
    const bool resetting = command.verb == Verb::Reset;
    // The callback seeds a state file that has to be created. It refers to report, which must
    // therefore be declared before file and outlive it, and it clears report first so that a
    // repeated seeding does not list the same problems twice.
    StateFile file(path, [&report, resetting](SimState &fresh) {
        report.clear();
        seedFromScenarioFile(fresh, resetting ? nullptr : scenarioPath(), "ozmiusb-sim: ", report);
    });
    bool created = false;
    const bool opened = file.open(created, error);
    // Printed before the result of open() is looked at, so the problems of a scenario are told
    // even when the file then cannot be used.
    std::fputs(report.c_str(), stderr);
    if (!opened) {
        std::fprintf(stderr, "ozmiusb-sim: cannot use the state file %s: %s\n", path.c_str(), error.c_str());
        return kExitStateFile;
    }
    // Both ways of working pass through finishOutput(), so a command that succeeded but could not
    // print its result ends with 1 instead of 0.
    return finishOutput(playing ? runPlay(file, play, kToolPatience) : run(file, command));
}
