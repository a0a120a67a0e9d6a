// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// Scenario files: the board a fresh simulation starts with, written as one command a line
// (the tool's commands: device, set, wire, unwire, unplug, plug, fail-reads, ok,
// refuse-reserved, accept-reserved). Blank lines are skipped and a word starting with '#'
// begins a comment that runs to the end of its line.

#include "SimState.h"

#include <string>
#include <string_view>
#include <vector>

namespace ozmiusb {

struct ScenarioProblem
{
    uint32_t line = 0; // counted from 1
    std::string message;
};

// A scenario's wrong lines: the first few found, and how many there are in all.
struct ScenarioProblems
{
    static constexpr size_t kShown = 10;
    std::vector<ScenarioProblem> first; // the first kShown found
    size_t count = 0;

    void add(uint32_t line, std::string message);
    bool empty() const { return count == 0; }
};

// Seeds the board from a scenario: without any "device" line the slots start as the default
// board, with one the slots are exactly those listed. The lines apply in order. When any line
// is wrong, nothing of the scenario applies: the board is the default one and the wrong lines
// are listed.
ScenarioProblems seedFromScenario(SimState &state, std::string_view text);

// Seeds the board from the scenario file at `path` (null: the default board) and records which
// scenario it came from. `report` receives one line per problem shown, then one saying how many
// more there are, each starting with `prefix`; it stays empty when the scenario applied.
void seedFromScenarioFile(SimState &state, const char *path, const char *prefix, std::string &report);

// Reads a scenario file of reasonable size (a scenario has a few dozen lines). Only a regular
// file is read, and it is opened without blocking, so a FIFO or device named as the scenario
// is refused at once.
bool readScenarioFile(const char *path, std::string &text, std::string &error);

// Identifies a scenario's text, so a state seeded from another scenario can be noticed; never 0.
uint64_t scenarioHash(std::string_view text);

} // namespace ozmiusb
