// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPainterPath>

// The camera's part of the photograph: soft shadows, lens softness and sensor grain.
namespace boardphoto {

// Blurs an 8-bit alpha image in place: three box passes, close to a Gaussian of this radius.
void blurAlpha(QImage &alpha, int radius);

// Collects the shadows of the parts as one alpha layer. Where two shadows overlap the darker
// one wins, as with real light: shadows do not add up.
class ShadowLayer
{
public:
    explicit ShadowLayer(QSize size);
    // The part's outline, cast by a part of this height (pixels) with the light from the top
    // left: the shadow falls to the bottom right, softer the higher the part.
    void cast(const QPainterPath &outline, qreal height);
    // Lets the shadows fade out towards the picture's border, so the picture's edge does not
    // show where it lies on a white window.
    void fadeAtBorder(int width);
    // Darkens the picture under the shadows; strength is the darkening under a full shadow.
    void applyTo(QImage &picture, qreal strength) const;

private:
    QImage FAlpha;
};

// Smooths the drawing a little, as a real lens would (a 3 x 3 kernel mixed in by this amount).
void soften(QImage &picture, qreal amount);

// Adds sensor noise, the same for the same seed: mostly brightness, a little colour. White stays
// white (a clipped highlight has no grain), so the background meets a white window seamlessly.
void addGrain(QImage &picture, quint32 seed, qreal sigma);

} // namespace boardphoto
