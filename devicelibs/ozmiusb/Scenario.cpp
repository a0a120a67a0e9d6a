// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Scenario.h"

#include "Board.h"
#include "SimCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ozmiusb {

namespace {

// Seeds a simulated board from a scenario, a text with one command on each line.
// seedFromScenarioFile sets the default board, reads the text, records its hash and hands it to
// seedFromScenario, which parses every line before it applies any. Wrong lines are collected in a
// ScenarioProblems and turned into a report. A scenario with any problem leaves the default board,
// never a half-applied one.
constexpr size_t kMaxScenarioBytes = 1 << 20;

std::vector<std::string_view> wordsBeforeComment(std::string_view line)
{
    std::vector<std::string_view> words = splitWords(line);
    for (size_t i = 0; i < words.size(); ++i) {
        // A '#' starts a comment only at the beginning of a word, so one inside a word stays part
        // of it.
        if (words[i].front() == '#') {
            words.resize(i);
            break;
        }
    }
    return words;
}

// Keeps a command's line number with it, because commands are applied in a second pass that must
// still name the line in its messages.
struct ScenarioLine
{
    uint32_t number;
    SimCommand command;
};

} // namespace

void ScenarioProblems::add(uint32_t line, std::string message)
{
    // Only the first kShown problems are stored, but count includes them all, so the report can
    // say how many more there are.
    if (first.size() < kShown)
        first.push_back({line, std::move(message)});
    ++count;
}

ScenarioProblems seedFromScenario(SimState &state, std::string_view text)
{
    ScenarioProblems problems;
    std::vector<ScenarioLine> lines;
    bool listsDevices = false;
    uint32_t number = 0;
    size_t at = 0;
    // The test is <= so that a last line without a newline is still read. Text that ends in a
    // newline gives one more empty line, which is skipped.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        const std::vector<std::string_view> words = wordsBeforeComment(line);
        if (words.empty())
            continue;
        ScenarioLine parsed{number, {}};
        std::string error;
        if (!parseCommand(words, parsed.command, error)) {
            problems.add(number, error);
        } else if (parsed.command.verb == Verb::Status || parsed.command.verb == Verb::Reset) {
            problems.add(number, std::string(words[0]) + " is a command of the tool, not of a scenario");
        } else {
            listsDevices = listsDevices || parsed.command.verb == Verb::Device;
            lines.push_back(std::move(parsed));
        }
    }
    // The starting board depends on the whole text, which is why parsing comes first: a device
    // command on any line, even the last, means starting with empty slots.
    if (listsDevices)
        clearBoard(state);
    else
        setDefaultBoard(state);
    // Runs even when some lines failed to parse, so that one report covers both kinds of problem.
    // The result is thrown away below in that case.
    for (const ScenarioLine &line : lines) {
        std::string error;
        std::string done;
        if (!applyCommand(state, line.command, error, done))
            problems.add(line.number, error);
    }
    if (!problems.empty())
        setDefaultBoard(state);
    return problems;
}

void seedFromScenarioFile(SimState &state, const char *path, const char *prefix, std::string &report)
{
    setDefaultBoard(state);
    // 0 marks a board seeded without a scenario, as scenarioHash doesn't return it.
    state.seedHash = 0;
    if (!path)
        return;
    std::string text;
    std::string error;
    if (!readScenarioFile(path, text, error)) {
        report += std::string(prefix) + "cannot read the scenario " + path + ": " + error +
                  "; simulating the default board\n";
        return;
    }
    state.seedHash = scenarioHash(text);
    const ScenarioProblems problems = seedFromScenario(state, text);
    for (const ScenarioProblem &problem : problems.first)
        report +=
            std::string(prefix) + path + ":" + std::to_string(problem.line) + ": " + problem.message + "\n";
    if (problems.count > problems.first.size())
        report += std::string(prefix) + path + ": and " +
                  std::to_string(problems.count - problems.first.size()) + " more wrong lines\n";
    if (!problems.empty())
        report += std::string(prefix) + path + " has errors; simulating the default board instead\n";
}

bool readScenarioFile(const char *path, std::string &text, std::string &error)
{
    // O_NONBLOCK keeps open from waiting for a writer when the path is a FIFO, and the regular
    // file test below then refuses it.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        error = "not a regular file";
        return false;
    }
    // Checked before the text is allocated, so the size of the file can't ask for more than 1 MiB.
    if (size_t(info.st_size) > kMaxScenarioBytes) {
        close(fd);
        error = "larger than 1 MiB, which no scenario needs";
        return false;
    }
    text.assign(size_t(info.st_size), '\0');
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fd);
    // If the file became shorter after fstat, the filler bytes at the end are cut off.
    text.resize(got);
    return true;
}

uint64_t scenarioHash(std::string_view text)
{
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    // The cast keeps bytes above 127 from being sign-extended, so the hash is the same whether
    // char is signed or not.
    for (const char c : text)
        hash = (hash ^ uint8_t(c)) * 0x100000001b3ull;
    return hash ? hash : 1;
}

} // namespace ozmiusb
