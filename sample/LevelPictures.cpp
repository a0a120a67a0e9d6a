// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "LevelPictures.h"

#include <cmath>

namespace levelpictures {
namespace {

constexpr int Last = PictureSize - 1;

// Frame colours.
constexpr QRgb Face = colorRefToRgb(0x00848484);
constexpr QRgb LitLight = colorRefToRgb(0x00C6C6C6);
constexpr QRgb LitDark = colorRefToRgb(0x00424242);
constexpr QRgb LitCorner = colorRefToRgb(0x00000000);
constexpr QRgb DimLight = colorRefToRgb(0x00949494);
constexpr QRgb DimDark = colorRefToRgb(0x00747474);
constexpr QRgb DimUpperCorner = colorRefToRgb(0x00A3A3A3);
constexpr QRgb DimLowerCorner = colorRefToRgb(0x00636363);

// Symbol colours.
constexpr QRgb Black = colorRefToRgb(0x00000000);
constexpr QRgb Red = colorRefToRgb(0x000000FF);
constexpr QRgb DarkRed = colorRefToRgb(0x00000080);
constexpr QRgb Grey = colorRefToRgb(0x00636363);
constexpr QRgb GreyishRed = colorRefToRgb(0x006363A3);
constexpr QRgb GreyishDarkRed = colorRefToRgb(0x00636383);

void setPixel(QImage &picture, int x, int y, QRgb colour)
{
    reinterpret_cast<QRgb *>(picture.scanLine(y))[x] = colour;
}

QRgb pixelAt(const QImage &picture, int x, int y)
{
    return reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x];
}

void fillRect(QImage &picture, int left, int top, int right, int bottom, QRgb colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            setPixel(picture, x, y, colour);
}

// Squared distance of a pixel's centre from the centre of the 24 x 24 picture, in quarter
// pixels squared, so that the circle tests stay in whole numbers.
int squaredDistanceFromCentre(int x, int y)
{
    const int dx = 2 * x + 1 - PictureSize;
    const int dy = 2 * y + 1 - PictureSize;
    return dx * dx + dy * dy;
}

// Left column of the N's diagonal in row y: it runs from the top of the left stroke
// (columns 11-12, row 4) to the bottom of the right one (columns 17-18, row 18).
int diagonalLeft(int y)
{
    return 11 + int(std::lround(6.0 * (y - 4) / 14.0));
}

// One vertical stroke of the letters with its shade on the right and its foot below.
void drawStroke(QImage &picture, int left, QRgb stroke, QRgb shade, QRgb edge)
{
    const int shadeColumn = left + 2;
    fillRect(picture, shadeColumn, 5, shadeColumn, 18, shade);
    setPixel(picture, shadeColumn, 4, edge);
    fillRect(picture, left + 1, 19, shadeColumn, 19, shade);
    setPixel(picture, left, 19, edge);
    fillRect(picture, left, 4, left + 1, 18, stroke);
}

} // namespace

void drawFrame(QImage &picture, bool lit)
{
    const QRgb light = lit ? LitLight : DimLight;
    const QRgb dark = lit ? LitDark : DimDark;
    for (int y = 0; y < PictureSize; ++y) {
        for (int x = 0; x < PictureSize; ++x) {
            const bool upperBand = x < 2 || y < 2;
            const bool lowerBand = x > Last - 2 || y > Last - 2;
            QRgb colour = Face;
            // Where the light and dark bands meet, the anti-diagonal x + y = 23 stays face
            // grey; above it the band is light, below it dark.
            if (upperBand && x + y < Last)
                colour = light;
            else if (lowerBand && x + y > Last)
                colour = dark;
            setPixel(picture, x, y, colour);
        }
    }
    const QRgb upperCorner = lit ? LitCorner : DimUpperCorner;
    const QRgb lowerCorner = lit ? LitCorner : DimLowerCorner;
    setPixel(picture, 0, 0, upperCorner);
    setPixel(picture, 1, 1, upperCorner);
    setPixel(picture, Last - 1, Last - 1, lowerCorner);
    setPixel(picture, Last, Last, lowerCorner);
}

void drawRing(QImage &picture, QRgb colour)
{
    // Outer radius 8 and inner radius 4, measured in half pixels from the picture's centre:
    // the ring fills columns and rows 4-19 and its hole columns and rows 8-15.
    constexpr int OuterLimit = 16 * 16;
    constexpr int InnerLimit = 8 * 8;
    for (int y = 4; y <= 19; ++y) {
        for (int x = 4; x <= 19; ++x) {
            const int distance = squaredDistanceFromCentre(x, y);
            if (distance <= OuterLimit && distance >= InnerLimit)
                setPixel(picture, x, y, colour);
        }
    }
}

void drawPlus(QImage &picture, QRgb colour)
{
    fillRect(picture, 10, 4, 13, 19, colour);
    fillRect(picture, 4, 10, 19, 13, colour);
}

void drawLettersIn(QImage &picture, QRgb stroke, QRgb shade, QRgb edge)
{
    drawStroke(picture, 4, stroke, shade, edge);  // I
    drawStroke(picture, 11, stroke, shade, edge); // left stroke of N
    drawStroke(picture, 17, stroke, shade, edge); // right stroke of N
    for (int y = 4; y <= 18; ++y) {
        const int left = diagonalLeft(y);
        setPixel(picture, left, y, stroke);
        setPixel(picture, left + 1, y, stroke);
    }
    // Single edge pixels along the right side of the diagonal, between the two strokes.
    for (int y = 4; y <= 18; ++y) {
        const int x = diagonalLeft(y) + 2;
        if (x < 17 && pixelAt(picture, x, y) != stroke)
            setPixel(picture, x, y, edge);
    }
}

QImage drawLevelPicture(LevelPicture which)
{
    QImage picture(PictureSize, PictureSize, QImage::Format_RGB32);
    const bool lit = int(which) < 3;
    drawFrame(picture, lit);
    switch (which) {
    case LevelPicture::LowLit:
        drawRing(picture, Black);
        break;
    case LevelPicture::InputLit:
        drawLettersIn(picture, Black, Red, DarkRed);
        break;
    case LevelPicture::HighLit:
        drawPlus(picture, Red);
        break;
    case LevelPicture::LowDim:
        drawRing(picture, Grey);
        break;
    case LevelPicture::InputDim:
        drawLettersIn(picture, Grey, GreyishRed, GreyishDarkRed);
        break;
    case LevelPicture::HighDim:
        drawPlus(picture, GreyishRed);
        break;
    }
    return picture;
}

} // namespace levelpictures
