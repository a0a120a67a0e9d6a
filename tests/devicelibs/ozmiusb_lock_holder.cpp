// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Holds the lock of a simulated board's state file as a program caught in the middle of a
// library call would, for tests of what the others do meanwhile.
//   ozmiusb_lock_holder STATE stop   takes the lock, says "held", stops itself (SIGSTOP); once
//                                    continued it lets go and ends
//   ozmiusb_lock_holder STATE wait   takes the lock, says "held", and keeps it until its
//                                    standard input ends
// Exit status 0 after letting go, 1 when the lock could not be taken.

#include "Board.h"
#include "StateFile.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "stop") != 0 && std::strcmp(argv[2], "wait") != 0)) {
        std::fprintf(stderr, "usage: ozmiusb_lock_holder STATE stop|wait\n");
        return 2;
    }
    ozmiusb::StateFile file(argv[1], ozmiusb::setDefaultBoard);
    bool created = false;
    std::string error;
    if (!file.open(created, error)) {
        std::fprintf(stderr, "ozmiusb_lock_holder: %s\n", error.c_str());
        return 1;
    }
    ozmiusb::StateFile::Access access(file, std::chrono::seconds(10));
    if (!access) {
        std::fprintf(stderr, "ozmiusb_lock_holder: %s\n", access.error().c_str());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    if (std::strcmp(argv[2], "stop") == 0) {
        raise(SIGSTOP);
    } else {
        char byte;
        while (read(STDIN_FILENO, &byte, 1) > 0) {
        }
    }
    return 0;
}
