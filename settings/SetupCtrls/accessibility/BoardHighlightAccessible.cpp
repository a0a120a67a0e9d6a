// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardHighlightAccessible.h"

#include "BoardHighlight.h"

// Pressed as the menu entry of a window that is not pinned: the group lights, its window opens
// (built if needed), pinned and focused.
TBoardHighlightAccessible::TBoardHighlightAccessible(TBoardHighlight *highlight)
    : TPressButtonAccessible(highlight, [highlight] { highlight->MenuItemClick(highlight); })
{
}

TBoardHighlight *TBoardHighlightAccessible::Highlight() const
{
    return static_cast<TBoardHighlight *>(widget());
}

QString TBoardHighlightAccessible::text(QAccessible::Text textType) const
{
    switch (textType) {
    case QAccessible::Name:
        return Highlight()->AccessibleName();
    case QAccessible::Description:
        return Highlight()->AccessibleState();
    default:
        return QAccessibleWidget::text(textType);
    }
}

QAccessible::State TBoardHighlightAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = Highlight()->GroupWindowShown();
    return state;
}
