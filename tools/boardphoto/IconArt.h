// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

// The programs' icons as tables of filled shapes on a 32 x 32 grid, so the small bitmap and
// the scalable drawing come from one description.
namespace boardphoto {

struct IconShape
{
    enum Kind
    {
        Rect,
        RoundedRect,
        Ellipse,
        Ring,
        Polygon
    };
    Kind kind;
    // Rect, RoundedRect, Ellipse, Ring: the top-left and bottom-right corners of the box.
    // Polygon: the corners.
    std::vector<QPointF> points;
    QColor fill;
    qreal radius = 0;    // RoundedRect: corner radius
    qreal thickness = 0; // Ring: width of the ring
};

struct IconArt
{
    QString title;
    std::vector<IconShape> shapes;
};

// The sixteen colours of the classic display palette; the small icon uses only these.
const std::vector<QRgb> &sixteenColours();

IconArt settingsIcon(); // a green board with a tinted ring round a jumper
IconArt sampleIcon();   // a port window: eight levels and the high, input, low buttons

// The 32 x 32 bitmap, drawn without smoothing in the sixteen colours, transparent around.
QImage renderIcon(const IconArt &art);
// The same drawing as SVG, scalable to any size.
QByteArray iconSvg(const IconArt &art);
// The bitmap (an indexed image such as renderIcon's) as XPM source text, an array named
// `name` that a program compiles in and reads without any image-format look-up; a transparent
// colour is written as "None".
QByteArray iconXpm(const QImage &icon, const QByteArray &name);

} // namespace boardphoto
