// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <span>

// The kinds of board highlight. Everything a kind decides is in the kind table below: the
// ring's colour and blend strengths, the menu the highlight is listed under and where that
// menu stands, and what screen readers say the highlight is for; the kind is also the Tag of
// the highlight's popup window. Registered with the meta-object system, so a form designer and
// stored forms name the kinds.
namespace HighlightKinds {
Q_NAMESPACE

enum THighlightType : quint8
{
    htOptions = 0,     // blue: informational
    htSettings = 1,    // yellow: jumpers and switches to set; the default
    htCalibration = 2, // red: needs the hardware itself
};
Q_ENUM_NS(THighlightType)

} // namespace HighlightKinds

using HighlightKinds::THighlightType;
using enum HighlightKinds::THighlightType;

// Colours are 32-bit values $00BBGGRR: red in the low byte.
using TColor = quint32;

// Everything a kind decides, as stored data.
struct THighlightKindInfo
{
    THighlightType kind;
    TColor color;
    float idleStrength;
    float activeStrength;
    float litStrength;
    const char *menuCaption; // the top-level menu the kind's entries go into
    const char *menuStem;    // stem of that menu item's name
    // The kind menus stand in rising rank, all before the help menu; a missing one goes before
    // the first menu that stands after it.
    int menuRank;
    const char *phrase; // what a highlight of the kind is for, as screen readers say it
};

// The caption of the menu that all kind menus stand before.
inline constexpr char HelpMenuCaption[] = "&Help";

// The table, one row per kind, indexed by the kind's ordinal.
std::span<const THighlightKindInfo> highlightKinds();

// The row of a kind; a kind outside the table (only reachable through a cast) reads as the
// default kind.
const THighlightKindInfo &highlightKindInfo(THighlightType kind);

// Whether the kind has a row of its own in the table.
bool isHighlightKind(THighlightType kind);
