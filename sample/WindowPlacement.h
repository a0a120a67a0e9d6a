// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// Keeps a window centred on the screen at an outer (frame-inclusive) size. The frame is
// known only once the window manager has framed the shown window; until then the size
// applies to the client area. As soon as the frame is known the window is brought to the
// outer size and centred again, once; after that the user may move and resize it freely.
class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Sizes and centres the window now and again once its frame is known.
    static void placeCentred(QWidget *window, QSize outerSize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowPlacement(QWidget *window, QSize outerSize);

    QWidget *FWindow;
    QSize FOuterSize;
};

// The top-left corner of a rectangle of `size` centred on a screen of `screen`; an odd
// remainder puts the extra pixel right of and below the rectangle.
QPoint centredTopLeft(QSize screen, QSize size);
