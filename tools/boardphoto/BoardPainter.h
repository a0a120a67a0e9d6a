// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPointF>
#include <QPolygonF>

// The board photograph: the laminate with its copper and silkscreen, the parts on it, their
// shadows and the camera's softness and grain.
namespace boardphoto {

QImage paintBoardPhotograph();

// Trace routing in the board's 45-degree style.
// From `from` horizontally to turnX, then diagonally until level with `to`, then horizontally
// into `to`. When the diagonal would overshoot, the rest of the height is taken vertically
// first.
QPolygonF routeAcross(QPointF from, QPointF to, qreal turnX);
// From `from` vertically, then diagonally straight into `to`.
QPolygonF routeDown(QPointF from, QPointF to);

} // namespace boardphoto
