// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Window geometry in the terms of the stored layouts: outer sizes include the window frame.
namespace platform {

// The outer size of a control's parent as the layouts mean it: for a window, or for the
// client area of a main window, the window with its frame, caption and menu bar; for any
// other control its own size.
QSize outerSize(const QWidget *widget);

// The window's rectangle on the screen, frame included.
QRect outerRect(const QWidget *window);

// Sets the size of a window's frame-inclusive rectangle; before the window has a frame the
// frame is not known and the size applies to the client area.
void setOuterSize(QWidget *window, QSize size);

// Gives a window the nominal bounds of its frame-inclusive rectangle. The frame's top-left goes
// there at once and the size applies to the client area until the window manager has framed the
// window; the bounds become the window's outer rectangle the first time it shows in its normal
// state with a known frame: at once for a window shown normal, at the first restore for one
// shown maximised.
void setNominalOuterBounds(QWidget *window, QRect bounds);

// Whether the platform has told the window's frame.
bool frameKnown(const QWidget *window);

// The size of the primary screen in device-independent pixels.
QSize screenSize();

} // namespace platform
