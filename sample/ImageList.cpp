// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "ImageList.h"

#include <stdexcept>

TImageList::TImageList(int width, int height, QObject *owner) : QObject(owner), FWidth(width), FHeight(height)
{
}

int TImageList::Add(const QImage &image)
{
    if (image.size() != QSize(FWidth, FHeight))
        throw std::invalid_argument("Invalid image size");
    FImages.append(image.convertToFormat(QImage::Format_RGB32));
    return Count() - 1;
}

void TImageList::GetBitmap(int index, QImage &bitmap) const
{
    if (index < 0 || index >= Count()) {
        bitmap = QImage(FWidth, FHeight, QImage::Format_RGB32);
        bitmap.fill(Qt::black);
        return;
    }
    // Every image has the list's size and format, so drawing it at the top-left corner of a
    // bitmap of that size is a plain copy of its pixels.
    bitmap = FImages.at(index).copy();
}
