// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "JumperGeometry.h"

#include <algorithm>

namespace setupctrls {

// Computes in integers where the jumper's parts lie and how its pixels move when it is turned.
// Positions are worked out for the horizontal drawing only; workingSize gives that drawing's size,
// and orientedSize and orientedPixel carry it to the screen orientation.
int roundHalfEven(int numerator, int denominator)
{
    // Floor division first, so that negative quotients round the same way as positive ones.
    int quotient = numerator / denominator;
    int remainder = numerator % denominator;
    // For -5 / 2, C++ gives -2 remainder -1, which becomes -3 remainder 1; the tie then rounds up
    // to the even -2.
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    const int twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// For 43 x 18: A = 10, M = 21, RightPin = 33, R = min(4, 3) = 3 and K = 13. The left shunt then
// ends at column 27, past the middle pin's box 18..24.
JumperGeometry jumperGeometry(int W, int H)
{
    JumperGeometry g;
    // (W - 2) / 4.5 as (2W - 4) / 9, so the rounding works on exact integers.
    g.A = roundHalfEven(2 * (W - 2), 9) + 1;
    g.M = W / 2;
    g.RightPin = W - g.A;
    // At tiny sizes this can reach 0; the pin boxes are then empty and nothing is painted for
    // them.
    g.R = std::min(roundHalfEven(H - 2, 4), (g.A - 1) / 3);
    g.Y = H / 2;
    g.K = g.M - g.A + 2;
    g.Base = PixelBox{1, 1, W - 1, H - 1};
    g.Corner = H / 2;
    g.LeftShunt = PixelBox{0, 0, g.M + g.K / 2, H};
    g.RightShunt = PixelBox{g.M - g.K / 2, 0, W, H};
    const std::array<int, 3> centres = {g.A, g.M, g.RightPin};
    for (std::size_t i = 0; i < centres.size(); ++i)
        g.Pins[i] = PixelBox{centres[i] - g.R, g.Y - g.R, centres[i] + g.R, g.Y + g.R};
    return g;
}

QSize workingSize(TOrientationType orientation, QSize control)
{
    return isSideways(orientation) ? control.transposed() : control;
}

QSize orientedSize(TOrientationType orientation, int W, int H)
{
    return isSideways(orientation) ? QSize(H, W) : QSize(W, H);
}

// With W = 43 and H = 18, otLeft sends (10, 9) to (9, 32), so the left pin ends up at the bottom.
QPoint orientedPixel(TOrientationType orientation, int W, int H, int x, int y)
{
    switch (orientation) {
    case otUp:
        return {x, y};
    case otDown:
        return {W - 1 - x, H - 1 - y};
    case otLeft:
        return {y, W - 1 - x};
    case otRight:
        return {H - 1 - y, x};
    }
    return {x, y};
}

} // namespace setupctrls
