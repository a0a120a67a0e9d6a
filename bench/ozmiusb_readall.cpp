// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Calls DIO_ReadAll of the simulated USB board a given number of times, on a board of its own
// (a state file in a fresh temporary folder), for ozmiusb_readall.sh to count instructions.

#include "OZMIUSB.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    const long calls = argc > 1 ? std::atol(argv[1]) : 1000;
    char folder[] = "/tmp/ozmiusb-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string state = std::string(folder) + "/board.state";
    setenv("OZMIUSB_STATE", state.c_str(), 1);
    unsetenv("OZMIUSB_SIM");
    uint32_t configured = 0x0000FFFF;
    uint32_t data = 0x00005A5A;
    DIO_Configure(0, 0, &configured, &data);
    uint32_t failures = 0;
    for (long i = 0; i < calls; ++i)
        failures += DIO_ReadAll(0, &data) != 0;
    unlink(state.c_str());
    rmdir(folder);
    std::printf("%ld reads, %u failed, last levels %08X\n", calls, failures, data);
    return failures == 0 ? 0 : 1;
}
