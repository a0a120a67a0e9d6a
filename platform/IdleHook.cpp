// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "IdleHook.h"

#include "OrbinApplication.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {
namespace {

// The longest a shown window that is never exposed (minimised, or kept unmapped by its window
// manager) can hold the idle moment back.
constexpr int FirstPaintWaitMs = 500;

// Watches the GUI thread's event dispatcher. A waiting loop asks the dispatcher to block
// once per round (it blocks only when nothing is pending), so the handler runs once for
// each round of work, never in a busy loop. An exception from the handler goes to the
// standard exception box like one from any other handler.
class IdleWatcher : public QObject
{
public:
    IdleHandler handler;

    void attach()
    {
        QAbstractEventDispatcher *dispatcher =
            QAbstractEventDispatcher::instance(qApp ? qApp->thread() : nullptr);
        if (!dispatcher || dispatcher == m_dispatcher)
            return;
        if (m_dispatcher)
            disconnect(m_dispatcher, nullptr, this, nullptr);
        m_dispatcher = dispatcher;
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { runHandler(); });
    }

private:
    void runHandler()
    {
        if (!handler || m_running || windowAwaitsFirstPaint())
            return;
        IdleHandler current = handler; // the handler may unhook or replace itself
        m_running = true;              // a box shown by the handler runs a loop of its own
        try {
            current();
        } catch (const std::exception &error) {
            showException(error);
        } catch (...) {
            showException(QStringLiteral("Unknown error"));
        }
        m_running = false;
    }

    // A window paints before the application counts as idle, as with the classic message
    // loop, which hands out paint messages while other work is still queued. Under a window
    // manager a newly shown window gets its first expose (and so its first paint) only after
    // the manager has mapped it, and the loop may wait for that: such a wait is not an idle
    // moment yet. Without this, Settings would build its supporter's windows before the board
    // image and its highlights first paint, the reverse of its start-up order.
    bool windowAwaitsFirstPaint()
    {
        bool waiting = false;
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            const QWindow *handle = window->windowHandle();
            if (window->isVisible() && !window->isMinimized() && handle && !handle->isExposed()) {
                waiting = true;
                break;
            }
        }
        if (!waiting) {
            m_waitingSince.invalidate();
            return false;
        }
        if (!m_waitingSince.isValid())
            m_waitingSince.start();
        const qint64 left = FirstPaintWaitMs - m_waitingSince.elapsed();
        if (left <= 0)
            return false;
        // Wake the loop when the wait is over, in case no expose ever comes.
        if (!m_wakeArmed) {
            m_wakeArmed = true;
            QTimer::singleShot(int(left), this, [this] { m_wakeArmed = false; });
        }
        return true;
    }

    QPointer<QAbstractEventDispatcher> m_dispatcher;
    bool m_running = false;
    QElapsedTimer m_waitingSince;
    bool m_wakeArmed = false;
};

IdleWatcher &watcher()
{
    static IdleWatcher *instance = [] {
        auto *w = new IdleWatcher;
        if (qApp)
            w->setParent(qApp); // freed with the application
        return w;
    }();
    return *instance;
}

} // namespace

void setIdleHandler(IdleHandler handler)
{
    IdleWatcher &w = watcher();
    w.handler = std::move(handler);
    if (w.handler)
        w.attach();
}

bool hasIdleHandler()
{
    return bool(watcher().handler);
}

} // namespace platform
