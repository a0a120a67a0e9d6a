// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

// The jumper's enumerations, registered with the meta-object system so that a form designer and
// stored forms name their values.
namespace JumperTypes {
Q_NAMESPACE

// The shunt's position on a three-pin jumper: none; on the left and middle pins; on the
// middle and right pins.
enum TJumperState : quint8
{
    jsOpen,
    jsLeft,
    jsRight
};
Q_ENUM_NS(TJumperState)

// Which way the side of a jumper drawing that faces up in the basic horizontal drawing faces
// on screen: unturned, half a turn, a quarter turn counter-clockwise, a quarter turn clockwise.
// otUp and otDown lay the pins in a row (upright), otLeft and otRight in a column (sideways).
enum TOrientationType : quint8
{
    otUp,
    otDown,
    otLeft,
    otRight
};
Q_ENUM_NS(TOrientationType)

// Whether a drawn jumper's base has a black outline.
enum TBorderStyle : quint8
{
    bsNone,
    bsSingle
};
Q_ENUM_NS(TBorderStyle)

} // namespace JumperTypes

using JumperTypes::TBorderStyle;
using JumperTypes::TJumperState;
using JumperTypes::TOrientationType;
using enum JumperTypes::TBorderStyle;
using enum JumperTypes::TJumperState;
using enum JumperTypes::TOrientationType;

inline bool isSideways(TOrientationType orientation)
{
    return orientation == otLeft || orientation == otRight;
}
