// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "ListValueAccessible.h"

#include <QComboBox>

TListValueAccessible::TListValueAccessible(QComboBox *list) : QAccessibleWidget(list, QAccessible::ComboBox)
{
}

QComboBox *TListValueAccessible::list() const
{
    // The constructor takes only a QComboBox, so the static cast fits the widget it was given.
    return static_cast<QComboBox *>(widget());
}

QString TListValueAccessible::shown() const
{
    // Read from the list at each call and never cached, so the value and the text follow the
    // current entry.
    return list()->currentText();
}

void *TListValueAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the text base comes before the conversion to void *: with two base classes, that
    // part of the object has its own address, and a plain this would point at the wrong one.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TListValueAccessible::text(QAccessible::Text textType) const
{
    // The name stays the label's (QAccessibleWidget takes it from the buddy label).
    if (textType == QAccessible::Value)
        return shown();
    return QAccessibleWidget::text(textType);
}

QStringList TListValueAccessible::actionNames() const
{
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void TListValueAccessible::doAction(const QString &actionName)
{
    // Press opens the list just as the menu action does. On a disabled list both end here without
    // effect and are not handed to the base class.
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (list()->isEnabled())
            list()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

// The index is ignored; both offsets are set, so a caller never reads unset values.
void TListValueAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int TListValueAccessible::selectionCount() const
{
    return 0;
}

void TListValueAccessible::addSelection(int, int) {}

void TListValueAccessible::removeSelection(int) {}

void TListValueAccessible::setSelection(int, int, int) {}

int TListValueAccessible::cursorPosition() const
{
    return 0;
}

void TListValueAccessible::setCursorPosition(int) {}

QString TListValueAccessible::text(int startOffset, int endOffset) const
{
    const QString value = shown();
    const int start = qBound(0, startOffset, int(value.size()));
    // A negative end means up to the end of the text; other values are clamped between start and
    // the length. For "Pull-up" (7 characters), 5 to 20 gives "up", and 5 to 2 gives an empty
    // string.
    const int end = endOffset < 0 ? int(value.size()) : qBound(start, endOffset, int(value.size()));
    return value.mid(start, end - start);
}

int TListValueAccessible::characterCount() const
{
    return int(shown().size());
}

QRect TListValueAccessible::characterRect(int) const
{
    return {};
}

int TListValueAccessible::offsetAtPoint(const QPoint &) const
{
    // No character is ever reported under a point, in keeping with the empty rectangle from
    // characterRect.
    return -1;
}

void TListValueAccessible::scrollToSubstring(int, int) {}

// The range is empty and lies at the offset asked for, since no attributes are given.
QString TListValueAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}
