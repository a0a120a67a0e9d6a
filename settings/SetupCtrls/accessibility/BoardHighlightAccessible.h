// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Accessibility.h"

class TBoardHighlight;

// What screen readers see of a board highlight: a button named by its title and what it is
// for ("Pull Up/Down, jumper to set"), described by its state ("lit, window pinned"), that has
// a popup window, expanded while its group's window is shown. Pressing it opens the group's
// window pinned and focused, as its menu entry does.
class TBoardHighlightAccessible : public platform::TPressButtonAccessible
{
public:
    explicit TBoardHighlightAccessible(TBoardHighlight *highlight);

    QString text(QAccessible::Text textType) const override;
    QAccessible::State state() const override;

private:
    TBoardHighlight *Highlight() const;
};
