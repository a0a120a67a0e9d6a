// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The 32 channels as a Value Change Dump: a header that declares one 1-bit wire per channel
// ("A0".."D7", one scope per port) with a timescale of 1 us, the first reading at #0, then a
// timestamp for each reading that changed something with only the channels that changed, and a
// closing timestamp so that viewers draw the last levels up to it.

#include <cstdint>
#include <ostream>
#include <string>

namespace dio {

// The identifier code of a channel in the file: one printable character, '!' for A0 on.
char vcdCode(uint32_t channel);

// Everything up to and including $enddefinitions.
std::string vcdHeader(const std::string &date, const std::string &version, const std::string &comment);

class VcdWriter
{
public:
    explicit VcdWriter(std::ostream &out);

    void header(const std::string &date, const std::string &version, const std::string &comment);
    // A reading, `microseconds` after the first one. The first reading goes to $dumpvars at #0;
    // a later one writes a timestamp and the changed channels, nothing when nothing changed.
    // Times never go back: a reading stamped before the last timestamp written joins it.
    void reading(uint64_t microseconds, uint32_t word);
    // The closing timestamp, after the last change even when it comes in the same microsecond.
    // Nothing when no reading was written.
    void finish(uint64_t microseconds);

    bool good() const { return m_out.good(); }

private:
    std::ostream &m_out;
    bool m_started = false;
    uint32_t m_levels = 0;
    uint64_t m_lastTime = 0;
};

} // namespace dio
