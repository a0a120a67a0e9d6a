// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// What orbin32-dio prints: the texts for people and the one-line JSON objects for scripts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dio {

// A text for a terminal: control characters (C0, DEL and C1) and bytes that are not UTF-8 as
// \xHH (and a backslash doubled, so the escapes cannot be forged), so nothing in it can steer the
// terminal; well-formed UTF-8 as it is.
std::string printableText(std::string_view text);

// "0x0000ff01"
std::string hexWord(uint32_t word);

// The word in hex and each port as eight levels, bit 0 first:
//   word 0xffffff01
//   bit  0 1 2 3 4 5 6 7
//   A    1 0 0 0 0 0 0 0
//   ...
std::string readText(uint32_t word);
// {"device":-3,"word":"0xffffff01","value":4294967041,"ports":{"A":[1,0,0,0,0,0,0,0],...}}
std::string readJson(uint32_t device, uint32_t word);

struct DeviceEntry
{
    uint32_t index = 0;
    uint32_t result = 0; // of QueryDeviceInfo; the other fields mean nothing unless 0
    uint32_t productId = 0;
    std::string name;
};

constexpr uint32_t kOrbin32Product = 0x8004;

// A name as the library returned it: at most the capacity given, cut at the first NUL.
std::string deviceName(const char *buffer, uint32_t length, uint32_t capacity);

std::string listText(uint32_t mask, const std::vector<DeviceEntry> &devices);
std::string listJson(uint32_t mask, const std::vector<DeviceEntry> &devices);

// The channels whose level differs between two readings, as "A3=0 B0=1".
std::string changedChannels(uint32_t before, uint32_t after);
// A monitor line: the time, the word, and the changed channels ("start" for the first reading).
std::string monitorText(const std::string &time, uint32_t word, const uint32_t *before);
std::string monitorJson(const std::string &time, uint32_t word, const uint32_t *before);

// "DIO_ReadAll(device -3) failed with code 3 (0x00000003)"
std::string callFailure(const char *function, uint32_t device, uint32_t code);

} // namespace dio
