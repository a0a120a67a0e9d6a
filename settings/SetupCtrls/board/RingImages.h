// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "HighlightKinds.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;
class QTransform;

// The three ring images of a board highlight (idle, lit, active), shaded over what lies beneath
// the highlight at the display's device pixels. Only the idle ring is shaded when the images are
// built; the lit and active rings are shaded in the colours of the build when they are first
// asked for, from the pixels beneath asked for again then (what lies beneath a ring stays as it
// is until the next build), so no copy of them waits in memory. No image takes memory before it
// is built or asked for: a highlight that is never painted, or never lit, keeps none of its own.
class TRingImages
{
public:
    // The kind's colour and the ring strengths of its three states.
    struct Colours
    {
        TColor color = 0;
        float idleStrength = 0;
        float activeStrength = 0;
        float litStrength = 0;
    };
    // What lies beneath the highlight in the given device area (device pixels of the window's
    // paint), one image pixel per device pixel. Asked at the build and once more for the lit and
    // active rings; it must give the same pixels both times, and is kept until then.
    using RenderBeneath = std::function<QImage(const QRect &deviceArea)>;

    // Images of `size`, unshaded and unfilled, until the first build.
    explicit TRingImages(QSize size);

    // Builds the images for a control of `size` (device-independent pixels) that the window's
    // paint maps to the device by `toDevice`. The ellipse spans the device pixels the control
    // covers; at a fractional scale the images carry one more column and row of what lies
    // beneath, which a paint at another place may need.
    void build(const QTransform &toDevice, QSize size, const Colours &colours, const RenderBeneath &beneath);

    const QImage &idle() const;
    const QImage &active() const;
    const QImage &lit() const;
    // The image for the highlight's state: active when its window is active and it is lit,
    // lit when either, else idle.
    const QImage &current(bool popupActive, bool lit) const;
    // The device pixels the ring spans in the images.
    QSize ringDeviceSize() const { return FRingDeviceSize; }
    // Whether the lit and active rings still wait to be shaded.
    bool statesPending() const { return bool(FBeneath); }

private:
    void ShadeStates() const;
    // What lies beneath the ring, in 32-bit pixels with the build's device pixel ratio.
    QImage Beneath() const;
    // The image itself, or an unshaded, unfilled one of the ring's size where none was built.
    const QImage &Made(QImage &image) const;

    mutable QImage FIdle;
    mutable QImage FActive;
    mutable QImage FLit;
    // Kept from the last build until the lit and active rings are shaded: how to get what lies
    // beneath, and where.
    mutable RenderBeneath FBeneath;
    QRect FBeneathArea;
    qreal FRatio = 1;
    Colours FBuiltColours;
    QSize FRingDeviceSize;
};

// Draws `ring` over a control of `controlSize` with `painter`: one image pixel per device pixel
// from the first device pixel the control covers, clipped to the control, when the image was
// built for the painter's scale; otherwise the ring's `ringDeviceSize` pixels stretched over the
// control (a window moved to another screen, a copy into another device). Every pixel drawn
// replaces what was there.
void drawRing(QPainter &painter, const QImage &ring, QSize controlSize, QSize ringDeviceSize);
