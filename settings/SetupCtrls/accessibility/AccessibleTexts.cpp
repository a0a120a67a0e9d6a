// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "AccessibleTexts.h"

#include <QStringList>

namespace setupctrls {

// The kind is checked before the table is read. An unknown kind gives an empty phrase, which
// highlightAccessibleName then leaves out.
QString highlightKindPhrase(THighlightType kind)
{
    // A kind outside the table is not named.
    return isHighlightKind(kind) ? QString::fromLatin1(highlightKindInfo(kind).phrase) : QString();
}

QString highlightAccessibleName(const QString &plainTitle, const QString &spot, THighlightType kind)
{
    QStringList parts;
    // The order is the order of speaking. Empty parts are skipped so that no stray comma is left:
    // with no spot, the name is "Pull Up/Down, jumper to set".
    for (const QString &part : {plainTitle, spot, highlightKindPhrase(kind)}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

QString sharedWindowText(const QString &plainTitle, int linked)
{
    // The title is filled in last, so a "%1" inside it is kept as text instead of being replaced
    // by the count.
    return QStringLiteral("one window for all %1 %2 spots").arg(linked).arg(plainTitle);
}

// The tests run from the outside in: windowShown counts only when lit, and pinned only when the
// window is shown as well.
QString highlightStateText(bool lit, bool windowShown, bool pinned)
{
    if (!lit)
        return QStringLiteral("not lit");
    if (!windowShown)
        return QStringLiteral("lit");
    return pinned ? QStringLiteral("lit, window pinned") : QStringLiteral("lit, window open");
}

QString jumperAccessibleName(const QString &jumper, TJumperState state, const QString &leftEnd,
                             const QString &rightEnd)
{
    QString position;
    switch (state) {
    case jsOpen:
        position = QStringLiteral("no shunt");
        break;
    case jsLeft:
        position =
            QStringLiteral("shunt at ") + (leftEnd.isEmpty() ? QStringLiteral("the left end") : leftEnd);
        break;
    case jsRight:
        position =
            QStringLiteral("shunt at ") + (rightEnd.isEmpty() ? QStringLiteral("the right end") : rightEnd);
        break;
    }
    // A jumper without a name is told by its position alone, "shunt at +5V", with no leading
    // comma.
    if (jumper.isEmpty())
        return position;
    return jumper + QStringLiteral(", ") + position;
}

QString popupStateText(bool pinned, bool closeOnLeave)
{
    if (!pinned)
        return QStringLiteral("closes when the pointer leaves its spot");
    return closeOnLeave ? QStringLiteral("pinned, closes when the pointer leaves it")
                        : QStringLiteral("pinned");
}

QString popupTextDescription(const QString &text)
{
    // Line breaks count as whitespace here, so "A", a blank line and " B " become "A B".
    return text.simplified();
}

} // namespace setupctrls
