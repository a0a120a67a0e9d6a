#include "SpokenNotice.h"

#include "Accessibility.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessibleInterface *spokenNoticeFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("platform::TSpokenNotice") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
}

} // namespace

TSpokenNotice::TSpokenNotice(QWidget *parent) : QWidget(parent)
{
    installAccessibleFactory(spokenNoticeFactory);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
}

void TSpokenNotice::Say(const QString &text)
{
    // Hidden first, so that even the same text said again is a new appearance.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace platform
