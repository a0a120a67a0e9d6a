// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Gives a window its nominal outer bounds the first time it is shown in its normal state with
// a known frame (at once for a window shown normal, at the first restore for one shown
// maximised). The window manager tells the new state, the new frame and the new place in
// separate messages, in an order of its own: the frame the window knows when its state changes
// may still be the maximised one (no border). So the bounds are applied once the window's
// geometry has been quiet for a moment, and checked again after each move or resize the window
// manager answers with, until the client area is where the frame then known puts it.
class NominalOuterBounds : public QObject
{
public:
    NominalOuterBounds(QWidget *window, QRect bounds) : QObject(window), FWindow(window), FBounds(bounds)
    {
        FSettle.setSingleShot(true);
        FSettle.setInterval(50);
        connect(&FSettle, &QTimer::timeout, this, &NominalOuterBounds::Apply);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FWindow) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                if (ShownNormal())
                    FSettle.start();
                else
                    FSettle.stop();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool ShownNormal() const
    {
        const Qt::WindowStates notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        return FWindow->isVisible() && !(FWindow->windowState() & notNormal) && frameKnown(FWindow);
    }

    void Apply()
    {
        if (!ShownNormal())
            return;
        const QRect client = FBounds - FWindow->windowHandle()->frameMargins();
        // Done once the client area is where the frame puts it, or when the window manager
        // keeps answering otherwise (it may refuse a place or a size).
        if (FWindow->geometry() == client || FTries == kMaxTries) {
            deleteLater();
            return;
        }
        ++FTries;
        FWindow->setGeometry(client);
    }

    static constexpr int kMaxTries = 4;
    QWidget *FWindow;
    QRect FBounds;
    QTimer FSettle;
    int FTries = 0;
};

} // namespace

void setNominalOuterBounds(QWidget *window, QRect bounds)
{
    // Until the window is framed, move() places the frame's top-left and the size applies to
    // the client area.
    window->move(bounds.topLeft());
    window->resize(bounds.size());
    new NominalOuterBounds(window, bounds);
}

bool frameKnown(const QWidget *window)
{
    const QWindow *handle = window ? window->windowHandle() : nullptr;
    return handle && handle->handle() && !handle->frameMargins().isNull();
}

QSize outerSize(const QWidget *widget)
{
    if (!widget)
        return {};
    if (widget->isWindow())
        return widget->frameGeometry().size();
    if (const auto *mainWindow = qobject_cast<const QMainWindow *>(widget->parentWidget())) {
        if (mainWindow->centralWidget() == widget)
            return mainWindow->frameGeometry().size();
    }
    return widget->size();
}

QRect outerRect(const QWidget *window)
{
    return window ? window->frameGeometry() : QRect();
}

void setOuterSize(QWidget *window, QSize size)
{
    const QSize frameExtra = window->frameGeometry().size() - window->geometry().size();
    window->resize(size - frameExtra);
}

QSize screenSize()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return {};
}

} // namespace platform
