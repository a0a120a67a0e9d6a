// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "SupportWindow.h"

class QPlainTextEdit;
class QPushButton;

// The technical-support window: how to reach the maker, and a Close button.
class TTechForm : public TSupportWindow
{
    Q_OBJECT

public:
    explicit TTechForm(QWidget *owner);

    // Builds the window's controls with the support text (its paragraphs separated by CR LF).
    void Build(const QString &supportText);

    QPlainTextEdit *TechMemo = nullptr;
    QPushButton *CloseButton = nullptr;
};
