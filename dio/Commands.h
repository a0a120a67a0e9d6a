// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The commands of orbin32-dio, one source file each (cmd_*.cpp), each calling the five functions
// of the USB device library and returning the program's exit status.

#include "Arguments.h"

#include <cstdint>

namespace dio {

// The library's calls, each tried again while the board is busy (see retryWhileBusy); the code.
uint32_t readDevice(uint32_t device, uint32_t &word);
uint32_t configureDevice(uint32_t device, uint32_t mask, uint32_t word);
uint32_t writeDevice(uint32_t device, uint32_t word);

int runList(bool json);
int runRead(uint32_t device, bool json);
int runConfigure(uint32_t device, uint32_t mask, uint32_t word);
int runWrite(uint32_t device, uint32_t word);
int runSet(const Invocation &invocation);
int runMonitor(const Invocation &invocation);
int runLoopbackTest(const Invocation &invocation);

} // namespace dio
