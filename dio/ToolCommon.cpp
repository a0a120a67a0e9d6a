#include "ToolCommon.h"

#include "Arguments.h"
#include "Format.h"

#include <cstdio>

namespace dio {

void out(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

int failed(const char *function, uint32_t device, uint32_t code)
{
    std::fprintf(stderr, "orbin32-dio: %s\n", callFailure(function, device, code).c_str());
    return kExitCallFailed;
}

} // namespace dio
