// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Calls DIO_ReadAll of the USB device library a given number of times on the board of
// $OZMIUSB_STATE and prints the calls per second, for python_read.py to set beside the same
// call made from Python.

#include "OZMIUSB.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const long calls = argc > 1 ? std::atol(argv[1]) : 100000;
    uint32_t word = 0;
    // The first call opens the state file: kept out of the timing, as the Python side's is.
    if (DIO_ReadAll(0xFFFFFFFDu, &word) != 0 || calls < 1)
        return 1;
    uint32_t failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i)
        failures += DIO_ReadAll(0xFFFFFFFDu, &word) != 0;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (failures != 0)
        return 1;
    std::printf("%.0f\n", double(calls) / spent.count());
    return 0;
}
