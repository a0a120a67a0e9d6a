// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// Drawing of the parts seen from above, lit from the top left. Each function draws one part
// whose body fills the given rectangle; leads and pads around it are drawn by the same call.
namespace boardphoto {

namespace palette {
inline const QColor Mask(30, 104, 58); // green solder mask over bare laminate
inline const QColor MaskOverCopper(52, 136, 68);
inline const QColor Silkscreen(236, 238, 228);
inline const QColor Tin(198, 200, 198);
inline const QColor Gold(214, 176, 84);
inline const QColor Plastic(30, 30, 33);
inline const QColor ChipBody(44, 44, 48);
inline const QColor Marking(150, 150, 146);
} // namespace palette

// A gradient that makes a flat top face look lit from the top left.
QLinearGradient litFace(const QRectF &face, const QColor &base, int lighter = 118, int darker = 125);
// A rim: light on the top and left edges, dark on the bottom and right ones.
void drawRim(QPainter &painter, const QRectF &face, qreal radius, qreal alpha = 0.6);

void drawTinnedPad(QPainter &painter, QPointF centre, qreal radius);
void drawSmdPad(QPainter &painter, const QRectF &pad);

// A male pin strip: black plastic with square gilt posts, columns x rows pins at this pitch.
void drawPinStrip(QPainter &painter, const QRectF &body, int columns, int rows, qreal pitch);
// A jumper shunt over two pins.
void drawShunt(QPainter &painter, const QRectF &shunt);

void drawUsbTypeBSocket(QPainter &painter, const QRectF &shell);
void drawDcJack(QPainter &painter, const QRectF &body);
// A right-angle LED pointing left: lens and body in the rectangle, leads going right to pads.
void drawRightAngleLed(QPainter &painter, const QRectF &body, const QPointF (&pads)[2]);

// A quad flat package with its leads around the body.
void drawQuadFlatChip(QPainter &painter, const QRectF &body, int leadsPerSide, const QString &marking);
// A small-outline package standing upright, leads on its left and right sides.
void drawSmallOutlineChip(QPainter &painter, const QRectF &body, int leadsPerSide, const QString &marking);
// The leads' outer ends of the same packages, where traces join them.
QPointF quadFlatLead(const QRectF &body, int leadsPerSide, int side,
                     int index); // side: 0 left, 1 top, 2 right, 3 bottom
QPointF smallOutlineLead(const QRectF &body, int leadsPerSide, bool rightSide, int index);

void drawCrystal(QPainter &painter, const QRectF &can);
void drawElectrolytic(QPainter &painter, QPointF centre, qreal radius);
void drawRegulator(QPainter &painter, const QRectF &body);
void drawDiode(QPainter &painter, const QRectF &body);
// 0603 chip parts; vertical turns them a quarter.
void drawChipResistor(QPainter &painter, QPointF centre, bool vertical);
void drawChipCapacitor(QPainter &painter, QPointF centre, bool vertical);
// A four-resistor array, standing upright.
void drawResistorArray(QPainter &painter, const QRectF &body);

// The outlines that cast shadows, for the same parts.
QPainterPath roundedOutline(const QRectF &rect, qreal radius);
QPainterPath circleOutline(QPointF centre, qreal radius);

} // namespace boardphoto
