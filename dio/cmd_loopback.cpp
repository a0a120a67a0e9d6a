// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio loopback-test: a cable between two ports, pair by pair.

#include "Commands.h"
#include "Format.h"
#include "Loopback.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

#include <cstdio>

namespace dio {

namespace {

// The walk over the output port, with the input port's reading at each step; the exit status.
int walk(const Invocation &invocation, LoopbackReadings &readings)
{
    const uint32_t device = invocation.device;
    for (int step = 0; step < kLoopbackSteps; ++step) {
        if (const uint32_t code = writeDevice(device, portWord(invocation.outPort, walkPattern(step))))
            return failed("DIO_WriteAll", device, code);
        uint32_t levels = 0;
        if (const uint32_t code = readDevice(device, levels))
            return failed("DIO_ReadAll", device, code);
        readings[step] = portByte(levels, invocation.inPort);
    }
    return kExitOk;
}

} // namespace

int runLoopbackTest(const Invocation &invocation)
{
    const uint32_t device = invocation.device;
    if (const int status = runConfigure(device, portWord(invocation.outPort, 0xFF), 0))
        return status;
    LoopbackReadings readings{};
    const int walked = walk(invocation, readings);
    int status = walked;
    if (walked == kExitOk) {
        const auto verdicts = classifyLoopback(readings);
        out(loopbackReport(invocation.outPort, invocation.inPort, verdicts));
        status = allGood(verdicts) ? kExitOk : kExitLoopbackFault;
    }
    // Every channel an input again, so nothing stays driven into the cable; a restore that
    // fails leaves outputs driving, which the user has to know whatever the walk found.
    if (const uint32_t code = configureDevice(device, 0, 0)) {
        std::fprintf(stderr, "orbin32-dio: %s: port %c may still drive the cable\n",
                     callFailure("DIO_Configure", device, code).c_str(), portLetter(invocation.outPort));
        return kExitCallFailed;
    }
    return status;
}

} // namespace dio
