#pragma once

#include <QMetaType>

// The shunt's position on a three-pin jumper: none; on the left and middle pins; on the
// middle and right pins.
enum TJumperState : quint8
{
    jsOpen,
    jsLeft,
    jsRight
};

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

// Whether a drawn jumper's base has a black outline.
enum TBorderStyle : quint8
{
    bsNone,
    bsSingle
};

inline bool isSideways(TOrientationType orientation)
{
    return orientation == otLeft || orientation == otRight;
}

Q_DECLARE_METATYPE(TJumperState)
Q_DECLARE_METATYPE(TOrientationType)
Q_DECLARE_METATYPE(TBorderStyle)
