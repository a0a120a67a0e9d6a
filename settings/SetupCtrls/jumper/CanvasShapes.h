// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRgb>

#include <optional>

// Filled shapes drawn into a picture pixel by pixel, following the drawing convention of the
// platform the stored window descriptions were made for: a bounding box includes its left
// column and top row but excludes its right column and bottom row, and a 1-pixel pen lies
// inside the box. Nothing is antialiased, so every pixel is either pen, brush or untouched.
// The picture must have 32 bits per pixel (Format_RGB32 or ARGB32); others are left alone.
namespace setupctrls {

// A bounding box: left and top included, right and bottom excluded.
struct PixelBox
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelBox &) const = default;
};

// A shape's outline colour (none for a clear pen) and its solid fill colour.
struct ShapeStyle
{
    std::optional<QRgb> pen;
    QRgb brush = 0;
};

void drawRectangle(QImage &image, const PixelBox &box, const ShapeStyle &style);
// Corners are quarters of an ellipse cornerWidth wide and cornerHeight high, each limited to
// the box's own width and height.
void drawRoundRect(QImage &image, const PixelBox &box, int cornerWidth, int cornerHeight,
                   const ShapeStyle &style);
void drawEllipse(QImage &image, const PixelBox &box, const ShapeStyle &style);

// Whether the centre of pixel (x, y) lies inside the ellipse that fills the box.
bool insideEllipse(const PixelBox &box, int x, int y);

} // namespace setupctrls
