// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DevicePixels.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace devicepixels {

int deviceLength(int logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

QImage scaledToDevicePixels(const QImage &art, qreal ratio)
{
    if (ratio == 1.0 || art.isNull())
        return art;
    const QImage source = art.convertToFormat(QImage::Format_RGB32);
    const int width = deviceLength(source.width(), ratio);
    const int height = deviceLength(source.height(), ratio);
    QImage scaled(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // The source row beneath the centre of device row y.
        const int sourceY = std::min(int((2 * y + 1) * source.height() / (2 * height)), source.height() - 1);
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(sourceY));
        auto *to = reinterpret_cast<QRgb *>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[std::min(int((2 * x + 1) * source.width() / (2 * width)), source.width() - 1)];
    }
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

QRect deviceArea(const QTransform &toDevice, QSize size)
{
    const QPointF start = toDevice.map(QPointF(0, 0));
    const QPointF end = toDevice.map(QPointF(size.width(), size.height()));
    const QPoint first(qRound(start.x()), qRound(start.y()));
    return QRect(first, QPoint(qRound(end.x()) - 1, qRound(end.y()) - 1));
}

bool isWholeScale(qreal ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        return false;
    // From 2^52 up every double is a whole number. Below, truncating a positive ratio gives the
    // whole number under it (with no call into the maths library, as the window's first paint
    // asks this for each ring); the ratio is whole when it lies within rounding of that one or
    // of the next.
    if (ratio >= 4503599627370496.0)
        return true;
    const double below = double(static_cast<long long>(ratio));
    return ratio - below < 1e-9 || below + 1 - ratio < 1e-9;
}

} // namespace devicepixels
