// orbin32-dio loopback-test: a cable between two ports, pair by pair.

#include "Commands.h"
#include "Loopback.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

int runLoopbackTest(const Invocation &invocation)
{
    const uint32_t device = invocation.device;
    const uint32_t outputs = portWord(invocation.outPort, 0xFF);
    if (const int status = runConfigure(device, outputs, 0))
        return status;
    LoopbackReadings readings{};
    int status = kExitOk;
    for (int step = 0; step < kLoopbackSteps && status == kExitOk; ++step) {
        uint32_t word = portWord(invocation.outPort, walkPattern(step));
        if (const uint32_t code = DIO_WriteAll(device, &word)) {
            status = failed("DIO_WriteAll", device, code);
            break;
        }
        uint32_t levels = 0;
        if (const uint32_t code = DIO_ReadAll(device, &levels)) {
            status = failed("DIO_ReadAll", device, code);
            break;
        }
        readings[step] = portByte(levels, invocation.inPort);
    }
    // Every channel an input again, so nothing stays driven into the cable.
    uint32_t none = 0;
    uint32_t zero = 0;
    const uint32_t restore = DIO_Configure(device, 0, &none, &zero);
    if (status != kExitOk)
        return status;
    if (restore != 0)
        return failed("DIO_Configure", device, restore);
    const auto verdicts = classifyLoopback(readings);
    out(loopbackReport(invocation.outPort, invocation.inPort, verdicts));
    return allGood(verdicts) ? kExitOk : kExitLoopbackFault;
}

} // namespace dio
