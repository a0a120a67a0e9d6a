// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// A notice that screen readers speak by themselves, with no key pressed: an object of the role
// notification that appears with its text, as a desktop notification does. It takes no room and
// draws nothing; sighted users read the same words where the program shows them. Qt 6.4 has no
// other way to have a text spoken unasked: a changed name reaches a screen reader without the
// new name, and only the focused object's changes are spoken at all.
class TSpokenNotice : public QWidget
{
    Q_OBJECT

public:
    explicit TSpokenNotice(QWidget *parent);

    // Speaks the text: the notice takes it as its name and appears anew, which is what a
    // screen reader hears.
    void Say(const QString &text);
};

// Speaks what a control's change made of it ("Pull Down", "Pull-up jumper, shunt at GND")
// through a notice beside it, made at the first use: a child of the control's parent, so that
// the control's own children stay what they were.
void sayBeside(QWidget *control, const QString &text);

// The notice beside a control, made if it is not there yet. A control that speaks its changes
// makes it when it is first shown, so a window's objects are all there once it has been seen.
TSpokenNotice *noticeBeside(QWidget *control);

} // namespace platform
