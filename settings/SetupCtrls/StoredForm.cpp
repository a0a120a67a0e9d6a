// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StoredForm.h"

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QList>
#include <QPointer>

namespace setupctrls {
namespace {
// The forms being edited in a form designer, none in a program that runs its forms. Kept in a
// list rather than as a mark on each form: looking a control's form up walks its ancestors, and
// reading a property of every one of them cost the compiled main window's start a measurable
// share.
QList<QPointer<QWidget>> &editedForms()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}
} // namespace

QWidget *createSetupControl(const QString &className, QWidget *parent)
{
    if (className == QLatin1String("TBoardImage"))
        return new TBoardImage(parent);
    if (className == QLatin1String("TBoardHighlight"))
        return new TBoardHighlight(parent);
    if (className == QLatin1String("TRadioPanel"))
        return new TRadioPanel(parent);
    if (className == QLatin1String("TThreeJumper"))
        return new TThreeJumper(parent);
    return nullptr;
}

QWidget *formOf(const QWidget *control)
{
    const QList<QPointer<QWidget>> &forms = editedForms();
    if (!forms.isEmpty()) {
        for (const QWidget *w = control; w; w = w->parentWidget()) {
            for (const QPointer<QWidget> &form : forms) {
                if (form.data() == w)
                    return form.data();
            }
        }
    }
    return control->window();
}

void markEditedForm(QWidget *form)
{
    QList<QPointer<QWidget>> &forms = editedForms();
    forms.removeAll(nullptr); // forms closed since
    if (!forms.contains(form))
        forms.append(form);
}

void beginLoading(QWidget *control)
{
    if (auto *highlight = qobject_cast<TBoardHighlight *>(control))
        highlight->SetLoading(true);
}

void finishLoading(QWidget *control)
{
    if (auto *highlight = qobject_cast<TBoardHighlight *>(control)) {
        highlight->SetLoading(true);
        highlight->ResolveStoredReferences();
        highlight->SetLoading(false);
    } else if (auto *image = qobject_cast<TBoardImage *>(control)) {
        image->ResolveStoredReferences();
    }
}

void resolveStoredReferences(QWidget *form)
{
    QList<TBoardImage *> images = form->findChildren<TBoardImage *>();
    if (auto *image = qobject_cast<TBoardImage *>(form))
        images.prepend(image);
    for (TBoardImage *image : std::as_const(images))
        image->ResolveStoredReferences();
    const QList<TBoardHighlight *> highlights = form->findChildren<TBoardHighlight *>();
    for (TBoardHighlight *highlight : highlights) {
        const bool loading = highlight->Loading();
        highlight->SetLoading(true);
        highlight->ResolveStoredReferences();
        highlight->SetLoading(loading);
    }
}

} // namespace setupctrls
