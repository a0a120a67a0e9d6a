// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "CanvasShapes.h"

#include <algorithm>
#include <cstdint>

namespace setupctrls {

namespace {

// Paints every pixel of the box (clipped to the picture) for which inside(x, y) holds: the pen
// where a left, right, upper or lower neighbour lies outside the shape, the brush elsewhere.
// That keeps a 1-pixel outline within the shape and so within the bounding box.
template <typename Inside>
void paintShape(QImage &image, const PixelBox &box, const ShapeStyle &style, Inside inside)
{
    if (image.depth() != 32)
        return; // the shapes write whole 32-bit pixels
    const int left = std::max(box.left, 0);
    const int top = std::max(box.top, 0);
    const int right = std::min(box.right, image.width());
    const int bottom = std::min(box.bottom, image.height());
    for (int y = top; y < bottom; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = left; x < right; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            row[x] = (edge && style.pen) ? *style.pen : style.brush;
        }
    }
}

bool insideBox(const PixelBox &box, int x, int y)
{
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

} // namespace

bool insideEllipse(const PixelBox &box, int x, int y)
{
    const std::int64_t w = box.width();
    const std::int64_t h = box.height();
    if (w <= 0 || h <= 0 || !insideBox(box, x, y))
        return false;
    // Twice the distance of the pixel's centre from the ellipse's centre, so that every
    // quantity stays an integer: (dx / w)^2 + (dy / h)^2 <= 1.
    const std::int64_t dx = 2 * std::int64_t(x) + 1 - (std::int64_t(box.left) + box.right);
    const std::int64_t dy = 2 * std::int64_t(y) + 1 - (std::int64_t(box.top) + box.bottom);
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

void drawRectangle(QImage &image, const PixelBox &box, const ShapeStyle &style)
{
    paintShape(image, box, style, [&box](int x, int y) { return insideBox(box, x, y); });
}

void drawEllipse(QImage &image, const PixelBox &box, const ShapeStyle &style)
{
    paintShape(image, box, style, [&box](int x, int y) { return insideEllipse(box, x, y); });
}

void drawRoundRect(QImage &image, const PixelBox &box, int cornerWidth, int cornerHeight,
                   const ShapeStyle &style)
{
    const int ew = std::clamp(cornerWidth, 0, std::max(box.width(), 0));
    const int eh = std::clamp(cornerHeight, 0, std::max(box.height(), 0));
    auto inside = [&box, ew, eh](int x, int y) {
        if (!insideBox(box, x, y))
            return false;
        // A pixel whose centre lies in a corner's quarter is tested against that corner's
        // ellipse, which fills an ew x eh box in the corner. Doubled coordinates again.
        const int cx = 2 * x + 1;
        const int cy = 2 * y + 1;
        const bool leftZone = cx < 2 * box.left + ew;
        const bool rightZone = cx > 2 * box.right - ew;
        const bool topZone = cy < 2 * box.top + eh;
        const bool bottomZone = cy > 2 * box.bottom - eh;
        if (!(leftZone || rightZone) || !(topZone || bottomZone))
            return true;
        const int cornerLeft = leftZone ? box.left : box.right - ew;
        const int cornerTop = topZone ? box.top : box.bottom - eh;
        return insideEllipse(PixelBox{cornerLeft, cornerTop, cornerLeft + ew, cornerTop + eh}, x, y);
    };
    paintShape(image, box, style, inside);
}

} // namespace setupctrls
