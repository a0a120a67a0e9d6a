#pragma once

#include <QImage>

// Pixel art on scaled displays. A picture drawn pixel for pixel (the level pictures) is shown
// on a display scaled by `ratio` at its device size, each device pixel taking the colour of
// the picture's pixel beneath its centre: the colours stay the picture's own, with no blended
// ones, and the picture fills exactly the device pixels of its place.
namespace devicepixels {

// The size in device pixels of `logical` pixels at `ratio`, rounded to whole pixels.
int deviceLength(int logical, qreal ratio);

// The picture at `ratio` (nearest neighbour), carrying `ratio` as its device pixel ratio, so
// that a painter of that ratio draws it one to one. At ratio 1 the picture itself.
QImage scaledToDevicePixels(const QImage &art, qreal ratio);

} // namespace devicepixels
