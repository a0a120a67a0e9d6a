// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PhotoEffects.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace boardphoto {
namespace {

// One box pass along rows (step 1) or columns (step = bytes per line) of an alpha image.
void boxPass(uchar *data, int count, int lines, int step, int lineStep, int radius)
{
    // Each line is copied out first because the blurred values overwrite the pixels that later
    // window positions still need.
    std::vector<int> line(static_cast<size_t>(count));
    const int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        uchar *start = data + qsizetype(l) * lineStep;
        for (int i = 0; i < count; ++i)
            line[size_t(i)] = start[qsizetype(i) * step];
        // Outside the image counts as transparent.
        int sum = 0;
        // The sum starts with the right half of the window around pixel 0, then slides: each step
        // adds one entering value and drops one leaving value, so the cost does not grow with the
        // radius.
        for (int i = 0; i <= radius && i < count; ++i)
            sum += line[size_t(i)];
        for (int i = 0; i < count; ++i) {
            // The divisor is the full window even at the ends, so alpha fades there. Half a window
            // is added to round: with radius 1, the values 0, 255, 0 all become (255 + 1) / 3 =
            // 85.
            start[qsizetype(i) * step] = uchar((sum + window / 2) / window);
            const int entering = i + radius + 1;
            const int leaving = i - radius;
            if (entering < count)
                sum += line[size_t(entering)];
            if (leaving >= 0)
                sum -= line[size_t(leaving)];
        }
    }
}

// qRgb keeps only the low eight bits of each channel, so an unclamped 260 would wrap round to 4.
int clampByte(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

void blurAlpha(QImage &alpha, int radius)
{
    if (radius <= 0)
        return;
    const int perPass = std::max(1, int(std::lround(radius / std::sqrt(3.0))));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(alpha.bits(), alpha.width(), alpha.height(), 1, int(alpha.bytesPerLine()), perPass);
        // Columns are walked by bytesPerLine rather than the width, because QImage pads its scan
        // lines.
        boxPass(alpha.bits(), alpha.height(), alpha.width(), int(alpha.bytesPerLine()), 1, perPass);
    }
}

ShadowLayer::ShadowLayer(QSize size) : FAlpha(size, QImage::Format_Alpha8)
{
    // QImage leaves new pixels uninitialised, and cast takes the maximum with what is already
    // here.
    FAlpha.fill(0);
}

void ShadowLayer::cast(const QPainterPath &outline, qreal height)
{
    const QPointF offset(height * 0.45, height * 0.6);
    const int radius = int(std::lround(1.0 + height * 0.35));
    // The blur spreads at most three times the radius, so this margin holds all of it. For height
    // 20 the offset is (9, 12), the radius 8 and the margin 24 pixels.
    const QRect bounds = outline.boundingRect().translated(offset).toAlignedRect().adjusted(
        -3 * radius, -3 * radius, 3 * radius, 3 * radius);
    QImage mask(bounds.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends the painter before the blur touches the mask's pixels directly.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(offset - QPointF(bounds.topLeft()));
        painter.fillPath(outline, Qt::black);
    }
    blurAlpha(mask, radius);
    // A shadow wholly outside the layer gives an empty rectangle, and the loops do not run.
    const QRect clipped = bounds.intersected(FAlpha.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        uchar *target = FAlpha.scanLine(y);
        const uchar *source = mask.constScanLine(y - bounds.top());
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            target[x] = std::max(target[x], source[x - bounds.left()]);
    }
}

// Call this after the last cast, since a later one would write unfaded alpha into the border
// again.
void ShadowLayer::fadeAtBorder(int width)
{
    for (int y = 0; y < FAlpha.height(); ++y) {
        uchar *row = FAlpha.scanLine(y);
        const int fromTopOrBottom = std::min(y, FAlpha.height() - 1 - y);
        for (int x = 0; x < FAlpha.width(); ++x) {
            const int distance = std::min({x, FAlpha.width() - 1 - x, fromTopOrBottom});
            // The fade is linear: with width 40, alpha 200 at distance 10 becomes 50. A width of 0
            // never gets to the division.
            if (distance < width)
                row[x] = uchar(row[x] * distance / width);
        }
    }
}

// The picture needs 32-bit pixels and must not be larger than the layer, which is read at the same
// coordinates.
void ShadowLayer::applyTo(QImage &picture, qreal strength) const
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const uchar *alpha = FAlpha.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (!alpha[x])
                continue;
            // With strength 0.5, alpha 51 keeps 0.9 of the light, so a channel of 200 becomes 180.
            const double keep = 1.0 - strength * alpha[x] / 255.0;
            const QRgb pixel = row[x];
            row[x] = qRgb(clampByte(qRed(pixel) * keep), clampByte(qGreen(pixel) * keep),
                          clampByte(qBlue(pixel) * keep));
        }
    }
}

void soften(QImage &picture, qreal amount)
{
    // The kernel reads from a copy, as rows above and pixels to the left have already been changed
    // in the picture.
    const QImage source = picture.copy();
    const int w = picture.width();
    const int h = picture.height();
    static constexpr int Kernel[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    for (int y = 0; y < h; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                const auto *line =
                    reinterpret_cast<const QRgb *>(source.constScanLine(std::clamp(y + dy, 0, h - 1)));
                for (int dx = -1; dx <= 1; ++dx) {
                    // Clamped coordinates repeat the border pixels, so the edges do not darken.
                    const QRgb pixel = line[std::clamp(x + dx, 0, w - 1)];
                    const int weight = Kernel[dy + 1][dx + 1];
                    sum[0] += qRed(pixel) * weight;
                    sum[1] += qGreen(pixel) * weight;
                    sum[2] += qBlue(pixel) * weight;
                }
            }
            const QRgb original = row[x];
            const auto mix = [amount](int sharp, int blurred) {
                // The kernel weights add up to 16. A sharp 100 with a sum of 1920 (blurred 120)
                // and amount 0.5 gives 110.
                return clampByte(sharp + (blurred / 16.0 - sharp) * amount);
            };
            row[x] = qRgb(mix(qRed(original), sum[0]), mix(qGreen(original), sum[1]),
                          mix(qBlue(original), sum[2]));
        }
    }
}

void addGrain(QImage &picture, quint32 seed, qreal sigma)
{
    QRandomGenerator random(seed);
    // Box-Muller from the seeded generator, so the picture is the same on every run.
    const auto gaussian = [&random] {
        // generateDouble can return 0, whose logarithm is infinite.
        const double u1 = std::max(random.generateDouble(), 1e-12);
        const double u2 = random.generateDouble();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
    };
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = row[x];
            // Bright pixels show less grain, white none at all.
            const double light = qGray(pixel) / 255.0;
            const double scale = sigma * (1.0 - std::pow(light, 4.0));
            // One luma value is shared by the three channels, and each adds its own smaller one
            // for colour. White pixels draw their numbers too, so a pixel's brightness does not
            // shift the sequence for those after it.
            const double luma = gaussian() * scale;
            row[x] = qRgb(clampByte(qRed(pixel) + luma + gaussian() * scale * 0.3),
                          clampByte(qGreen(pixel) + luma + gaussian() * scale * 0.3),
                          clampByte(qBlue(pixel) + luma + gaussian() * scale * 0.3));
        }
    }
}

} // namespace boardphoto
