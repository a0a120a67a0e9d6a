// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// What every command of orbin32-dio shares: printing its results, reporting a failed call of the
// library, waiting out a busy board, and asking the library not to make up a board of its own.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace dio {

// Result codes of the simulated board's library that the tool treats apart from the others.
constexpr uint32_t kCodeStateFile = 6; // its state file cannot be used
constexpr uint32_t kCodeBusy = 7;      // another program holds the board for a moment

// How long a call answering kCodeBusy is tried again: as long as ozmiusb-sim waits for the lock.
constexpr std::chrono::milliseconds kBusyPatience{1000};
constexpr std::chrono::milliseconds kBusyPause{5};

// Prints a command's result on standard output at once, so a reader of a pipe sees each line
// when it happens. False when it could not be written.
bool out(const std::string &text);

// The exit status once everything is printed: `status`, or kExitCallFailed with a message when
// any output could not be written (a full disk, a closed descriptor).
int finishOutput(int status);

// Reports a failed call of the library on standard error; returns the exit status for it.
int failed(const char *function, uint32_t device, uint32_t code);

// A one-shot command must not pass off a board nobody else sees as the user's: when the library
// is the stand-in, its calls fail (code 6) where it would simulate a board of this program's own.
// A library without that choice (the maker's) is used as it is.
void refusePrivateBoard();

// Calls `call` until it answers anything but kCodeBusy or kBusyPatience has passed; its last
// answer. A busy board is held by another program for a few system calls, so waiting is right.
template <typename Call> uint32_t retryWhileBusy(Call &&call)
{
    const auto deadline = std::chrono::steady_clock::now() + kBusyPatience;
    for (;;) {
        const uint32_t code = call();
        if (code != kCodeBusy || std::chrono::steady_clock::now() >= deadline)
            return code;
        std::this_thread::sleep_for(kBusyPause);
    }
}

} // namespace dio
