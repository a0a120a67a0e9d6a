// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio set: named channels configured over the outputs of a base mask.

#include "Commands.h"
#include "Format.h"
#include "OZMIUSB.h"
#include "ToolCommon.h"

namespace dio {

// The outputs of the base mask keep driving what they drive now, which a read reports. The read
// and the configuration are two calls: a change another program makes between them is undone.
int runSet(const Invocation &invocation)
{
    uint32_t levels = 0;
    if (const uint32_t code = readDevice(invocation.device, levels))
        return failed("DIO_ReadAll", invocation.device, code);
    const Configuration configuration = applySettings(invocation.mask, levels, invocation.settings);
    if (const int status = runConfigure(invocation.device, configuration.mask, configuration.word))
        return status;
    out("mask " + hexWord(configuration.mask) + " word " + hexWord(configuration.word) + "\n");
    return kExitOk;
}

} // namespace dio
