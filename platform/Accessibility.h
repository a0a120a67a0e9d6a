// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <functional>

class QObject;

// Screen-reader plumbing both programs share.
namespace platform {

// Adds a factory of screen-reader interfaces; once per process for each factory, later calls
// with the same one do nothing. Qt asks a factory once for each class of an object's ancestry,
// most derived first.
void installAccessibleFactory(QAccessible::InterfaceFactory factory);

// Tells screen readers of a change. Qt passes such events on only while a screen reader
// listens; tests put a recorder of their own in its place (an empty one restores Qt's
// passing on) and get the previous one back.
using AccessibleEventSink = std::function<void(QAccessibleEvent *event)>;
AccessibleEventSink setAccessibleEventSink(AccessibleEventSink sink);
void tellAccessible(QAccessibleEvent *event);

// Tells screen readers that an object's description changed, and which of its states with it.
void tellAccessibleChange(QObject *object, QAccessible::State changedStates = {});

// What screen readers see of a control that is pressed like a button (a picture button, a
// jumper, a board highlight): a button (or another role that is pressed, such as a radio
// button) with the action press first, which does `press` (what the control's click does) while
// the control is enabled, besides taking the focus, as every focusable widget. A key that
// presses it too, if given, is told as the action's key binding.
class TPressButtonAccessible : public QAccessibleWidget
{
public:
    using PressFunction = std::function<void()>;

    TPressButtonAccessible(QWidget *control, PressFunction press, QString pressKey = {},
                           QAccessible::Role role = QAccessible::Button);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    PressFunction FPress;
    QString FPressKey;
};

} // namespace platform
