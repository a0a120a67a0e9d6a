// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardLayout.h"

namespace boardphoto {

// The rings' rectangles are the setup guide's; each body is placed inside its ring.
const std::array<Spot, SpotCount> Spots = {{
    {"option jumpers", QRect(96, 23, 44, 44), QRectF(98.5, 29, 39, 33)},
    {"LED", QRect(0, 96, 92, 30), QRectF(3, 101, 38, 20)},
    {"USB type B socket", QRect(0, 185, 109, 77), QRectF(3, 191, 98, 65)},
    {"DC jack", QRect(0, 370, 96, 63), QRectF(3, 378, 83, 48)},
    {"50-pin header", QRect(550, 49, 50, 408), QRectF(556, 53, 38, 400)},
    {"pull jumper, port A", QRect(407, 67, 52, 30), QRectF(409, 69, 48, 16)},
    {"pull jumper, port B", QRect(407, 181, 52, 30), QRectF(409, 183, 48, 16)},
    {"pull jumper, port C", QRect(407, 294, 52, 30), QRectF(409, 296, 48, 16)},
    {"pull jumper, port D", QRect(407, 405, 52, 30), QRectF(409, 407, 48, 16)},
    {"power jumper", QRect(21, 267, 63, 41), QRectF(28.5, 283, 48, 16)},
}};

// The last number leaves room for the power rows. A port's eight lines take four rows of two pins,
// so port A fills rows 1 to 4, rows 5 and 6 carry power, and port B starts at row 7. The centre is
// the middle of the jumper's ring: 67 + 30 / 2 = 82 for port A.
const std::array<Port, 4> Ports = {{
    {"PORT A", "JP4", "U4", PullJumper0, 82, 1},
    {"PORT B", "JP5", "U5", PullJumper1, 196, 7},
    {"PORT C", "JP6", "U6", PullJumper2, 309, 13},
    {"PORT D", "JP7", "U7", PullJumper3, 420, 19},
}};

const std::array<qreal, 8> LaneOffsets = {-47, -39, -31, -23, 23, 31, 39, 47};

const std::array<QPointF, 4> MountingHoles = {{{34, 28}, {578, 28}, {34, 470}, {578, 472}}};

// Rows and columns count from zero. Row 0, column 0 lies at (567, 61); row 24 lies at y = 445,
// half a pitch above the body's lower edge.
QPointF headerPin(int row, int column)
{
    const QRectF body = Spots[DataHeader].body;
    return {body.left() + 11 + column * PinPitch, body.top() + PinPitch / 2 + row * PinPitch};
}

} // namespace boardphoto
