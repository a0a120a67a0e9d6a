// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace platform {

// True when a library search list such as LD_LIBRARY_PATH has an empty entry (a colon or
// semicolon at either end or two in a row): the system loader reads an empty entry as the
// current folder, so a library planted there would be loaded. An empty list is no list.
bool hasEmptyEntry(std::string_view list);

// The one-line warning a program prints on standard error when started with such a
// LD_LIBRARY_PATH (`value` may be null); empty when there is nothing to say.
std::string libraryPathWarning(std::string_view program, const char *value);

} // namespace platform
