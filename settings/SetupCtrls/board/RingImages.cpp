// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "RingImages.h"

#include "DevicePixels.h"
#include "Shading.h"

#include <QPainter>
#include <QTransform>

// Shades a highlight's rings over pixels fetched through a callback, and paints a chosen ring.
// build() shades the idle ring and keeps the callback; the first call of active() or lit() then
// shades both remaining rings and drops it. The getters are const but fill mutable images, so even
// reading changes the object.
TRingImages::TRingImages(QSize size) : FRingDeviceSize(size) {}

void TRingImages::build(const QTransform &toDevice, QSize size, const Colours &colours,
                        const RenderBeneath &beneath)
{
    const qreal ratio = toDevice.m11();
    const QRect area = devicepixels::deviceArea(toDevice, size);
    // At a scale of 1.5, an area of 30 by 20 is fetched as 31 by 21, while FRingDeviceSize stays
    // 30 by 20.
    const QSize extra = devicepixels::isWholeScale(ratio) ? QSize(0, 0) : QSize(1, 1);
    FBeneath = beneath;
    FBeneathArea = QRect(area.topLeft(), area.size() + extra);
    FRatio = ratio;
    FRingDeviceSize = area.size();
    FBuiltColours = colours;
    // Lit and active rings of an earlier build are shaded afresh from these pixels when asked for.
    FActive = QImage();
    FLit = QImage();
    FIdle = Beneath();
    // The ellipse takes last indices, not counts: a width of 30 passes 29, so columns 0 to 29 span
    // it and an extra column stays unshaded.
    ShadeEllipse(FIdle, area.width() - 1, area.height() - 1, false, colours.color, colours.idleStrength);
}

QImage TRingImages::Beneath() const
{
    QImage pixels = FBeneath(FBeneathArea).convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(FRatio);
    return pixels;
}

const QImage &TRingImages::idle() const
{
    return Made(FIdle);
}

const QImage &TRingImages::active() const
{
    ShadeStates();
    return Made(FActive);
}

const QImage &TRingImages::lit() const
{
    ShadeStates();
    return Made(FLit);
}

const QImage &TRingImages::Made(QImage &image) const
{
    if (image.isNull())
        image = QImage(FRingDeviceSize, QImage::Format_RGB32);
    return image;
}

const QImage &TRingImages::current(bool popupActive, bool lit) const
{
    if (popupActive && lit)
        return active();
    // The parameter hides the method of the same name, hence this->.
    if (popupActive || lit)
        return this->lit();
    return idle();
}

void TRingImages::ShadeStates() const
{
    // Empty before the first build and again once both rings are shaded.
    if (!FBeneath)
        return;
    const int xMax = FRingDeviceSize.width() - 1;
    const int yMax = FRingDeviceSize.height() - 1;
    FLit = Beneath();
    FBeneath = nullptr;
    // Copied before either ring is shaded, since shading works in place and both need the bare
    // pixels.
    FActive = FLit.copy();
    ShadeEllipse(FActive, xMax, yMax, true, FBuiltColours.color, FBuiltColours.activeStrength);
    ShadeEllipse(FLit, xMax, yMax, false, FBuiltColours.color, FBuiltColours.litStrength);
}

void drawRing(QPainter &painter, const QImage &ring, QSize controlSize, QSize ringDeviceSize)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QTransform toDevice = painter.deviceTransform();
    if (!qFuzzyCompare(ring.devicePixelRatio(), toDevice.m11()) || toDevice.isRotating()) {
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(controlSize)), ring,
                          QRectF(QPointF(0, 0), QSizeF(ringDeviceSize)));
        return;
    }
    // From here on the painter's coordinates are device pixels from the control's first one,
    // whatever world transform it had (a widget's own paint has none).
    const QRect area = devicepixels::deviceArea(toDevice, controlSize);
    // The inverse cancels the whole device mapping, leaving only the shift to the area's corner.
    painter.setWorldTransform(QTransform::fromTranslate(area.x(), area.y()) * toDevice.inverted() *
                              painter.worldTransform());
    if (ring.width() > area.width() || ring.height() > area.height())
        painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    // The explicit target size keeps the image's device pixel ratio from shrinking it.
    painter.drawImage(QRectF(ring.rect()), ring, QRectF(ring.rect()));
}
