// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include <QList>
#include <QWidget>

#include <utility>

namespace platform {

void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    installed.append(factory);
    QAccessible::installFactory(factory);
}

namespace {

AccessibleEventSink &eventSink()
{
    static AccessibleEventSink sink;
    return sink;
}

} // namespace

AccessibleEventSink setAccessibleEventSink(AccessibleEventSink sink)
{
    return std::exchange(eventSink(), std::move(sink));
}

void tellAccessible(QAccessibleEvent *event)
{
    if (eventSink()) {
        eventSink()(event);
        return;
    }
    // Qt makes (and keeps) the object's screen-reader interface for every event it is given,
    // even when no screen reader listens; the stored window tells its highlights and jumpers
    // of their names while it is being built, so that would cost every start.
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
}

void tellAccessibleChange(QObject *object, QAccessible::State changedStates)
{
    QAccessibleEvent description(object, QAccessible::DescriptionChanged);
    tellAccessible(&description);
    if (changedStates == QAccessible::State())
        return;
    QAccessibleStateChangeEvent states(object, changedStates);
    tellAccessible(&states);
}

TPressButtonAccessible::TPressButtonAccessible(QWidget *control, PressFunction press, QString pressKey,
                                               QAccessible::Role role)
    : QAccessibleWidget(control, role), FPress(std::move(press)), FPressKey(std::move(pressKey))
{
}

QStringList TPressButtonAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TPressButtonAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (widget()->isEnabled() && FPress)
        FPress();
}

QStringList TPressButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && !FPressKey.isEmpty())
        return {FPressKey};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace platform
