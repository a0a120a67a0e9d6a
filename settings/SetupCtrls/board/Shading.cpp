// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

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

// The tint colour split into the pixel's byte order (blue, green, red), as doubles.
struct PixelColor
{
    double blue, green, red;
};

// The blend of one strength S: each colour byte becomes old * (1 - S) + colour * S, the sum
// in double precision, rounded to the nearest integer with halves to the even neighbour (the
// processor's default rounding mode). The pad byte comes from the base pixel.
#if defined(__SSE2__)

// Two bytes per vector: (blue, green) and (red, pad); the pad lane is computed and dropped.
struct Blend
{
    __m128d keep;
    __m128d tintLow;
    __m128d tintHigh;
};

inline Blend makeBlend(const PixelColor &color, float s)
{
    const double share = double(s);
    const __m128d shares = _mm_set1_pd(share);
    return {_mm_set1_pd(double(float(1.0 - share))), _mm_mul_pd(_mm_set_pd(color.green, color.blue), shares),
            _mm_mul_pd(_mm_set_pd(0.0, color.red), shares)};
}

inline quint32 applyBlend(quint32 base, const Blend &blend)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i ints = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(base)), zero), zero);
    const __m128d low = _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(ints), blend.keep), blend.tintLow);
    const __m128d high =
        _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(ints, 8)), blend.keep), blend.tintHigh);
    const __m128i rounded = _mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high));
    // Saturating packs keep each byte within 0..255.
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(rounded, zero), zero);
    return (base & 0xFF000000u) | (quint32(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu);
}

#else

struct Blend
{
    double keep;
    double tint[3];
};

inline Blend makeBlend(const PixelColor &color, float s)
{
    const double share = double(s);
    return {double(float(1.0 - share)), {color.blue * share, color.green * share, color.red * share}};
}

inline quint32 applyBlend(quint32 base, const Blend &blend)
{
    quint32 result = base & 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        const double value = std::nearbyint(double((base >> (8 * i)) & 0xFF) * blend.keep + blend.tint[i]);
        result |= quint32(std::clamp(value, 0.0, 255.0)) << (8 * i);
    }
    return result;
}

#endif

// A pixel of the rim, at squared radius r2 from the centre: its strength rises to the crest
// and falls beyond it; doubled, the part above full strength blends from white instead.
inline quint32 shadeRim(quint32 pixel, float r2, bool doubled, const PixelColor &tint, float strength)
{
    const float root = std::sqrt(r2);
    float t = float(1.0 - 8.0 * std::fabs(double(root) - CrestRadius));
    if (doubled) {
        t = t * 2.0f;
        if (t > 1.0f) {
            t = 2.0f - t;
            pixel = White; // the crest blends from white, pad byte 0
        }
    }
    return applyBlend(pixel, makeBlend(tint, float(double(t) * double(strength))));
}

// Shades the ellipse of (xMax, yMax) in the pixels of columns 0..lastX and rows 0..lastY.
void shadeClipped(uchar *firstRow, qsizetype bytesPerLine, int xMax, int yMax, int lastX, int lastY,
                  bool doubled, TColor color, float strength)
{
    if (xMax <= 0 || yMax <= 0)
        return;
    const float dx = float(2.0 / xMax);
    const float dy = float(2.0 / yMax);
    const PixelColor tint{double((color >> 16) & 0xFF), double((color >> 8) & 0xFF), double(color & 0xFF)};
    // The inner fill has one strength for the whole ellipse.
    const Blend inner = makeBlend(tint, float(double(InnerTint) * double(strength)));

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
            std::memcpy(&pixel, row + 4 * std::size_t(x), 4);
            if (double(r2) < InnerRadiusSquared) {
                pixel = applyBlend(pixel, inner); // the inner fill is never doubled
            } else {
                pixel = shadeRim(pixel, r2, doubled, tint, strength);
            }
            std::memcpy(row + 4 * std::size_t(x), &pixel, 4);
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
