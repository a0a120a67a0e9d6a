// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "RadioPanel.h"

#include "DesignMode.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>

TRadioPanel::TRadioPanel(QWidget *owner) : QWidget(owner)
{
    // Anchors left and top, the default, which keep a control where it is laid out; the panel
    // is not handed to the anchor keeper until a popup takes it. A hidden panel gets no move
    // or resize events, so a rule taken here would keep the constructor's place and put the
    // panel back there when the main window is resized.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    resize(194, 100);
    setVisible(false);
    // Focus entering the panel or any of its children raises OnEnter, as a container's
    // enter event does; Qt has no such event for a plain widget.
    connect(qApp, &QApplication::focusChanged, this, &TRadioPanel::onFocusChanged);
}

TRadioPanel::~TRadioPanel()
{
    // The panel's children are destroyed after this body, and one of them that has the focus
    // gives it up then: the focus change must not reach a panel that is no longer one.
    disconnect(qApp, &QApplication::focusChanged, this, &TRadioPanel::onFocusChanged);
}

void TRadioPanel::SetFinalAnchors(platform::Anchors value)
{
    if (FInPopup)
        platform::setAnchors(this, value);
    FFinalAnchors = value;
}

QColor TRadioPanel::Color() const
{
    return palette().color(QPalette::Button);
}

void TRadioPanel::SetColor(const QColor &value)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, value);
    p.setColor(QPalette::Window, value);
    setPalette(p);
}

void TRadioPanel::paintEvent(QPaintEvent *)
{
    if (setupctrls::isInDesignMode(this) && !FDesignHidden) {
        FDesignHidden = true;
        setVisible(false);
    }
    // A plain panel face, no bevel, no caption; the background fill draws it.
}

void TRadioPanel::FocusWithoutEntry(QWidget *control, Qt::FocusReason reason)
{
    if (!control || (control != this && !isAncestorOf(control)))
        return;
    FFocusInside = true;
    control->setFocus(reason);
}

void TRadioPanel::onFocusChanged(QWidget *, QWidget *now)
{
    // Each window keeps its focused control while another window is active or while it is
    // hidden, and gives it the focus back when it is activated again. Only a change of that
    // control within the panel's own window can be an entry: focus leaving for another window
    // (or none) changes nothing, and focus coming back to the control the window already had
    // is no entry.
    if (!now || now->window() != window())
        return;
    const bool inside = now == this || isAncestorOf(now);
    const bool entered = inside && !FFocusInside;
    FFocusInside = inside;
    if (entered && OnEnter)
        OnEnter(this);
}
