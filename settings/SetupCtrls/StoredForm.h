// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

// Stored forms holding the setup controls: a form file loaded at run time, or a form being
// edited in a form designer. A control names the controls it refers to (a highlight its radio
// panel, a board image its first highlight and its menu bar); the names are looked up in the
// control's form once the form has been loaded, so the children of a form may come in any order.
namespace setupctrls {

// A new setup control of the given class (TBoardImage, TBoardHighlight, TRadioPanel,
// TThreeJumper) with the given parent; none for another class.
QWidget *createSetupControl(const QString &className, QWidget *parent);

// The form a control belongs to: the nearest of its ancestors marked as a form being edited,
// otherwise its window.
QWidget *formOf(const QWidget *control);
void markEditedForm(QWidget *form);

// The control of the given class and name in the control's form, or none.
template <class Control> Control *findFormControl(const QWidget *control, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    return formOf(control)->findChild<Control *>(name);
}

// A control read from a stored form: while it is being loaded a highlight asks no questions.
// finishLoading resolves the control's references by name and ends its loading.
void beginLoading(QWidget *control);
void finishLoading(QWidget *control);

// The loaded step for a whole form: the references by name of every board image and highlight
// in it are resolved as when loading, so no question is asked.
void resolveStoredReferences(QWidget *form);

} // namespace setupctrls
