// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "SupportWindow.h"

class QPlainTextEdit;
class QPushButton;

// The installed-cards window: one line per card the driver library reports, and Close.
class TPCIForm : public TSupportWindow
{
    Q_OBJECT

public:
    explicit TPCIForm(QWidget *owner);

    // Builds the window, which shows itself at once, before its controls exist.
    void Build(const QString &cardName);

    QPlainTextEdit *PCIMemo = nullptr;
    QPushButton *CloseButton = nullptr;
};
