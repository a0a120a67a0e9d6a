/*
 * Rounds a control's scaled edges to whole device pixels, and tells whether a scale is a whole
 * number.
 */
#include "DeviceArea.h"

#include <QTransform>

#include <cmath>

namespace setupctrls {

QRect deviceArea(const QTransform &toDevice, QSize size)
{
    const QPointF start = toDevice.map(QPointF(0, 0));
    const QPointF end = toDevice.map(QPointF(size.width(), size.height()));
    const QPoint first(qRound(start.x()), qRound(start.y()));
    // QRect includes its second corner, hence the -1: at scale 1.25, edges at 1 and 11 map to 1.25
    // and 13.75, giving pixels 1 to 13.
    return QRect(first, QPoint(qRound(end.x()) - 1, qRound(end.y()) - 1));
}

bool isWholeScale(qreal ratio)
{
    return ratio > 0 && std::fabs(ratio - std::round(ratio)) < 1e-9;
}

} // namespace setupctrls
