// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Geometry rules of the supporter's windows, apart from any widget.
namespace setupctrls {

// The smallest rectangle holding all the given ones; an empty list gives an empty rectangle.
QRect controlsBoundingBox(const QList<QRect> &controls);

// The help window grows on large screens: the smaller of width/800 and height/450, never
// below 1.
double helpScaleFactor(QSize screen);

// A client size multiplied by the factor, each side rounded to the nearest whole pixel with
// halves going to the even neighbour.
QSize scaledClientSize(QSize client, double factor);

} // namespace setupctrls
