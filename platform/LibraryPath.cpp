// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "LibraryPath.h"

namespace platform {

// Scans a search list entry by entry for an empty one and turns a hit into warning text, which the
// caller must print.
bool hasEmptyEntry(std::string_view list)
{
    if (list.empty())
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = list.find_first_of(":;", start);
        // An entry is empty when it ends where it starts: "/a:" has its second entry start at 3,
        // the list's size.
        if ((end == std::string_view::npos ? list.size() : end) == start)
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}

std::string libraryPathWarning(std::string_view program, const char *value)
{
    if (!value || !hasEmptyEntry(value))
        return {};
    return std::string(program) + ": warning: LD_LIBRARY_PATH has an empty entry, so libraries are also "
                                  "looked for in the current folder";
}

} // namespace platform
