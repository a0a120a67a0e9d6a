// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "JumperDrawing.h"

#include "CanvasShapes.h"
#include "JumperGeometry.h"

namespace setupctrls {

namespace {
// Draws the jumper flat into a working picture from the boxes that jumperGeometry computes, then
// copies that picture pixel by pixel into the wanted orientation. Later shapes cover earlier ones,
// so the drawing order matters.
constexpr QRgb Black = 0xFF000000;
}

void drawJumperHorizontal(QImage &work, const JumperLook &look)
{
    const int W = work.width();
    const int H = work.height();
    // Pen and brush are equal, so the whole picture is overwritten; a reused picture keeps no
    // trace of an earlier shunt position.
    drawRectangle(work, PixelBox{0, 0, W, H}, ShapeStyle{look.Background, look.Background});

    const JumperGeometry g = jumperGeometry(W, H);
    // Without a border the outline takes the base colour, so the base keeps its size.
    const QRgb basePen = look.Border == bsSingle ? Black : look.Base;
    drawRoundRect(work, g.Base, g.Corner, g.Corner, ShapeStyle{basePen, look.Base});

    if (look.State == jsLeft)
        drawRectangle(work, g.LeftShunt, ShapeStyle{Black, look.Shunt});
    else if (look.State == jsRight)
        drawRectangle(work, g.RightShunt, ShapeStyle{Black, look.Shunt});

    // Pins have no outline; drawn last, they show through the shunt.
    for (const PixelBox &pin : g.Pins)
        drawEllipse(work, pin, ShapeStyle{std::nullopt, look.Pin});
}

QImage orientJumperImage(const QImage &work, TOrientationType orientation)
{
    const int W = work.width();
    const int H = work.height();
    QImage out(orientedSize(orientation, W, H), QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(work.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            const QPoint target = orientedPixel(orientation, W, H, x, y);
            // Source pixels map one to one onto the new picture, so none of its uninitialised
            // pixels remain.
            reinterpret_cast<QRgb *>(out.scanLine(target.y()))[target.x()] = row[x];
        }
    }
    return out;
}

} // namespace setupctrls
