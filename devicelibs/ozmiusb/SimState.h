// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The simulated board as it lies in the state file that the library and the ozmiusb-sim tool
// share. Plain data only: every process reads and writes the whole record while it holds the
// file's lock (see StateFile.h), so one board is seen by every program that uses the same file.

#include <cstdint>

namespace ozmiusb {

// Results of the five library functions. 0 is success; injected read failures answer with the
// code the user chose instead.
enum Result : uint32_t
{
    kOk = 0,
    kErrNoDevice = 1,        // the slot is empty or its device is unplugged
    kErrBadIndex = 2,        // the index is outside 0-7 and is not the reserved -3
    kErrNoMatch = 3,         // -3: no plugged device of product $8004
    kErrReservedRefused = 4, // -3: the simulation refuses the reserved index
    kErrNullPointer = 5,     // a pointer the function needs is null
    kErrState = 6, // the state file is damaged, gone into something unusable, or cannot be read or written
    kErrBusy = 7,  // another program holds the state file's lock for longer than a call waits
};

constexpr uint32_t kSlotCount = 8;
constexpr uint32_t kChannelCount = 32;
constexpr uint32_t kReservedIndex = uint32_t(-3);
constexpr uint32_t kBoardProduct = 0x8004;
constexpr const char *kBoardName = "USB-Orbin-32";
constexpr uint32_t kNameCapacity = 256; // name bytes, NUL included: names have up to 255 characters
// A wire joins at least two channels, so 32 channels make at most 16 wired groups.
constexpr uint32_t kMaxNets = kChannelCount / 2;

enum class SlotState : uint32_t
{
    Empty = 0,
    Plugged = 1,
    Unplugged = 2
};

struct SimDevice
{
    SlotState slot;
    uint32_t productId;
    uint32_t directions; // bit set = output
    uint32_t latch;      // the output register as last written; input channels do not drive it
    uint32_t outside;    // level the outside world gives each channel, 1 = high (pulled up)
    uint32_t failCode;   // injected read failure, 0 = reads succeed
    uint32_t failFrom;   // the read (counted from 1) from which failCode is answered
    uint32_t readCount;  // reads since the failure was injected, saturating
    // Loopback wires: each non-zero mask joins its channels. Kept packed: the first zero ends the list.
    uint32_t nets[kMaxNets];
    char name[kNameCapacity]; // NUL-terminated
};

constexpr uint32_t kStateMagic = 0x4D535A4F; // "OZSM" in the file's first bytes
constexpr uint32_t kStateVersion = 2;        // 1 kept a process-shared mutex inside the file

struct SimState
{
    uint32_t magic;
    uint32_t version;
    uint32_t size; // sizeof(SimState) of the program that made the file
    uint32_t refuseReserved;
    uint64_t seedHash; // identifies the scenario text the board was seeded from (0: none)
    SimDevice devices[kSlotCount];
};

} // namespace ozmiusb
