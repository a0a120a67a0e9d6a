// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <QtGlobal>

// The files a guide brings: its form and the pictures the form names. Only regular files are
// read, opened without waiting, so a FIFO, a device or a folder named in a file's place is told
// at once instead of blocking the program or feeding it without end.
namespace guide {

// Reads the regular file PATH whole into CONTENTS. Answers why it cannot, or empty: it does not
// open, is no regular file, or is larger than MAX_BYTES.
QString readRegularFile(const QString &path, qint64 maxBytes, QByteArray *contents);

// Decodes the picture at PATH (a file, or a resource compiled into the program when it starts
// with a colon) as the form reader will show it. Answers why it cannot be shown, or empty: it
// is missing, no regular file, no picture, or larger than the program decodes a picture to.
QString pictureProblem(const QString &path);

} // namespace guide
