// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "VcdRecording.h"

#include <iostream>

namespace dio {

// Feeds timed readings to a VcdWriter over a file or standard output. open must succeed first,
// because it creates the writer the other calls use; readings follow, then finish. Each step ends
// in check, which turns the state of the streams into a message.
bool VcdRecording::open(const std::string &path, const std::string &date, const std::string &version,
                        const std::string &comment, std::string &error)
{
    m_path = path == "-" ? "standard output" : path;
    if (path == "-") {
        m_writer = std::make_unique<VcdWriter>(std::cout);
    } else {
        m_file.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!m_file) {
            error = "cannot create " + m_path;
            return false;
        }
        m_writer = std::make_unique<VcdWriter>(m_file);
    }
    m_writer->header(date, version, comment);
    return check(error);
}

bool VcdRecording::reading(uint32_t word, std::string &error)
{
    const auto now = std::chrono::steady_clock::now();
    // The clock starts at the first reading, not at open, so that reading has time 0.
    if (!m_started) {
        m_start = now;
        m_started = true;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - m_start).count();
    m_writer->reading(uint64_t(elapsed), word);
    return check(error);
}

bool VcdRecording::finish(std::string &error)
{
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    m_writer->finish(m_started ? uint64_t(elapsed) : 0);
    // Closing can still fail while writing buffered data, and that sets the stream's fail bit, so
    // check runs afterwards. Standard output is left open.
    if (m_file.is_open())
        m_file.close();
    return check(error);
}

bool VcdRecording::check(std::string &error) const
{
    // For standard output m_file was never opened and has no fail bit, so the writer's stream
    // decides alone.
    if (m_writer->good() && !m_file.fail())
        return true;
    error = "cannot write " + m_path;
    return false;
}

} // namespace dio
