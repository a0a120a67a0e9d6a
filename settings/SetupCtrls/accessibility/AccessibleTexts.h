// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "HighlightKinds.h"
#include "JumperTypes.h"

#include <QString>

// What screen readers say about the board-view controls: their names, which say what they are,
// and the words for their states.
namespace setupctrls {

// What a highlight of the kind is for, as the kind table says: "jumper to set", "information"
// or "calibration".
QString highlightKindPhrase(THighlightType kind);

// A highlight's name: its title without "&", which spot of its kind it is (when it has linked
// ones) and what it is for, "Pull Up/Down, PORT A (JP4), jumper to set".
QString highlightAccessibleName(const QString &plainTitle, const QString &spot, THighlightType kind);

// What linked highlights add to their state: "one window for all 4 Pull Up/Down spots".
QString sharedWindowText(const QString &plainTitle, int linked);

// A highlight's state: "not lit"; "lit" (pointer on a spot without a window); "lit, window
// open" (its group's window shown, closing when the pointer leaves); "lit, window pinned".
QString highlightStateText(bool lit, bool windowShown, bool pinned);

// A jumper's name with where its shunt sits: "Pull-up jumper, shunt at +5V" when the shunt is
// on the end named leftEnd (left and middle pins) or rightEnd, "Pull-up jumper, no shunt" when
// it is open. An end without a name is called the left or right end.
QString jumperAccessibleName(const QString &jumper, TJumperState state, const QString &leftEnd,
                             const QString &rightEnd);

// A popup window's state: "pinned", "pinned, closes when the pointer leaves it", or "closes
// when the pointer leaves its spot" for a window open by hovering.
QString popupStateText(bool pinned, bool closeOnLeave);

// A popup window's text as one run of words, for the description of its Done button: the
// lines joined by single spaces, blank lines and surrounding blanks left out.
QString popupTextDescription(const QString &text);

} // namespace setupctrls
