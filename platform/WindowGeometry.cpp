#include "WindowGeometry.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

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
