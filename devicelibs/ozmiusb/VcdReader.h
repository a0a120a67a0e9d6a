// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// Reads a Value Change Dump whole, checking it as it goes: the declarations of its signals and
// every value change with its time. A text that is not a VCD, or one cut short, is refused with
// the line where reading stopped, so a replay never starts on a file it cannot finish.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace ozmiusb {

struct VcdSignal
{
    std::string name; // the reference of its $var, with a bit select when one is given ("data[3]")
    uint32_t width = 1;
    bool logic = true; // false for real, string and event variables, which carry no levels
    size_t code = 0;   // index into VcdTrace::codes; signals declared with one code share values
    size_t line = 0;
};

struct VcdChange
{
    uint64_t time = 0; // in ticks of the timescale
    size_t code = 0;
    // '0', '1', 'x' or 'z' for a level (a 1-bit vector counts as a level); 'v' for a value of
    // several bits, a real or a string
    char value = '0';
    size_t line = 0;
};

struct VcdTrace
{
    uint64_t femtosecondsPerTick = 1000000000; // the $timescale; 1 us when none is given
    std::vector<std::string> codes;            // the identifier codes, as declared
    std::vector<VcdSignal> variables;          // in the order of their declarations
    std::vector<VcdChange> changes;            // in file order, so in time order
    bool timed = false;                        // a timestamp was given
    uint64_t firstTime = 0;                    // the first and the last timestamp
    uint64_t lastTime = 0;
};

// The whole file as a trace; false with "line N: ..." when it is not a VCD or is cut short.
// Values before the first timestamp belong to it.
bool readVcd(std::istream &in, VcdTrace &trace, std::string &error);
bool readVcd(const std::string &text, VcdTrace &trace, std::string &error);

} // namespace ozmiusb
