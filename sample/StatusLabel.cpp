// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StatusLabel.h"

#include "SampleTexts.h"
#include "SpokenNotice.h"

TStatusLabel::TStatusLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent), FNotice(new platform::TSpokenNotice(this))
{
    // Sets the name without speaking; an empty starting text gives plain "Status".
    setAccessibleName(sampletexts::statusAccessibleName(text));
}

void TStatusLabel::ShowStatus(const QString &status)
{
    // Taken before setText replaces it, since statusWorthSaying needs the old text to tell a
    // recovery from the first "OK".
    const QString previous = text();
    if (status == previous)
        return;
    setText(status);
    setAccessibleName(sampletexts::statusAccessibleName(status));
    if (sampletexts::statusWorthSaying(previous, status))
        FNotice->Say(status);
}
