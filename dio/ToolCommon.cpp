// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "ToolCommon.h"

#include "Arguments.h"
#include "Format.h"
#include "OZMIUSBSim.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dio {

namespace {

int g_outputError = 0; // errno of the first output that failed

} // namespace

bool out(const std::string &text)
{
    errno = 0;
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return true;
    if (!g_outputError)
        g_outputError = errno ? errno : EIO;
    return false;
}

int finishOutput(int status)
{
    errno = 0;
    if (std::fflush(stdout) != 0 && !g_outputError)
        g_outputError = errno ? errno : EIO;
    if (!g_outputError)
        return status;
    std::fprintf(stderr, "orbin32-dio: cannot write the output: %s\n", std::strerror(g_outputError));
    return status == kExitOk ? kExitCallFailed : status;
}

int failed(const char *function, uint32_t device, uint32_t code)
{
    std::fprintf(stderr, "orbin32-dio: %s\n", callFailure(function, device, code).c_str());
    return kExitCallFailed;
}

void refusePrivateBoard()
{
    // Looked up, not linked: the program must start with a library of the five functions only.
    const auto refuse = reinterpret_cast<OZMIUSB_RefusePrivateBoardFunction>(
        dlsym(RTLD_DEFAULT, OZMIUSB_REFUSE_PRIVATE_BOARD));
    if (refuse)
        refuse();
}

} // namespace dio
