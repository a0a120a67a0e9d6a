// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

// The system's default alert sound. Tests put a counter in its place.
namespace platform {

using BeepFunction = std::function<void()>;

void beep();

// Replaces the sound; an empty function restores the real one. Answers the previous replacement.
BeepFunction setBeepFunction(BeepFunction replacement);

} // namespace platform
