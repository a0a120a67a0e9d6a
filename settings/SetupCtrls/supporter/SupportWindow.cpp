// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SupportWindow.h"

#include "FormGeometry.h"
#include "SetupCtrlsAccessibility.h"
#include "StoredFont.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>

TSupportWindow::TSupportWindow(QWidget *owner) : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setFont(platform::formFont());
    // Only the size is set: the window system places the window unless it is moved from code.
    resize(320, 240);
    // Screen readers see a window named by its caption.
    installSetupCtrlsAccessibility();
}

void TSupportWindow::Fit()
{
    QList<QWidget *> controls;
    QList<QRect> places;
    for (QObject *child : children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isWindow() || !control->isVisibleTo(this))
            continue;
        controls.append(control);
        places.append(control->geometry());
    }
    const QRect box = setupctrls::controlsBoundingBox(places);
    for (QWidget *control : controls)
        control->move(control->pos() - box.topLeft());
    resize(box.size());
}

void TSupportWindow::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape && FCancelButton && FCancelButton->isEnabled()) {
        FCancelButton->click();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && FDefaultButton &&
        FDefaultButton->isEnabled()) {
        // Text boxes keep Enter for themselves, even read-only ones.
        if (!qobject_cast<QAbstractScrollArea *>(focusWidget())) {
            FDefaultButton->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
