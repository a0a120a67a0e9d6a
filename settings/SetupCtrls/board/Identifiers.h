// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

// Text rules for highlight titles and the names of the menu items made from them.

// The title with every "&" removed, wherever it stands: the popup window's caption.
QString StripAmpersands(const QString &value);

// A valid identifier: an ASCII letter or "_" first, then ASCII letters, digits and "_".
bool IsValidIdentifier(const QString &value);

// The title reduced to an identifier. Valid identifiers and the empty string come back
// unchanged; otherwise leading characters are dropped up to the first ASCII letter or "_",
// and from the second character on everything but ASCII letters, digits and "_" is dropped.
// The result may be empty.
QString MakeIdentifier(const QString &value);

// stem + the lowest whole number n >= 1 for which isTaken(stem + n) answers false.
QString LowestFreeName(const QString &stem, const std::function<bool(const QString &)> &isTaken);
