#pragma once

#include <QRect>
#include <QSize>
#include <QtGlobal>

class QTransform;

// Where a control lies in device pixels on a scaled display. Stored layouts are in
// device-independent pixels; a display scaled by 1.25 puts a control's edges between device
// pixels, and the platform gives the control the device pixels from its rounded left edge to
// its rounded right edge (the same for top and bottom). Controls that draw their pictures
// at device resolution draw into exactly those pixels.
namespace setupctrls {

// The device pixels of a control of the given size whose painter maps its coordinates to the
// device by toDevice (a translation and a scale).
QRect deviceArea(const QTransform &toDevice, QSize size);

// Whether a scale maps every whole device-independent pixel onto whole device pixels, so that
// a control covers the same number of device pixels wherever it stands.
bool isWholeScale(qreal ratio);

} // namespace setupctrls
