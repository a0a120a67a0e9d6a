// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>

#include <functional>

// The mouse pointer's position on the screen, in device-independent pixels.
// Tests that cannot move a real pointer put a function of their own in its place.
namespace platform {

using CursorPosFunction = std::function<QPoint()>;

QPoint cursorPos();

// Replaces the reading; an empty function restores the real one. Answers the previous replacement.
CursorPosFunction setCursorPosFunction(CursorPosFunction replacement);

} // namespace platform
