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

// Whether the platform has told the window's frame.
bool frameKnown(const QWidget *window);

// The size of the primary screen in device-independent pixels.
QSize screenSize();

} // namespace platform
