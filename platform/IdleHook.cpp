#include "IdleHook.h"

#include "OrbinApplication.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <utility>

namespace platform {
namespace {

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
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qApp ? qApp->thread() : nullptr);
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
        if (!handler || m_running)
            return;
        IdleHandler current = handler; // the handler may unhook or replace itself
        m_running = true;               // a box shown by the handler runs a loop of its own
        try {
            current();
        } catch (const std::exception &error) {
            showException(error);
        }
        m_running = false;
    }

    QPointer<QAbstractEventDispatcher> m_dispatcher;
    bool m_running = false;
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
