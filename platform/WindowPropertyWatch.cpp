// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "WindowPropertyWatch.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <utility>

namespace platform {

WindowPropertyWatch::WindowPropertyWatch(QWidget *window, std::function<void()> changed, QObject *parent)
    : QObject(parent), FWindow(window), FChanged(std::move(changed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowPropertyWatch::~WindowPropertyWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool WindowPropertyWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !FWindow || !FWindow->windowHandle())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client, as the window manager may send it.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window != FWindow->windowHandle()->winId())
        return false;
    // Qt takes the change after this filter: the call waits for the event loop.
    QTimer::singleShot(0, this, [this] {
        if (FChanged)
            FChanged();
    });
    return false;
}

} // namespace platform
