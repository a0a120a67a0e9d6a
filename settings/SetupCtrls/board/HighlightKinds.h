#pragma once

#include <QObject>

#include <array>

// The kinds of board highlight. The kind decides the ring's colour and blend strengths, the
// menu the highlight is listed under and the Tag of its popup window. Registered with the
// meta-object system, so a form designer and stored forms name the kinds.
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
    // The kind menu goes before the first of these top-level menus.
    std::array<const char *, 3> insertBefore;
};

// The table, one row per kind, indexed by the kind's ordinal.
const THighlightKindInfo &highlightKindInfo(THighlightType kind);
