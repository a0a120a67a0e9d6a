// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PartPainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace boardphoto {
namespace {

// Paints circuit board parts as seen from above, building them up from gradients, thin lines and
// translucent highlights. litFace and drawRim set the light at the top left, and the part
// functions share them along with the small helpers for pads, leads, chip bodies and markings.
// Drawing goes from the board upwards: pads and leads come first, the body covers their inner
// ends, and dimple, marking or rim follow. Pen, brush and font stay changed on the painter after a
// call, apart from what drawSmallOutlineChip encloses in save and restore, so code that draws next
// must set its own. quadFlatLead and smallOutlineLead give lead positions without painting.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// Small laser-etched text on a chip, readable only at a glance, as in a photograph.
void drawMarking(QPainter &painter, const QRectF &area, const QString &text, int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    // A size in pixels keeps the text in proportion to the parts, whatever resolution the paint
    // device reports.
    font.setPixelSize(pixelSize);
    font.setStretch(QFont::Condensed);
    painter.setFont(font);
    painter.setPen(palette::Marking);
    painter.drawText(area, Qt::AlignCenter, text);
}

// A tinned lead: a metal strip with a bright ridge along its length.
void drawLead(QPainter &painter, const QRectF &lead)
{
    // The gradient runs across the short side, so that the ridge lies along the lead: top to
    // bottom for a lead wider than it is tall, left to right otherwise, including a square one.
    QLinearGradient shine(lead.topLeft(), lead.width() > lead.height() ? lead.bottomLeft() : lead.topRight());
    shine.setColorAt(0.0, QColor(150, 152, 152));
    shine.setColorAt(0.45, QColor(232, 234, 232));
    shine.setColorAt(1.0, QColor(120, 122, 124));
    painter.fillRect(lead, shine);
}

// Covers whatever lies under the body, so leads and pads go before this call, and the dimple and
// marking after it.
void drawChipBody(QPainter &painter, const QRectF &body, qreal radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFace(body, palette::ChipBody, 125, 130));
    painter.drawRoundedRect(body, radius, radius);
    drawRim(painter, body, radius, 0.35);
}

// The pin-1 dimple of a moulded package.
void drawDimple(QPainter &painter, QPointF centre, qreal radius)
{
    // The lighter centre is moved towards the lower right, opposite to the highlight of a raised
    // pad such as in drawTinnedPad. With light from the top left this reads as a hollow.
    QRadialGradient dimple(centre + QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    dimple.setColorAt(0.0, QColor(62, 62, 66));
    dimple.setColorAt(1.0, QColor(26, 26, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dimple);
    painter.drawEllipse(centre, radius, radius);
}

// Draws a two-ended part of 10 by 5 pixels around its centre, or 5 by 10 when vertical. The pad is
// a single rectangle one pixel larger on every side, so it shows as a tin border of 12 by 7 round
// a horizontal part.
void drawChipPart(QPainter &painter, QPointF centre, bool vertical, const QColor &bodyColour)
{
    const QSizeF size = vertical ? QSizeF(5, 10) : QSizeF(10, 5);
    const QRectF part(centre - QPointF(size.width() / 2, size.height() / 2), size);
    drawSmdPad(painter, part.adjusted(-1, -1, 1, 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFace(part, bodyColour));
    painter.drawRect(part);
    // Length of a metal end cap. Two of them on a 10 pixel part leave 5.6 pixels of the body
    // colour between them.
    const qreal cap = 2.2;
    const QRectF first = vertical ? QRectF(part.left(), part.top(), part.width(), cap)
                                  : QRectF(part.left(), part.top(), cap, part.height());
    const QRectF last = vertical ? QRectF(part.left(), part.bottom() - cap, part.width(), cap)
                                 : QRectF(part.right() - cap, part.top(), cap, part.height());
    painter.setBrush(litFace(first, palette::Tin, 115, 125));
    painter.drawRect(first);
    painter.setBrush(litFace(last, palette::Tin, 115, 125));
    painter.drawRect(last);
}

} // namespace

// The two factors are percentages as QColor takes them: 100 changes nothing, and a higher number
// makes the top-left corner lighter or the bottom-right corner darker. The plain base colour sits
// slightly past the middle. The gradient is laid out in the coordinates of this face, so it does
// not fit a rectangle elsewhere.
QLinearGradient litFace(const QRectF &face, const QColor &base, int lighter, int darker)
{
    QLinearGradient gradient(face.topLeft(), face.bottomRight());
    gradient.setColorAt(0.0, base.lighter(lighter));
    gradient.setColorAt(0.55, base);
    gradient.setColorAt(1.0, base.darker(darker));
    return gradient;
}

// Outlines a face with a line that is white at the top left and black at the bottom right. It lies
// over the face, so it is called after the fill. The alpha runs from 0 to 1 and is the strength at
// the two corners.
void drawRim(QPainter &painter, const QRectF &face, qreal radius, qreal alpha)
{
    // A pen of width 1 reaches half a pixel to both sides of its path. Moving the path in by 0.5
    // keeps the line within the face, so the part does not grow.
    const QRectF edge = face.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient rim(edge.topLeft(), edge.bottomRight());
    rim.setColorAt(0.0, withAlpha(Qt::white, alpha));
    // Near the middle of the diagonal the line fades to 15 percent of its strength, so the change
    // from white to black leaves no hard step. With alpha 0.45 that is about 0.07.
    rim.setColorAt(0.45, withAlpha(Qt::white, alpha * 0.15));
    rim.setColorAt(0.55, withAlpha(Qt::black, alpha * 0.15));
    rim.setColorAt(1.0, withAlpha(Qt::black, alpha));
    painter.setPen(QPen(QBrush(rim), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(edge, radius, radius);
}

void drawTinnedPad(QPainter &painter, QPointF centre, qreal radius)
{
    // The highlight is moved up and left by 0.35 of the radius. For radius 10 the gradient reaches
    // 14 from there, while the far edge of the pad is about 14.9 away, so the darkest tone is
    // reached just inside the lower right edge.
    QRadialGradient tin(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    tin.setColorAt(0.0, QColor(238, 240, 238));
    tin.setColorAt(0.6, palette::Tin);
    tin.setColorAt(1.0, QColor(128, 130, 130));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tin);
    painter.drawEllipse(centre, radius, radius);
}

// Callers pass a rectangle that extends past the part or lead and draw that on top, so that a
// margin of tin remains visible.
void drawSmdPad(QPainter &painter, const QRectF &pad)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFace(pad, palette::Tin, 112, 130));
    painter.drawRect(pad);
}

// The grid of cells is centred in the body, and the spare space is split evenly: with a body 100
// wide and 4 columns at pitch 24, there are 2 pixels at either side. The body should be at least
// columns times pitch wide and rows times pitch high, or the outer cells stick out of it.
void drawPinStrip(QPainter &painter, const QRectF &body, int columns, int rows, qreal pitch)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFace(body, palette::Plastic, 150, 120));
    painter.drawRect(body);
    // Each pin sits in its own moulded cell; the cells show as faint grooves and chamfers.
    const QPointF origin =
        body.topLeft() + QPointF((body.width() - columns * pitch) / 2, (body.height() - rows * pitch) / 2);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRectF cell(origin + QPointF(column * pitch, row * pitch), QSizeF(pitch, pitch));
            painter.setPen(QPen(QColor(12, 12, 14), 0.8));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(cell.adjusted(0.6, 0.6, -0.6, -0.6), 2.0, 2.0);
            // Light lines just inside the top and left of the dark groove act as the lit chamfer.
            // They start and stop short of the cell's corners, which are rounded.
            painter.setPen(QPen(QColor(78, 78, 84, 160), 0.7));
            painter.drawLine(cell.topLeft() + QPointF(2.2, 1.3), cell.topRight() + QPointF(-2.2, 1.3));
            painter.drawLine(cell.topLeft() + QPointF(1.3, 2.2), cell.bottomLeft() + QPointF(1.3, -2.2));
            // The post scales with the pitch: at pitch 20 it is a square with sides of 5.4, and
            // the bright patch in its top-left corner has sides of 2.43.
            const qreal post = pitch * 0.27;
            const QRectF square(cell.center() - QPointF(post / 2, post / 2), QSizeF(post, post));
            painter.setPen(Qt::NoPen);
            painter.setBrush(litFace(square, palette::Gold, 140, 150));
            painter.drawRect(square);
            painter.setBrush(QColor(255, 246, 210, 200));
            painter.drawRect(QRectF(square.topLeft(), QSizeF(post * 0.45, post * 0.45)));
        }
    }
    // Comes after the cells, because their grooves can run close to the edge of the body and would
    // otherwise cover the rim.
    drawRim(painter, body, 0.5, 0.45);
}

void drawShunt(QPainter &painter, const QRectF &shunt)
{
    painter.setPen(Qt::NoPen);
    // This gradient runs straight down and shows as the sloping sides, in the 2.5 pixel border
    // that the top face leaves free.
    QLinearGradient body(shunt.topLeft(), shunt.bottomLeft());
    body.setColorAt(0.0, QColor(70, 70, 76));
    body.setColorAt(0.25, QColor(36, 36, 40));
    body.setColorAt(1.0, QColor(14, 14, 16));
    painter.setBrush(body);
    painter.drawRoundedRect(shunt, 2.5, 2.5);
    // The top face with its grip ridge and the glossy reflection of the plastic.
    const QRectF top = shunt.adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setBrush(litFace(top, QColor(34, 34, 38), 150, 120));
    painter.drawRoundedRect(top, 1.5, 1.5);
    painter.setPen(QPen(QColor(90, 90, 98, 170), 1.0));
    // The grip lines lie 4 pixels left and right of the centre. Together with the inset of 2.5 on
    // both sides, the shunt has to be more than 13 wide for them to fall within the top face.
    const qreal ridge = top.center().x();
    painter.drawLine(QPointF(ridge - 4, top.top() + 2), QPointF(ridge - 4, top.bottom() - 2));
    painter.drawLine(QPointF(ridge + 4, top.top() + 2), QPointF(ridge + 4, top.bottom() - 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 55));
    painter.drawRoundedRect(QRectF(top.left() + 1, top.top() + 1, top.width() * 0.55, 2.0), 1.0, 1.0);
    drawRim(painter, shunt, 2.5, 0.5);
}

// The front of the socket is on the left, where the lip is drawn, and the rear seam is near the
// right edge. The offsets are fixed pixels: the panel takes 34 off the width and 22 off the
// height, so the shell must be larger than that.
void drawUsbTypeBSocket(QPainter &painter, const QRectF &shell)
{
    // Solder legs of the shell, left and right of the body.
    for (qreal x : {shell.left() + shell.width() * 0.48, shell.left() + shell.width() * 0.64}) {
        // The legs overlap the shell by one pixel, at the top and at the bottom. They are drawn
        // before it, so the shell hides that pixel and no gap shows.
        drawLead(painter, QRectF(x, shell.top() - 5, 7, 6));
        drawLead(painter, QRectF(x, shell.bottom() - 1, 7, 6));
    }
    // The shell is bent sheet metal: its top is flat but rounds off at the long edges.
    QLinearGradient metal(shell.topLeft(), shell.bottomLeft());
    // The brightest stop is at 0.20 rather than in the middle, which puts the light above the
    // socket, and the steep drop at both ends makes the long edges look bent.
    metal.setColorAt(0.00, QColor(112, 116, 122));
    metal.setColorAt(0.07, QColor(176, 180, 186));
    metal.setColorAt(0.20, QColor(222, 225, 228));
    metal.setColorAt(0.50, QColor(196, 199, 203));
    metal.setColorAt(0.82, QColor(168, 171, 176));
    metal.setColorAt(0.94, QColor(130, 134, 140));
    metal.setColorAt(1.00, QColor(92, 95, 100));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawRoundedRect(shell, 3, 3);
    // Brushed texture along the stamping direction.
    for (int i = 0; i < 22; ++i) {
        // The fraction of i * 0.618 runs 0, 0.618, 0.236, 0.854 and so on. This scatters the lines
        // over the height without visible order, yet gives the same picture on every run. The 4
        // pixels at top and bottom stay free.
        const qreal y = shell.top() + 4 + (shell.height() - 8) * std::fmod(i * 0.618, 1.0);
        // The alpha cycles through 18, 26 and 34, so neighbouring strokes differ in strength.
        painter.setPen(QPen(QColor(255, 255, 255, 18 + (i % 3) * 8), 0.7));
        painter.drawLine(QPointF(shell.left() + 6, y), QPointF(shell.right() - 6, y));
    }
    // The folded front lip and the rear seam.
    painter.setPen(Qt::NoPen);
    QLinearGradient lip(shell.topLeft(), shell.topLeft() + QPointF(7, 0));
    lip.setColorAt(0.0, QColor(120, 124, 130));
    lip.setColorAt(0.6, QColor(230, 232, 235));
    lip.setColorAt(1.0, QColor(150, 154, 160));
    painter.setBrush(lip);
    painter.drawRoundedRect(QRectF(shell.left(), shell.top() + 1, 7, shell.height() - 2), 2, 2);
    painter.setPen(QPen(QColor(70, 72, 78, 170), 1.0));
    painter.drawLine(QPointF(shell.right() - 9, shell.top() + 3),
                     QPointF(shell.right() - 9, shell.bottom() - 3));
    // Embossed stiffening panel: lit edge on the top left, dark edge on the bottom right.
    const QRectF panel(shell.left() + 16, shell.top() + 11, shell.width() - 34, shell.height() - 22);
    // The panel begins 16 pixels from the front, clear of the dimples, which end at 13.8, and
    // stops 18 pixels before the rear, clear of the seam at 9.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(250, 250, 252, 200), 1.2));
    painter.drawRoundedRect(panel.translated(-0.8, -0.8), 4, 4);
    painter.setPen(QPen(QColor(60, 62, 68, 170), 1.2));
    painter.drawRoundedRect(panel.translated(0.8, 0.8), 4, 4);
    // Two retaining dimples near the front.
    for (qreal y : {shell.top() + shell.height() * 0.3, shell.top() + shell.height() * 0.7}) {
        const QPointF centre(shell.left() + 11, y);
        // Brightest towards the lower right, as on the chip dimple, so that it looks pressed in.
        QRadialGradient dimple(centre + QPointF(1.2, 1.2), 3.5);
        dimple.setColorAt(0.0, QColor(240, 242, 244));
        dimple.setColorAt(0.7, QColor(150, 154, 160));
        dimple.setColorAt(1.0, QColor(100, 104, 110));
        painter.setPen(Qt::NoPen);
        painter.setBrush(dimple);
        painter.drawEllipse(centre, 2.8, 2.8);
    }
    drawRim(painter, shell, 3, 0.55);
}

// The plug side is on the left. The nose takes 26 percent of the width and is 5 pixels lower than
// the housing at the top and 5 higher at the bottom, so the body must be taller than 10.
void drawDcJack(QPainter &painter, const QRectF &body)
{
    painter.setPen(Qt::NoPen);
    // The barrel's nose at the front is round, the housing behind it square.
    const QRectF nose(body.left(), body.top() + 5, body.width() * 0.26, body.height() - 10);
    QLinearGradient round(nose.topLeft(), nose.bottomLeft());
    round.setColorAt(0.0, QColor(18, 18, 20));
    round.setColorAt(0.3, QColor(78, 78, 84));
    round.setColorAt(0.45, QColor(46, 46, 50));
    round.setColorAt(1.0, QColor(12, 12, 14));
    painter.setBrush(round);
    painter.drawRoundedRect(nose, 3, 3);
    // Starts 2 pixels inside the nose to cover its rounded right corners. The width gets the same
    // 2 back, so the right edge stays at that of the body: for a body from 0 to 100 the nose ends
    // at 26 and the housing runs from 24 to 100.
    const QRectF housing(nose.right() - 2, body.top(), body.right() - nose.right() + 2, body.height());
    painter.setBrush(litFace(housing, palette::Plastic, 160, 125));
    painter.drawRoundedRect(housing, 2.5, 2.5);
    // Moulded top: a raised deck and the ribs that stiffen it.
    const QRectF deck = housing.adjusted(6, 6, -8, -6);
    painter.setBrush(litFace(deck, QColor(38, 38, 42), 135, 125));
    painter.drawRoundedRect(deck, 2, 2);
    drawRim(painter, deck, 2, 0.35);
    painter.setPen(QPen(QColor(16, 16, 18), 1.4));
    // Three ribs divide the deck into quarters; at a height of 40 they lie 10, 20 and 30 below its
    // top.
    for (int i = 1; i <= 3; ++i) {
        const qreal y = deck.top() + deck.height() * i / 4.0;
        painter.drawLine(QPointF(deck.left() + 4, y), QPointF(deck.right() - 4, y));
    }
    painter.setPen(QPen(QColor(90, 90, 96, 120), 0.8));
    for (int i = 1; i <= 3; ++i) {
        // The light line lies 1.2 above the dark one and gives the rib a lit upper edge.
        const qreal y = deck.top() + deck.height() * i / 4.0 - 1.2;
        painter.drawLine(QPointF(deck.left() + 4, y), QPointF(deck.right() - 4, y));
    }
    drawRim(painter, housing, 2.5, 0.45);
    drawRim(painter, nose, 3, 0.35);
}

// The lens points left and the flange closes it on the right. The pads are passed as a reference
// to an array of exactly two points, so the compiler rejects any other count. They are expected to
// the right of the flange, where the leads start.
void drawRightAngleLed(QPainter &painter, const QRectF &body, const QPointF (&pads)[2])
{
    const QRectF flange(body.right() - 6, body.top() - 1.5, 6, body.height() + 3);
    // Leads: bent down behind the flange into their pads.
    for (const QPointF &pad : pads) {
        // Every lead is drawn twice: a wide dark line slightly lower, then a narrow light one
        // slightly higher, so the dark one remains as the shaded underside. Both start at the
        // pad's own height and thus run level.
        painter.setPen(QPen(QColor(96, 98, 100), 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(flange.right(), pad.y() + 0.6), pad + QPointF(0, 0.6));
        painter.setPen(QPen(QColor(214, 216, 216), 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(flange.right(), pad.y() - 0.3), pad + QPointF(0, -0.3));
    }
    // The lens: a red epoxy cylinder with a domed tip.
    const qreal dome = body.height() / 2;
    QPainterPath lens;
    lens.moveTo(body.right() - 6, body.top());
    lens.lineTo(body.left() + dome, body.top());
    // The arc starts at the top, at 90 degrees, and sweeps 180 degrees counter-clockwise through
    // the left side to the bottom. Its diameter is the body height, so it meets both straight
    // edges without a corner. The body must be wider than half its height plus the 6 pixels of the
    // flange.
    lens.arcTo(QRectF(body.left(), body.top(), 2 * dome, body.height()), 90, 180);
    lens.lineTo(body.right() - 6, body.bottom());
    lens.closeSubpath();
    QLinearGradient epoxy(body.topLeft(), body.bottomLeft());
    epoxy.setColorAt(0.0, QColor(120, 10, 14));
    epoxy.setColorAt(0.28, QColor(236, 70, 62));
    epoxy.setColorAt(0.55, QColor(196, 28, 30));
    epoxy.setColorAt(1.0, QColor(92, 6, 10));
    painter.setPen(Qt::NoPen);
    painter.setBrush(epoxy);
    painter.drawPath(lens);
    // The die's reflector cup shows through the epoxy.
    painter.setBrush(QColor(90, 8, 12, 150));
    painter.drawRoundedRect(QRectF(body.left() + dome * 0.9, body.center().y() - 2.5, body.width() * 0.38, 5),
                            1.5, 1.5);
    // Specular streak along the cylinder.
    painter.setBrush(QColor(255, 236, 230, 190));
    painter.drawRoundedRect(
        QRectF(body.left() + dome * 0.5, body.top() + body.height() * 0.2, body.width() * 0.62, 2.0), 1, 1);
    painter.setBrush(litFace(flange, QColor(178, 22, 26), 130, 160));
    painter.drawRoundedRect(flange, 1.5, 1.5);
    drawRim(painter, flange, 1.5, 0.4);
}

// Returns the outer tip of a lead, 6 pixels away from the body. Side 0 is left, 1 top, 2 right,
// and any other value bottom. The index counts downwards on the left and right and rightwards on
// the top and bottom, so it does not run round the package as pin numbers do. With a side of 60
// and 12 leads the spacing is 5, and index 0 lies 2.5 from the corner.
QPointF quadFlatLead(const QRectF &body, int leadsPerSide, int side, int index)
{
    const qreal reach = 6.0;
    const qreal along = (side == 0 || side == 2 ? body.height() : body.width()) / leadsPerSide;
    const qreal offset = along * (index + 0.5);
    switch (side) {
    case 0:
        return {body.left() - reach, body.top() + offset};
    case 1:
        return {body.left() + offset, body.top() - reach};
    case 2:
        return {body.right() + reach, body.top() + offset};
    default:
        return {body.left() + offset, body.bottom() + reach};
    }
}

void drawQuadFlatChip(QPainter &painter, const QRectF &body, int leadsPerSide, const QString &marking)
{
    const qreal pitch = body.width() / leadsPerSide;
    // Half the pitch, but at least 1.2 so that fine leads stay visible: a pitch of 2 would give
    // 1.0 and is raised to 1.2.
    const qreal leadWidth = std::max(1.2, pitch * 0.5);
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < leadsPerSide; ++i) {
            const QPointF tip = quadFlatLead(body, leadsPerSide, side, i);
            QRectF lead;
            switch (side) {
            case 0:
                // The tip is 6 pixels out and the lead 6.5 long, so half a pixel goes under the
                // body, which is drawn later. The other sides do the same. Changing the reach in
                // quadFlatLead means changing this length too.
                lead = QRectF(tip.x(), tip.y() - leadWidth / 2, 6.5, leadWidth);
                break;
            case 1:
                lead = QRectF(tip.x() - leadWidth / 2, tip.y(), leadWidth, 6.5);
                break;
            case 2:
                lead = QRectF(tip.x() - 6.5, tip.y() - leadWidth / 2, 6.5, leadWidth);
                break;
            default:
                lead = QRectF(tip.x() - leadWidth / 2, tip.y() - 6.5, leadWidth, 6.5);
                break;
            }
            drawSmdPad(painter, lead.adjusted(-0.3, -0.3, 0.3, 0.3));
            drawLead(painter, lead);
        }
    }
    drawChipBody(painter, body, 1.5);
    drawDimple(painter, body.topLeft() + QPointF(5.5, 5.5), 2.2);
    // The text area starts 8 pixels below the top edge, just under the dimple, which ends at 7.7.
    // Bodies wider than 50 get the larger text.
    drawMarking(painter, body.adjusted(4, 8, -4, -4), marking, body.width() > 50 ? 7 : 6);
}

// Returns the outer tip of a lead, 8 pixels to the left or right of the body. The index counts
// from the top on both sides, unlike pin numbers, which go down one side and up the other.
QPointF smallOutlineLead(const QRectF &body, int leadsPerSide, bool rightSide, int index)
{
    const qreal pitch = body.height() / leadsPerSide;
    const qreal y = body.top() + pitch * (index + 0.5);
    return {rightSide ? body.right() + 8 : body.left() - 8, y};
}

void drawSmallOutlineChip(QPainter &painter, const QRectF &body, int leadsPerSide, const QString &marking)
{
    const qreal pitch = body.height() / leadsPerSide;
    for (int i = 0; i < leadsPerSide; ++i) {
        for (bool right : {false, true}) {
            const QPointF tip = smallOutlineLead(body, leadsPerSide, right, i);
            // The lead fills the 8 pixels between body and tip, so this length has to match
            // smallOutlineLead. It takes 44 percent of the pitch and the pad below it 60 percent:
            // 4.4 and 6 at a pitch of 10.
            const QRectF lead = right ? QRectF(body.right(), tip.y() - pitch * 0.22, 8, pitch * 0.44)
                                      : QRectF(tip.x(), tip.y() - pitch * 0.22, 8, pitch * 0.44);
            // The pad is 7 long and reaches half a pixel past the tip on either side of the chip.
            drawSmdPad(painter, QRectF(right ? body.right() + 1.5 : tip.x() - 0.5, tip.y() - pitch * 0.3, 7,
                                       pitch * 0.6));
            drawLead(painter, lead);
        }
    }
    drawChipBody(painter, body, 1.2);
    drawDimple(painter, body.topLeft() + QPointF(5, 5.5), 2.0);
    // The marking runs along the height of the body, turned clockwise by 90 degrees round its
    // centre. That is why the text rectangle has width and height swapped. Without the restore,
    // whatever is drawn next would be turned as well.
    painter.save();
    painter.translate(body.center());
    painter.rotate(90);
    drawMarking(painter, QRectF(-body.height() / 2, -body.width() / 2, body.height(), body.width()), marking,
                6);
    painter.restore();
}

void drawCrystal(QPainter &painter, const QRectF &can)
{
    // Half the height as corner radius makes the short ends full half circles, provided the can is
    // wider than it is tall.
    const qreal radius = can.height() / 2;
    QLinearGradient metal(can.topLeft(), can.bottomLeft());
    metal.setColorAt(0.0, QColor(150, 152, 156));
    metal.setColorAt(0.25, QColor(236, 238, 240));
    metal.setColorAt(0.6, QColor(192, 195, 198));
    metal.setColorAt(1.0, QColor(104, 106, 110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawRoundedRect(can, radius, radius);
    // The welded rim of the can.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(120, 122, 126, 200), 1.0));
    // The radius shrinks by the same 2.5 as the inset, so both outlines keep an even distance. A
    // can 20 high has radius 10, and the inner line is 15 high with radius 7.5.
    painter.drawRoundedRect(can.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2.5, radius - 2.5);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(7);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(96, 98, 104));
    painter.drawText(can, Qt::AlignCenter, QStringLiteral("12.000"));
    drawRim(painter, can, radius, 0.45);
}

// Draws the can from above as stacked discs. The radius has to be more than 3, since the metal top
// is 3 pixels smaller than the sleeve.
void drawElectrolytic(QPainter &painter, QPointF centre, qreal radius)
{
    // Sleeve: dark blue plastic rolled round the can, with the light stripe of the minus lead.
    QRadialGradient sleeve(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    sleeve.setColorAt(0.0, QColor(60, 86, 160));
    sleeve.setColorAt(0.7, QColor(26, 44, 106));
    sleeve.setColorAt(1.0, QColor(10, 20, 54));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sleeve);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor(190, 196, 214));
    // Qt counts pie angles in sixteenths of a degree, counter-clockwise from the right, so
    // negative values go clockwise. The stripe covers 30 to 80 degrees below the horizontal at the
    // lower right. The metal top then hides the middle of the pie and leaves an arc on the sleeve.
    painter.drawPie(QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), -30 * 16,
                    -50 * 16);
    // The aluminium top with its pressure vent.
    const qreal top = radius - 3.0;
    QRadialGradient aluminium(centre - QPointF(top * 0.45, top * 0.45), top * 1.7);
    aluminium.setColorAt(0.0, QColor(246, 247, 248));
    aluminium.setColorAt(0.5, QColor(196, 199, 204));
    aluminium.setColorAt(1.0, QColor(128, 131, 138));
    painter.setBrush(aluminium);
    painter.drawEllipse(centre, top, top);
    painter.setPen(QPen(QColor(112, 114, 120), 1.3));
    painter.drawLine(centre + QPointF(-top * 0.6, 0), centre + QPointF(top * 0.6, 0));
    painter.drawLine(centre + QPointF(0, -top * 0.6), centre + QPointF(0, top * 0.6));
    // Repeats the cross one pixel up and to the left in translucent white, which makes the dark
    // lines look like grooves with a lit edge.
    painter.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    painter.drawLine(centre + QPointF(-top * 0.6, -1), centre + QPointF(top * 0.6, -1));
    painter.drawLine(centre + QPointF(-1, -top * 0.6), centre + QPointF(-1, top * 0.6));
    painter.setPen(QPen(QColor(60, 66, 90, 160), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, top + 0.5, top + 0.5);
}

void drawRegulator(QPainter &painter, const QRectF &body)
{
    // The cooling tab above the body and three leads below it.
    const QRectF tab(body.left() + body.width() * 0.15, body.top() - 9, body.width() * 0.7, 11);
    // Larger than the tab at the left, top and right but not at the bottom, where the body covers
    // the last 2 pixels of the tab.
    drawSmdPad(painter, tab.adjusted(-1.5, -1.5, 1.5, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFace(tab, QColor(206, 208, 208), 112, 140));
    painter.drawRect(tab);
    for (int i = 0; i < 3; ++i) {
        // The leads sit at 20, 50 and 80 percent of the width, so 8, 20 and 32 for a body 40 wide.
        const qreal x = body.left() + body.width() * (0.2 + 0.3 * i);
        drawSmdPad(painter, QRectF(x - 3.5, body.bottom() + 1, 7, 8));
        drawLead(painter, QRectF(x - 2, body.bottom(), 4, 7));
    }
    drawChipBody(painter, body, 1.0);
    drawMarking(painter, body, QStringLiteral("R50 A2"), 6);
}

void drawDiode(QPainter &painter, const QRectF &body)
{
    // The pads straddle the ends of the body, with 3 pixels outside and 3 hidden beneath it.
    drawSmdPad(painter, QRectF(body.left() - 3, body.top() + 2, 6, body.height() - 4));
    drawSmdPad(painter, QRectF(body.right() - 3, body.top() + 2, 6, body.height() - 4));
    drawChipBody(painter, body, 1.0);
    // The band lies near the left end on every call, after the body so that it is not covered.
    painter.fillRect(QRectF(body.left() + 3, body.top() + 1, 3, body.height() - 2), QColor(170, 172, 170));
}

// Differs from the capacitor below in nothing but the body colour, which is dark here and tan
// there.
void drawChipResistor(QPainter &painter, QPointF centre, bool vertical)
{
    drawChipPart(painter, centre, vertical, QColor(28, 28, 30));
}

void drawChipCapacitor(QPainter &painter, QPointF centre, bool vertical)
{
    drawChipPart(painter, centre, vertical, QColor(170, 132, 88));
}

void drawResistorArray(QPainter &painter, const QRectF &body)
{
    // Four contacts on either side share the height evenly. A pad is 3.6 high, so the body has to
    // be taller than 14.4 for gaps to show: at 20 the pitch is 5 and the gap 1.4.
    const qreal pitch = body.height() / 4;
    for (int i = 0; i < 4; ++i) {
        const qreal y = body.top() + pitch * (i + 0.5);
        drawSmdPad(painter, QRectF(body.left() - 2.5, y - 1.8, 4, 3.6));
        // Mirrors the left pad: 2.5 pixels show outside the body and 1.5 lie beneath it.
        drawSmdPad(painter, QRectF(body.right() - 1.5, y - 1.8, 4, 3.6));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(litFace(body, QColor(30, 30, 32)));
    painter.drawRect(body);
    drawMarking(painter, body, QStringLiteral("103"), 6);
}

// This and circleOutline return closed paths in the same coordinates as their arguments and paint
// nothing, so the caller decides how to use them.
QPainterPath roundedOutline(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath circleOutline(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

} // namespace boardphoto
