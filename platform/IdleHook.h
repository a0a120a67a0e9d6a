// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

// The application's idle event: one handler, run each time the message loop runs out of
// work and is about to wait (once per such moment, not in a busy loop). Setting a new
// handler replaces the old one; an empty handler unhooks it. A handler may unhook itself.
namespace platform {

using IdleHandler = std::function<void()>;

void setIdleHandler(IdleHandler handler);
bool hasIdleHandler();

} // namespace platform
