// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "HighlightKinds.h"

#include <QtGlobal>

class QImage;

// Ring shading of a board highlight, working directly on 32-bit pixel rows (byte 0 blue,
// byte 1 green, byte 2 red, byte 3 the pad byte).
//
// The ellipse inscribed in columns 0..xMax and rows 0..yMax spans -1..+1 on both axes.
// Pixels on or outside it stay as they are; inside radius 0.77 they get a light inner fill;
// between 0.77 and 1 a ring rises to full colour at radius 0.875 and fades out again.
// Doubled draws the ring twice as strong, with a white crest. Each colour byte becomes
// old * (1 - S) + colour * S rounded to the nearest integer, halves to even.
//
// The intermediates (step sizes, coordinates, squared radius, its root, tint, strength and
// 1 - S) are single-precision values; only the final blend sum is formed in double precision.
// Nothing is done when xMax or yMax is negative (no pixels) or zero (one pixel wide or
// high: the step size would divide by zero, so such a highlight shows no ring).
void ShadeEllipse(uchar *firstRow, qsizetype bytesPerLine, int xMax, int yMax, bool doubled, TColor color,
                  float strength);

// The same on a 32-bit image; the shaded area is clipped to the image.
void ShadeEllipse(QImage &bitmap, int xMax, int yMax, bool doubled, TColor color, float strength);
