// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QtGlobal>

class QTransform;

// Controls on scaled displays. Stored layouts are in device-independent pixels; a display
// scaled by 1.25 puts a control's edges between device pixels, and the platform gives the
// control the device pixels from its rounded left edge to its rounded right edge (the same for
// top and bottom). Controls that draw their pictures at device resolution draw into exactly
// those pixels.
namespace devicepixels {

// The size in device pixels of `logical` pixels at `ratio`, rounded to whole pixels.
int deviceLength(int logical, qreal ratio);

// Pixel art (the sample's level pictures): the picture at `ratio`, each device pixel taking the
// colour of the picture's pixel beneath its centre (nearest neighbour), so that the colours stay
// the picture's own, with no blended ones, and the picture fills exactly the device pixels of
// its place. It carries `ratio` as its device pixel ratio, so that a painter of that ratio
// draws it one to one. At ratio 1 the picture itself.
QImage scaledToDevicePixels(const QImage &art, qreal ratio);

// The device pixels of a control of the given size whose painter maps its coordinates to the
// device by toDevice (a translation and a scale).
QRect deviceArea(const QTransform &toDevice, QSize size);

// Whether a scale maps every whole device-independent pixel onto whole device pixels, so that
// a control covers the same number of device pixels wherever it stands.
bool isWholeScale(qreal ratio);

} // namespace devicepixels
