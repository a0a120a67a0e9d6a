// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QList>
#include <QObject>

// An image list: pictures of one size kept with a window, copied out by index.
class TImageList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Width READ Width)
    Q_PROPERTY(int Height READ Height)

public:
    TImageList(int width, int height, QObject *owner = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Adds a picture of the list's size; answers its index.
    int Add(const QImage &image);

    // The bitmap takes the list's image size and receives image `index` drawn at its
    // top-left corner. For an index outside the list nothing is drawn: the bitmap stays black.
    void GetBitmap(int index, QImage &bitmap) const;

private:
    int FWidth;
    int FHeight;
    QList<QImage> FImages;
};
