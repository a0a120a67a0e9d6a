// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "JumperTypes.h"

#include <QImage>
#include <QRgb>

// The pictures of a three-pin jumper: the horizontal drawing and its turned copies.
namespace setupctrls {

struct JumperLook
{
    TJumperState State = jsOpen;
    TBorderStyle Border = bsSingle;
    QRgb Background = 0;
    QRgb Base = 0;
    QRgb Pin = 0;
    QRgb Shunt = 0;
};

// Draws the jumper lying horizontally over the whole picture: background, rounded base,
// shunt over its end of the base, then the three pins over the shunt.
void drawJumperHorizontal(QImage &work, const JumperLook &look);

// The horizontal drawing turned into the given orientation, pixel by pixel.
QImage orientJumperImage(const QImage &work, TOrientationType orientation);

} // namespace setupctrls
