// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Identifiers.h"

namespace {

// Compares against ASCII ranges, so an accented letter such as "é" is refused, though
// QChar::isLetter accepts it.
bool isIdentStart(QChar c)
{
    return c == QLatin1Char('_') || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool isIdentPart(QChar c)
{
    return isIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

QString StripAmpersands(const QString &value)
{
    QString result = value;
    result.remove(QLatin1Char('&'));
    return result;
}

bool IsValidIdentifier(const QString &value)
{
    // The empty test comes first because front() needs at least one character.
    if (value.isEmpty() || !isIdentStart(value.front()))
        return false;
    for (QChar c : value) {
        if (!isIdentPart(c))
            return false;
    }
    return true;
}

QString MakeIdentifier(const QString &value)
{
    if (value.isEmpty() || IsValidIdentifier(value))
        return value;
    qsizetype start = 0;
    while (start < value.size() && !isIdentStart(value.at(start)))
        ++start;
    // Nothing can start an identifier, as in "12 %", so the result is empty.
    if (start == value.size())
        return QString();
    QString result(value.at(start));
    // Digits count from here on: "&2nd Jumper (J4)" starts at "n" and gives "ndJumperJ4".
    for (qsizetype i = start + 1; i < value.size(); ++i) {
        if (isIdentPart(value.at(i)))
            result.append(value.at(i));
    }
    return result;
}

QString LowestFreeName(const QString &stem, const std::function<bool(const QString &)> &isTaken)
{
    // Gaps are filled: with stem "A" and A1 and A3 taken, the answer is A2. The loop ends only
    // when isTaken answers false.
    for (int n = 1;; ++n) {
        QString name = stem + QString::number(n);
        if (!isTaken(name))
            return name;
    }
}
