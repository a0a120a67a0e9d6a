// orbin32-dio: the USB-Orbin-32 from a shell, through the five functions of the USB device
// library and nothing else, so the maker's library can take the stand-in's place. This file only
// reads the command line and hands it to its command (cmd_*.cpp).

#include "Arguments.h"
#include "Commands.h"
#include "ToolCommon.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef ORBIN_VERSION
#define ORBIN_VERSION "unknown"
#endif

using namespace dio;

int main(int argc, char **argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    Invocation invocation;
    std::string error;
    if (!parseArguments(arguments, invocation, error)) {
        std::fprintf(stderr, "orbin32-dio: %s\n%s\nTry 'orbin32-dio --help' for more.\n", error.c_str(),
                     usageLine(invocation.command).c_str());
        return kExitUsage;
    }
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
