// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "VcdWriter.h"

#include "Channels.h"

#include <algorithm>

namespace dio {

namespace {

constexpr uint32_t kChannels = 32;

void writeLevel(std::string &text, uint32_t channel, uint32_t word)
{
    text += (word >> channel & 1u) ? '1' : '0';
    text += vcdCode(channel);
    text += '\n';
}

} // namespace

char vcdCode(uint32_t channel)
{
    return char('!' + channel);
}

std::string vcdHeader(const std::string &date, const std::string &version, const std::string &comment)
{
    std::string text = "$date\n    " + date + "\n$end\n";
    text += "$version " + version + " $end\n";
    if (!comment.empty())
        text += "$comment\n    " + comment + "\n$end\n";
    text += "$timescale 1 us $end\n";
    for (int port = 0; port < 4; ++port) {
        text += std::string("$scope module ") + portLetter(port) + " $end\n";
        for (uint32_t bit = 0; bit < 8; ++bit) {
            const uint32_t channel = 8 * uint32_t(port) + bit;
            text += std::string("$var wire 1 ") + vcdCode(channel) + ' ' + channelName(channel) + " $end\n";
        }
        text += "$upscope $end\n";
    }
    text += "$enddefinitions $end\n";
    return text;
}

VcdWriter::VcdWriter(std::ostream &out) : m_out(out) {}

void VcdWriter::header(const std::string &date, const std::string &version, const std::string &comment)
{
    m_out << vcdHeader(date, version, comment);
    m_out.flush();
}

void VcdWriter::reading(uint64_t microseconds, uint32_t word)
{
    std::string text;
    if (!m_started) {
        // The timestamp comes first: readers that take values before any timestamp as a reading
        // of their own would otherwise see two first readings.
        text = "#0\n$dumpvars\n";
        for (uint32_t channel = 0; channel < kChannels; ++channel)
            writeLevel(text, channel, word);
        text += "$end\n";
        m_started = true;
    } else {
        const uint32_t changed = word ^ m_levels;
        if (changed == 0)
            return;
        // A reading stamped no later than the last timestamp joins it.
        if (microseconds > m_lastTime) {
            m_lastTime = microseconds;
            text = '#' + std::to_string(m_lastTime) + '\n';
        }
        for (uint32_t channel = 0; channel < kChannels; ++channel)
            if (changed >> channel & 1u)
                writeLevel(text, channel, word);
    }
    m_levels = word;
    // Flushed at once, so the file can be followed while it grows and holds every change made.
    m_out << text;
    m_out.flush();
}

void VcdWriter::finish(uint64_t microseconds)
{
    if (!m_started)
        return;
    m_out << '#' << std::max(microseconds, m_lastTime + 1) << '\n';
    m_out.flush();
}

} // namespace dio
