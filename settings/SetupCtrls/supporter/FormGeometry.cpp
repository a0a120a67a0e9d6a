// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "FormGeometry.h"

#include <algorithm>
#include <cmath>

namespace setupctrls {

// Computes window sizes by plain arithmetic on Qt rectangles and sizes, with no state kept between
// calls.
QRect controlsBoundingBox(const QList<QRect> &controls)
{
    if (controls.isEmpty())
        return {};
    int left = controls.first().left();
    int top = controls.first().top();
    // Edges are kept as left + width because QRect::right() is one less: x 10 and width 5 give 15
    // here, 14 there.
    int right = left + controls.first().width();
    int bottom = top + controls.first().height();
    for (const QRect &control : controls) {
        left = std::min(left, control.left());
        top = std::min(top, control.top());
        right = std::max(right, control.left() + control.width());
        bottom = std::max(bottom, control.top() + control.height());
    }
    return QRect(left, top, right - left, bottom - top);
}

double helpScaleFactor(QSize screen)
{
    // A 1280 x 1024 screen gives min(1.6, 2.28) = 1.6; a 640 x 480 one gives 0.8, which the next
    // line lifts to 1.
    const double factor = std::min(screen.width() / 800.0, screen.height() / 450.0);
    return std::max(factor, 1.0);
}

QSize scaledClientSize(QSize client, double factor)
{
    // std::nearbyint rounds in the default mode, to nearest with ties to even.
    return QSize(int(std::nearbyint(client.width() * factor)), int(std::nearbyint(client.height() * factor)));
}

} // namespace setupctrls
