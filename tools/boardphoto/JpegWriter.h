// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>

// Progressive JPEG encoding with libjpeg.
namespace boardphoto {

QByteArray encodeProgressiveJpeg(const QImage &picture, int quality);

struct SizedJpeg
{
    QByteArray data;
    int quality = 0;
};

// The progressive JPEG whose size comes closest to targetBytes, searching the quality.
SizedJpeg encodeNearSize(const QImage &picture, int targetBytes);

} // namespace boardphoto
