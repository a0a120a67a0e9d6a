// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace platform {
class TSpokenNotice;
}

// The window's status line ("OK", "Error 3"): a label that screen readers know as the window's
// status bar, named "Status: Error 3", so that asking a screen reader where one is reads it.
// A failure and a recovery are also spoken unasked, once per change, through a notice of its own.
class TStatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TStatusLabel(const QString &text, QWidget *parent = nullptr);

    // Shows the status of the last read; a status unchanged costs one comparison of texts.
    void ShowStatus(const QString &status);

private:
    platform::TSpokenNotice *FNotice;
};
