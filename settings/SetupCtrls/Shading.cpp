#include "Shading.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double InnerRadiusSquared = 0.5929; // 0.77 squared
constexpr float InnerTint = 0.16f;
constexpr double CrestRadius = 0.875;
constexpr quint32 White = 0x00FFFFFF;

// Nearest integer, halves to the even neighbour (the processor's default rounding mode).
inline int roundHalfEven(double value)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    return int(std::nearbyint(value));
#endif
}

inline quint32 blendByte(quint32 old, double keep, double tintPart)
{
    const int value = roundHalfEven(double(old) * keep + tintPart);
    return quint32(std::clamp(value, 0, 255));
}

// The tint colour split into the pixel's byte order, as doubles for the blend.
struct PixelColor
{
    double blue, green, red;
};

// One pixel blended towards the colour with strength s; base is the pixel's value before
// blending (the photograph, or white under a doubled crest).
inline quint32 blendPixel(quint32 base, const PixelColor &color, float s)
{
    const double keep = double(float(1.0 - double(s)));
    const double sd = double(s);
    const quint32 blue = blendByte(base & 0xFF, keep, color.blue * sd);
    const quint32 green = blendByte((base >> 8) & 0xFF, keep, color.green * sd);
    const quint32 red = blendByte((base >> 16) & 0xFF, keep, color.red * sd);
    return (base & 0xFF000000u) | (red << 16) | (green << 8) | blue;
}

// Shades the ellipse of (xMax, yMax) in the pixels of columns 0..lastX and rows 0..lastY.
void shadeClipped(uchar *firstRow, qsizetype bytesPerLine, int xMax, int yMax, int lastX, int lastY, bool doubled,
                  TColor color, float strength)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const float dx = float(2.0 / xMax);
    const float dy = float(2.0 / yMax);
    const PixelColor tint{double((color >> 16) & 0xFF), double((color >> 8) & 0xFF), double(color & 0xFF)};
    const float innerS = float(double(InnerTint) * double(strength));

    // U depends on the column only: its square is exact in double, so the per-pixel sum
    // U^2 + V^2 rounds to single precision exactly as it would from the singles themselves.
    std::vector<double> uSquared(std::size_t(std::max(lastX, 0)) + 1);
    for (int x = 0; x <= lastX; ++x) {
        const float u = float(double(x) * double(dx) - 1.0);
        uSquared[std::size_t(x)] = double(u) * double(u);
    }

    for (int y = 0; y <= lastY; ++y) {
        const float v = float(double(y) * double(dy) - 1.0);
        const double vSquared = double(v) * double(v);
        uchar *row = firstRow + y * bytesPerLine;
        for (int x = 0; x <= lastX; ++x) {
            const float r2 = float(uSquared[std::size_t(x)] + vSquared);
            if (r2 >= 1.0f)
                continue;
            quint32 pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            float s;
            if (double(r2) < InnerRadiusSquared) {
                s = innerS; // the inner fill is never doubled
            } else {
                const float root = std::sqrt(r2);
                float t = float(1.0 - 8.0 * std::fabs(double(root) - CrestRadius));
                if (doubled) {
                    t = t * 2.0f;
                    if (t > 1.0f) {
                        t = 2.0f - t;
                        pixel = White; // the crest blends from white, pad byte 0
                    }
                }
                s = float(double(t) * double(strength));
            }
            pixel = blendPixel(pixel, tint, s);
            std::memcpy(row + 4 * x, &pixel, 4);
        }
    }
}

} // namespace

void ShadeEllipse(uchar *firstRow, qsizetype bytesPerLine, int xMax, int yMax, bool doubled, TColor color,
                  float strength)
{
    shadeClipped(firstRow, bytesPerLine, xMax, yMax, xMax, yMax, doubled, color, strength);
}

void ShadeEllipse(QImage &bitmap, int xMax, int yMax, bool doubled, TColor color, float strength)
{
    if (bitmap.isNull() || bitmap.depth() != 32)
        return;
    shadeClipped(bitmap.bits(), bitmap.bytesPerLine(), xMax, yMax, std::min(xMax, bitmap.width() - 1),
                 std::min(yMax, bitmap.height() - 1), doubled, color, strength);
}
