// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRgb>

#include <cstdint>

// The six level pictures of the port control window: raised square buttons of 24 x 24
// pixels with a symbol in the middle. The lit ones show the state a channel is in, the
// dimmed ones the choices not in force. Drawn pixel for pixel, without a painter, so the
// pictures are the same on every platform and style.
namespace levelpictures {

// In the order of the window's image list.
enum class LevelPicture
{
    LowLit = 0,   // black ring
    InputLit = 1, // black letters IN with red shades
    HighLit = 2,  // red plus sign
    LowDim = 3,
    InputDim = 4,
    HighDim = 5,
};

// Whether the picture shows the choice in force (lit) rather than one not in force (dimmed).
constexpr bool isLit(LevelPicture picture)
{
    return picture == LevelPicture::LowLit || picture == LevelPicture::InputLit ||
           picture == LevelPicture::HighLit;
}

inline constexpr int PictureSize = 24;
inline constexpr int PictureCount = 6;

// A colour written as $00BBGGRR (red in the low byte) as an opaque pixel value.
constexpr QRgb colorRefToRgb(uint32_t colorRef)
{
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// The raised frame shared by every picture: face, two-pixel bevel and its corner pixels.
void drawFrame(QImage &picture, bool lit);

// A ring 16 pixels across (columns and rows 4-19) around a hole 8 pixels across.
void drawRing(QImage &picture, QRgb colour);

// A plus sign of two bars four pixels thick, columns and rows 4-19.
void drawPlus(QImage &picture, QRgb colour);

// The letters IN, 16 pixels high: strokes in rows 4-18, a one-pixel shade right of each
// vertical stroke, feet in row 19, and edge colour at the ends of the shades and along the
// diagonal of the N.
void drawLettersIn(QImage &picture, QRgb stroke, QRgb shade, QRgb edge);

// One complete picture, 24 x 24 pixels in the 32-bit RGB format.
QImage drawLevelPicture(LevelPicture which);

} // namespace levelpictures
