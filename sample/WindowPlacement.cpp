// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include "WindowGeometry.h"

#include <QEvent>
#include <QWidget>

WindowPlacement::WindowPlacement(QWidget *window, QSize outerSize)
    : QObject(window), FWindow(window), FOuterSize(outerSize)
{
}

void WindowPlacement::placeCentred(QWidget *window, QSize outerSize)
{
    window->resize(outerSize);
    window->move(centredTopLeft(platform::screenSize(), outerSize));
    window->installEventFilter(new WindowPlacement(window, outerSize));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool geometryNews = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
    if (watched != FWindow || !geometryNews || !FWindow->isVisible())
        return false;
    // The frame is known once the frame-inclusive rectangle differs from the client area;
    // on a platform without frames it never is, and the client area keeps the size.
    if (FWindow->frameGeometry().size() == FWindow->size())
        return false;
    FWindow->removeEventFilter(this);
    platform::setOuterSize(FWindow, FOuterSize);
    FWindow->move(centredTopLeft(platform::screenSize(), FOuterSize));
    deleteLater();
    return false;
}

QPoint centredTopLeft(QSize screen, QSize size)
{
    return {(screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2};
}
