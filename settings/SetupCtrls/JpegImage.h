#pragma once

#include <QByteArray>
#include <QImage>

namespace setupctrls {

// Decodes a JPEG held in memory (baseline or progressive) into a 32-bit image.
// Empty, corrupt, truncated or absurdly large input gives a null image; it never crashes.
QImage decodeJpeg(const QByteArray &data);

// Reads and decodes a JPEG from a file or a Qt resource path (":/...").
QImage loadJpeg(const QString &path);

} // namespace setupctrls
