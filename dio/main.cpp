// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio: the USB-Orbin-32 from a shell, through the five functions of the USB device
// library and nothing else, so the maker's library can take the stand-in's place. This file only
// reads the command line and hands it to its command (cmd_*.cpp).

#include "Arguments.h"
#include "Commands.h"
#include "LibraryPath.h"
#include "ToolCommon.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef ORBIN_VERSION
#define ORBIN_VERSION "unknown"
#endif

using namespace dio;

namespace {

int runCommand(const Invocation &invocation)
{
    switch (invocation.command) {
    case Command::Help:
        out(helpText());
        return kExitOk;
    case Command::Version:
        out("orbin32-dio " ORBIN_VERSION "\n");
        return kExitOk;
    case Command::List:
        return runList(invocation.json);
    case Command::Read:
        return runRead(invocation.device, invocation.json);
    case Command::Configure:
        return runConfigure(invocation.device, invocation.mask, invocation.word);
    case Command::Write:
        return runWrite(invocation.device, invocation.word);
    case Command::Set:
        return runSet(invocation);
    case Command::Monitor:
        return runMonitor(invocation);
    case Command::LoopbackTest:
        return runLoopbackTest(invocation);
    }
    return kExitUsage;
}

} // namespace

int main(int argc, char **argv)
{
    // The library was loaded before this line, perhaps from the current folder.
    const std::string warning = platform::libraryPathWarning("orbin32-dio", std::getenv("LD_LIBRARY_PATH"));
    if (!warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());

    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Invocation invocation;
    std::string error;
    if (!parseArguments(arguments, invocation, error)) {
        std::fprintf(stderr, "orbin32-dio: %s\n%s\nTry 'orbin32-dio --help' for more.\n", error.c_str(),
                     usageLine(invocation.command).c_str());
        return kExitUsage;
    }
    refusePrivateBoard();
    return finishOutput(runCommand(invocation));
}
