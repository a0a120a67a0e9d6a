// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DcInputSymbol.h"

#include <array>
#include <cstdlib>
#include <map>

namespace {

constexpr int SymbolWidth = 112;
constexpr int SymbolHeight = 48;
constexpr int CentreX = 56;
constexpr int CentreY = 24;
constexpr int SleeveRadius = 11;
constexpr int PinRadius = 3;
constexpr double OpeningHalfAngle = 35.0; // degrees each side of the rightward direction
constexpr int Stroke = 2;                 // width of lines and letter strokes
constexpr int GlyphScale = 2;             // the 5 x 7 letters are drawn at twice their size
constexpr int GlyphGap = 2;

using Glyph = std::array<const char *, 7>;

// 5 x 7 letters, '#' for ink: drawn from these, the symbol looks the same wherever it is
// built, whatever fonts the system has.
const std::map<char, Glyph> &glyphs()
{
    static const std::map<char, Glyph> table = {
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    };
    return table;
}

constexpr int GlyphWidth = 5 * GlyphScale;
constexpr int GlyphHeight = 7 * GlyphScale;

int textWidth(const char *text)
{
    const int letters = int(std::char_traits<char>::length(text));
    return letters * GlyphWidth + (letters - 1) * GlyphGap;
}

void fillBlock(QImage &image, int left, int top, int width, int height)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (image.valid(x, y))
                image.setPixel(x, y, qRgb(0, 0, 0));
}

void drawText(QImage &image, const char *text, int left, int top)
{
    for (const char *letter = text; *letter; ++letter) {
        const Glyph &glyph = glyphs().at(*letter);
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (glyph[row][column] == '#')
                    fillBlock(image, left + column * GlyphScale, top + row * GlyphScale, GlyphScale,
                              GlyphScale);
        left += GlyphWidth + GlyphGap;
    }
}

// Pixel (x, y)'s centre from the circle's centre, in half pixels: odd whole numbers, so the
// squared distances compared below are exact and never fall on a threshold. (The symbol is drawn
// with no call into the maths library.)
int halfPixelsX(int x)
{
    return 2 * (x - CentreX) + 1;
}

int halfPixelsY(int y)
{
    return 2 * (y - CentreY) + 1;
}

// Squared distance of the pixel's centre from the circle's centre, in squared half pixels.
int squaredHalfDistance(int x, int y)
{
    return halfPixelsX(x) * halfPixelsX(x) + halfPixelsY(y) * halfPixelsY(y);
}

// A radius in pixels as the same squared measure.
constexpr int squaredHalfRadius(double radius)
{
    return int(2 * radius * 2 * radius);
}

void drawSleeve(QImage &image)
{
    // The opening is where the direction from the centre lies within OpeningHalfAngle of the
    // rightward one: tan(35 degrees) = 0.7002075...
    constexpr double OpeningSlope = 0.70020753820970977;
    static_assert(OpeningHalfAngle == 35.0, "OpeningSlope is the tangent of OpeningHalfAngle");
    constexpr int inner = squaredHalfRadius(SleeveRadius - Stroke / 2.0);
    constexpr int outer = squaredHalfRadius(SleeveRadius + Stroke / 2.0);
    for (int y = CentreY - SleeveRadius - Stroke; y <= CentreY + SleeveRadius + Stroke; ++y)
        for (int x = CentreX - SleeveRadius - Stroke; x <= CentreX + SleeveRadius + Stroke; ++x) {
            const int distance = squaredHalfDistance(x, y);
            if (distance < inner || distance >= outer)
                continue;
            const int right = halfPixelsX(x);
            const int away = std::abs(halfPixelsY(y));
            const bool inOpening = right > 0 && away <= right * OpeningSlope;
            if (!inOpening)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
}

void drawPin(QImage &image)
{
    for (int y = CentreY - PinRadius - 1; y <= CentreY + PinRadius; ++y)
        for (int x = CentreX - PinRadius - 1; x <= CentreX + PinRadius; ++x)
            if (squaredHalfDistance(x, y) <= squaredHalfRadius(PinRadius + 0.5))
                image.setPixel(x, y, qRgb(0, 0, 0));
}

} // namespace

QImage dcInputSymbol()
{
    QImage image(SymbolWidth, SymbolHeight, QImage::Format_RGB888);
    image.fill(Qt::white);

    const int textTop = CentreY - GlyphHeight / 2;
    const int groundLeft = 2;
    const int groundRight = groundLeft + textWidth("GND");
    const int supplyLeft = SymbolWidth - 2 - textWidth("+9V");
    drawText(image, "GND", groundLeft, textTop);
    drawText(image, "+9V", supplyLeft, textTop);

    const int lineTop = CentreY - Stroke / 2;
    // GND to the sleeve's left side.
    const int sleeveLeft = CentreX - SleeveRadius;
    fillBlock(image, groundRight + 2, lineTop, sleeveLeft - (groundRight + 2), Stroke);
    drawSleeve(image);
    // The pin, and its line out through the opening to +9V.
    drawPin(image);
    fillBlock(image, CentreX, lineTop, supplyLeft - 2 - CentreX, Stroke);
    return image;
}
