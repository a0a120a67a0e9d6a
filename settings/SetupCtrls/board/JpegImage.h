// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>

namespace setupctrls {

// Decodes a JPEG held in memory (baseline or progressive) into a 32-bit image.
// Empty, corrupt, truncated or absurdly large input gives a null image; it never crashes.
// Corrupt means anything the decoder warns about as corrupt or missing data, and a progressive
// picture whose scans stop before every coefficient is whole. Absurd means more than 16
// megapixels or more than 32 scans.
QImage decodeJpeg(const QByteArray &data);

// Reads and decodes a JPEG from a file or a Qt resource path (":/...").
QImage loadJpeg(const QString &path);

} // namespace setupctrls
