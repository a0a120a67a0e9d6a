// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SpokenNotice.h"

#include "Accessibility.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

QAccessibleInterface *spokenNoticeFactory(const QString &className, QObject *object)
{
    // Null leaves the object to the next factory; the name compared is the meta-object's,
    // namespace included.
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
    // An explicit hide keeps the notice hidden when its parent is shown; otherwise Qt would show
    // it along with the parent.
    hide();
}

void TSpokenNotice::Say(const QString &text)
{
    // Hidden first, so that even the same text said again is a new appearance.
    hide();
    // Named while still hidden, so that the notice already carries the text when it appears.
    setAccessibleName(text);
    show();
}

TSpokenNotice *noticeBeside(QWidget *control)
{
    // Controls with the same parent share one notice; a window or a parentless control is itself
    // the owner.
    QWidget *owner = control->isWindow() || !control->parentWidget() ? control : control->parentWidget();
    auto *notice = owner->findChild<TSpokenNotice *>(QString(), Qt::FindDirectChildrenOnly);
    return notice ? notice : new TSpokenNotice(owner);
}

void sayBeside(QWidget *control, const QString &text)
{
    noticeBeside(control)->Say(text);
}

} // namespace platform
