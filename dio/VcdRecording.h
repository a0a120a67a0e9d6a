// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// monitor --vcd: the file (or standard output for "-") that a VcdWriter fills, with the times of
// the readings measured on the monotonic clock from the first one.

#include "VcdWriter.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace dio {

class VcdRecording
{
public:
    // Creates or truncates the file and writes the header; false with a message when it cannot.
    bool open(const std::string &path, const std::string &date, const std::string &version,
              const std::string &comment, std::string &error);
    // A reading taken now. False with a message when the file cannot take it.
    bool reading(uint32_t word, std::string &error);
    // The closing timestamp; false with a message when the file cannot take it.
    bool finish(std::string &error);

private:
    bool check(std::string &error) const;

    std::string m_path;
    std::ofstream m_file;
    std::unique_ptr<VcdWriter> m_writer;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_start;
};

} // namespace dio
