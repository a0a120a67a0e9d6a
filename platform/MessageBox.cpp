// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform {
namespace {

// Shows a message box described by a flag word, or hands the same arguments to the function held
// in this slot. The flags are split into icon, button list and default button; after the box
// closes, the same button list turns Qt's result back into a classic id. Calling execMessageBox()
// directly bypasses the slot.
MessageBoxFunction &replacementSlot()
{
    static MessageBoxFunction slot;
    return slot;
}

QMessageBox::Icon iconFor(unsigned flags)
{
    // The icon is a number within these four bits, not a set of separate bits: 0x30 is the
    // warning, not an error and a question together.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

// The order matters, since the default button is picked by its index here. The list is never
// empty: unknown values get a lone OK, which the index arithmetic in execMessageBox() relies on.
std::vector<ButtonChoice> buttonsFor(unsigned flags)
{
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

int defaultButtonIndex(unsigned flags)
{
    // Tested as separate bits, so the third button wins when both are set.
    if (flags & MB_DEFBUTTON3)
        return 2;
    if (flags & MB_DEFBUTTON2)
        return 1;
    return 0;
}

} // namespace

int execMessageBox(const QString &text, const QString &caption, unsigned flags)
{
    QMessageBox box(iconFor(flags), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<ButtonChoice> choices = buttonsFor(flags);
    for (const ButtonChoice &choice : choices)
        box.addButton(choice.button);
    // Keeps the index inside the list: MB_YESNO with MB_DEFBUTTON3 asks for 2, is cut to 1, and
    // makes No the default.
    const int defaultIndex = std::min<int>(defaultButtonIndex(flags), int(choices.size()) - 1);
    box.setDefaultButton(choices[size_t(defaultIndex)].button);
    // A box with a Cancel (or a single OK) button closes with Esc and the close box to that answer.
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (flags & MB_SETFOREGROUND) {
        // Raising and activating need a window already on screen, so the box is shown before
        // exec() blocks.
        box.show();
        box.raise();
        box.activateWindow();
    }
    const int pressed = box.exec();
    for (const ButtonChoice &choice : choices) {
        if (choice.button == pressed)
            return choice.answer;
    }
    // Closed without a button: the escape answer of the box.
    for (const ButtonChoice &choice : choices) {
        if (choice.answer == IDCANCEL || choice.answer == IDNO)
            return choice.answer;
    }
    // Only a lone OK or Abort/Retry/Ignore gets this far; the latter answers IDCANCEL, an id that
    // none of its buttons has.
    return choices.size() == 1 ? choices.front().answer : IDCANCEL;
}

int showMessageBox(const QString &text, const QString &caption, unsigned flags)
{
    if (const MessageBoxFunction &replacement = replacementSlot())
        return replacement(text, caption, flags);
    return execMessageBox(text, caption, flags);
}

MessageBoxFunction setMessageBoxFunction(MessageBoxFunction replacement)
{
    return std::exchange(replacementSlot(), std::move(replacement));
}

} // namespace platform
