// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "CanvasShapes.h"
#include "JumperTypes.h"

#include <QPoint>
#include <QSize>

#include <array>

// Where the parts of a three-pin jumper lie in its horizontal drawing, all computed from the
// working width W and height H, so the jumper draws correctly at any size.
namespace setupctrls {

struct JumperGeometry
{
    int A = 0;        // x of the left pin's centre
    int M = 0;        // x of the middle pin's centre
    int RightPin = 0; // x of the right pin's centre, W - A
    int R = 0;        // pin radius
    int Y = 0;        // y of all pin centres
    int K = 0;        // shunt reach
    PixelBox Base;    // the rounded base
    int Corner = 0;   // width and height of the base's corner ellipses
    PixelBox LeftShunt;
    PixelBox RightShunt;
    std::array<PixelBox, 3> Pins; // left, middle, right
};

// numerator / denominator rounded to the nearest integer, ties to the even neighbour;
// denominator > 0.
int roundHalfEven(int numerator, int denominator);

JumperGeometry jumperGeometry(int W, int H);

// The size the horizontal drawing is made at for a control of the given size: the control's
// own size when upright, width and height exchanged when sideways.
QSize workingSize(TOrientationType orientation, QSize control);
// The size of the turned picture made from a W x H horizontal drawing.
QSize orientedSize(TOrientationType orientation, int W, int H);
// Where working pixel (x, y) of a W x H horizontal drawing lands in the turned picture.
QPoint orientedPixel(TOrientationType orientation, int W, int H, int x, int y);

} // namespace setupctrls
