// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "SupportWindow.h"

#include <QByteArray>
#include <QSize>

class QLabel;
class QPushButton;
class QTextEdit;

// The help window: a title, the help document as rich text and a Start button that hides
// the window and begins the guided walk on the main window's board image.
class THelpForm : public TSupportWindow
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget *owner);

    // Builds the window's controls around the help document (RTF), sized for the screen.
    void Build(const QByteArray &helpDocument, QSize screen);

    QTextEdit *HelpRich = nullptr;
    QLabel *HelpLabel = nullptr;
    QPushButton *CloseButton = nullptr; // the help window has no close button of its own
    QPushButton *StartButton = nullptr;

    void setVisible(bool visible) override;

public slots:
    void StartButtonClick(QObject *Sender);

protected:
    bool event(QEvent *event) override;

private:
    void CentreOverOwner();

    // Shown before the window manager framed it, the window was centred by its client size;
    // it is centred again by its frame once the frame is known.
    bool FCentreWhenFramed = false;
};
