// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

// Tells when a property of a top-level window changes on the X display server: the window
// manager tells a window's frame that way, and Qt takes the news without any event of its own.
// The call comes from the event loop once Qt has taken the change. Elsewhere it never comes.
class WindowPropertyWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    WindowPropertyWatch(QWidget *window, std::function<void()> changed, QObject *parent);
    ~WindowPropertyWatch() override;
    WindowPropertyWatch(const WindowPropertyWatch &) = delete;
    WindowPropertyWatch &operator=(const WindowPropertyWatch &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> FWindow;
    std::function<void()> FChanged;
};

} // namespace platform
