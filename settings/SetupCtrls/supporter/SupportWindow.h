// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QPushButton>
#include <QWidget>

// What the supporter's windows share: each is created empty, owned by the main window,
// 320 x 240, hidden, sizeable, top-most; closing hides it.
// A window may name a default button (Enter) and a cancel button (Esc), as dialogs do.
class TSupportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TSupportWindow(QWidget *owner);

    // Makes the window fit its controls once: the controls that show with it move together
    // so that their common bounding box starts at the client area's top-left corner, and
    // the client area takes the size of that box.
    void Fit();

    void SetDefaultButton(QPushButton *button) { FDefaultButton = button; }
    void SetCancelButton(QPushButton *button) { FCancelButton = button; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QPushButton> FDefaultButton;
    QPointer<QPushButton> FCancelButton;
};
