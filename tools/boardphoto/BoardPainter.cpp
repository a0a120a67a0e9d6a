// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardPainter.h"

#include "BoardLayout.h"
#include "PartPainter.h"
#include "PhotoEffects.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <vector>

namespace boardphoto {
namespace {

constexpr qreal SignalWidth = 1.9;
constexpr qreal FineWidth = 1.4;
constexpr qreal PowerWidth = 4.5;
constexpr qreal Clearance = 2.6; // gap between copper of different nets, each side
constexpr qreal ViaRadius = 3.2;
constexpr quint32 GrainSeed = 0x0B32u;

const QColor Background(255, 255, 255);

// A run of copper as an open line through its points. The width is that of the copper alone;
// drawCopper adds the clearance.
struct Trace
{
    QPolygonF points;
    qreal width;
};

// A part on the board: the outline its shadow is cast from, how high it stands (pixels),
// and its drawing.
struct PlacedPart
{
    QPainterPath outline;
    qreal height;
    std::function<void(QPainter &)> draw;
};

// Zero has its own answer, so a route without any height or sideways distance gets no step in a
// made-up direction.
int sign(qreal value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Joins two routes into one line. A point equal to the last one is dropped, so a joint that ends
// the first route and starts the second appears once. The first polygon is taken by value, and the
// caller's own stays as it was.
QPolygonF operator+(QPolygonF first, const QPolygonF &second)
{
    for (const QPointF &point : second) {
        if (first.isEmpty() || first.last() != point)
            first << point;
    }
    return first;
}

// The layout gives just the left edge and the port's centre; the rest follows from the size. Port
// A's chip, centred on 82, reaches from y = 42 to 122.
QRectF bufferChip(const Port &port)
{
    return {QPointF(BufferChipLeft, port.centreY - BufferChipSize.height() / 2), BufferChipSize};
}

// The copper, the silkscreen and the part are all placed from this rectangle, so they move
// together. For port A it covers x = 380 to 392 and y = 70 to 94.
QRectF portResistorArray(const Port &port)
{
    return {380, port.centreY - 12, 12, 24};
}

// The pins of a jumper strip (one row of three, or the option strips' two rows).
QPointF stripPin(const QRectF &body, qreal pitch, int index, qreal rowCentreY)
{
    // Pins sit in the middle of their pitch: on a 16-pixel strip, 8, 24 and 40 from the left edge.
    // The height is passed in and returned unchanged, so a caller that needs just the x may pass
    // 0.
    return {body.left() + pitch * (index + 0.5), rowCentreY};
}

// The spot's body holds both strips. They are 13 high and start 20 apart, which makes up its
// height of 33; three pins of 13 make its width of 39.
QRectF optionRow(int row)
{
    const QRectF body = Spots[OptionJumpers].body;
    return {body.left(), body.top() + row * 20, body.width(), FinePinPitch};
}

// The tinned pads under the USB socket's four contacts, behind its shell.
QPointF usbContact(int index)
{
    return {105, 212 + 10.0 * index};
}

// The pads lie 6 above and 6 below the middle of the LED's body, at y = 105 and 117.
QPointF ledPad(int index)
{
    return {66, Spots[Led].body.center().y() + (index == 0 ? -6.0 : 6.0)};
}

QPointF dcJackPin(int index)
{
    return {91, 386 + 16.0 * index};
}

// The leads stand at 0.2, 0.5 and 0.8 of the width, that is x = 136, 148 and 160, and 6 below the
// body.
QPointF regulatorLead(int index)
{
    return {Regulator.left() + Regulator.width() * (0.2 + 0.3 * index), Regulator.bottom() + 6};
}

// ---- Copper ----

std::vector<Trace> portTraces()
{
    // Ports share one pattern, shifted by the port's centre and first header row. Traces that end
    // under a part may stop roughly there, because the parts are painted over the copper later.
    std::vector<Trace> traces;
    for (const Port &port : Ports) {
        const QRectF chip = bufferChip(port);
        const qreal firstTarget = headerPin(port.firstHeaderRow, 0).y();
        for (int line = 0; line < 8; ++line) {
            // Leads 1 to 8 carry the port's lines. The first and last of the ten are left out.
            const QPointF pin = smallOutlineLead(chip, 10, true, line + 1);
            // The lane point is the left end of the line's series resistor, which boardParts
            // places from the same two constants.
            const QPointF lane(ResistorColumn, port.centreY + LaneOffsets[size_t(line)]);
            // Lines to the inner column of the header run in between the rows of the outer one.
            const QPointF header(Spots[DataHeader].body.left() + 2, firstTarget + 8 * line);
            // Two routes meet at the lane point. For port A's first line, the second goes from
            // (476, 35) to (558, 77): straight to x = 500, down at 45 degrees to (542, 77), then
            // straight on to the header.
            traces.push_back({routeAcross(pin, lane, 352) + routeAcross(lane, header, 500), SignalWidth});
        }
        // The outer resistors of the pull array join the nearest lanes.
        const QRectF array = portResistorArray(port);
        // The stub runs up beside the array to the lane at offset -23, the innermost one above the
        // centre. The next trace does the same downwards to +23. Changing those two lane offsets
        // means changing these ends.
        traces.push_back(
            {QPolygonF{{array.left() - 1, array.top() + 3}, {array.left() - 1, port.centreY - 23}},
             FineWidth});
        traces.push_back(
            {QPolygonF{{array.left() - 1, array.bottom() - 3}, {array.left() - 1, port.centreY + 23}},
             FineWidth});
        // Their common side goes to the middle pin of the pull jumper.
        const QRectF jumper = Spots[port.jumper].body;
        // The end lies 3 pixels inside the strip's outline, where the strip's body covers it.
        traces.push_back(
            {QPolygonF{{array.right() + 1, port.centreY - 3}, {jumper.left() + 3, port.centreY - 3}},
             SignalWidth});
    }
    return traces;
}

// Lead numbers are shared out by hand. On the controller, leads 8 to 15 of side 1 serve port A and
// leads 0 and 1 the option jumpers; side 3 is split between ports C and D. A new trace must take a
// lead that is still free.
std::vector<Trace> controllerTraces()
{
    std::vector<Trace> traces;
    const QRectF chipA = bufferChip(Ports[0]);
    const QRectF chipB = bufferChip(Ports[1]);
    const QRectF chipC = bufferChip(Ports[2]);
    const QRectF chipD = bufferChip(Ports[3]);
    for (int i = 0; i < 8; ++i) {
        // Port A from the top side, port B from the right side, C and D from the bottom.
        traces.push_back(
            {routeDown(quadFlatLead(Controller, 16, 1, 8 + i), smallOutlineLead(chipA, 10, false, 1 + i)),
             FineWidth});
        traces.push_back({routeAcross(quadFlatLead(Controller, 16, 2, 7 + i),
                                      smallOutlineLead(chipB, 10, false, 1 + i), 270),
                          FineWidth});
        // The controller's leads are taken in falling order while the buffer's rise: 15 down to 8
        // here, and 7 down to 0 for port D below.
        traces.push_back(
            {routeDown(quadFlatLead(Controller, 16, 3, 15 - i), smallOutlineLead(chipC, 10, false, 1 + i)),
             FineWidth});
        traces.push_back(
            {routeDown(quadFlatLead(Controller, 16, 3, 7 - i), smallOutlineLead(chipD, 10, false, 1 + i)),
             FineWidth});
    }
    // Direction and enable lines of the buffers.
    for (const Port &port : Ports) {
        // Leads 0 and 9 are the two that the loop above leaves free on this side. They get short
        // stubs of 6 pixels instead of a route.
        const QRectF chip = bufferChip(port);
        traces.push_back({QPolygonF{smallOutlineLead(chip, 10, false, 0),
                                    smallOutlineLead(chip, 10, false, 0) + QPointF(-6, 0)},
                          FineWidth});
        traces.push_back({QPolygonF{smallOutlineLead(chip, 10, false, 9),
                                    smallOutlineLead(chip, 10, false, 9) + QPointF(-6, 0)},
                          FineWidth});
    }
    // USB interface to controller.
    for (int i = 0; i < 4; ++i)
        traces.push_back(
            {routeAcross(quadFlatLead(UsbChip, 8, 2, i), quadFlatLead(Controller, 16, 0, 12 + i), 180),
             FineWidth});
    // Option jumpers to the controller's first top leads.
    const QPointF opt0 = stripPin(optionRow(0), FinePinPitch, 1, optionRow(0).center().y());
    const QPointF opt1 = stripPin(optionRow(1), FinePinPitch, 1, optionRow(1).center().y());
    // The line first drops from y = 35.5 to 45.5, the gap between the two strips, and runs there
    // to x = 150. The route that follows turns at its own starting x, so its first leg has no
    // length, and the joining operator drops the repeated points.
    traces.push_back({QPolygonF{opt0, {opt0.x(), 45.5}, {150, 45.5}} +
                          routeAcross({150, 45.5}, quadFlatLead(Controller, 16, 1, 1), 150),
                      FineWidth});
    // The second strip has no strip below it to avoid, so its line leaves straight to the right
    // and turns at x = 140, ten pixels before the other one.
    traces.push_back({QPolygonF{opt1, {140, opt1.y()}} +
                          routeAcross({140, opt1.y()}, quadFlatLead(Controller, 16, 1, 0), 140),
                      FineWidth});
    return traces;
}

// Most corners here are fixed picture coordinates, chosen to fit the parts in the layout. Moving a
// part in the layout moves just the ends that are computed from it, so the corners between must be
// checked by eye.
std::vector<Trace> usbAndPowerTraces()
{
    std::vector<Trace> traces;
    // Data lines of the socket to the interface chip, side by side as a pair.
    for (int i = 1; i <= 2; ++i)
        traces.push_back(
            {routeAcross(usbContact(i), quadFlatLead(UsbChip, 8, 0, 2 * i + 1), 112), SignalWidth});
    // The last point is also the first via in boardVias. The two are written separately and must
    // stay equal, or the trace ends beside its hole.
    traces.push_back(
        {QPolygonF{usbContact(0), {112, usbContact(0).y()}, {118, usbContact(0).y() - 6}}, PowerWidth});
    // Bus power down to the right pin (VUSB) of the power jumper.
    const QRectF power = Spots[PowerJumper].body;
    // Pins 2 and 0 of the strip, at x = 68.5 and 36.5. The silkscreen names VUSB and VEXT over the
    // same pins.
    const QPointF vusb = stripPin(power, PinPitch, 2, power.center().y());
    const QPointF vext = stripPin(power, PinPitch, 0, power.center().y());
    // The last leg is a true 45 degrees: from (77.5, 300) to (68.5, 291), nine pixels each way.
    traces.push_back(
        {QPolygonF{usbContact(3), {usbContact(3).x(), 300}, {vusb.x() + 9, 300}, vusb}, PowerWidth});
    // Regulator output (its tab) to the left pin (VEXT).
    traces.push_back({QPolygonF{{Regulator.left() + 8, Regulator.top() - 4},
                                {Regulator.left() + 8, 320},
                                {vext.x() + 10, 320},
                                {vext.x(), 310},
                                vext},
                      PowerWidth});
    // DC jack, polarity diode, bulk capacitor, regulator input.
    traces.push_back(
        {routeAcross(dcJackPin(0), QPointF(InputDiode.left() - 2, InputDiode.center().y()), 94), PowerWidth});
    // The gap between this trace and the one before is bridged by the diode's body, 2 pixels
    // beyond it at either end.
    traces.push_back({QPolygonF{{InputDiode.right() + 2, InputDiode.center().y()},
                                {BulkCapacitor.x() - 6, InputDiode.center().y()}},
                      PowerWidth});
    // Leaves the capacitor near its upper edge and climbs to lead 2. The added point 4 below the
    // lead makes the trace enter it from straight below.
    traces.push_back({QPolygonF{BulkCapacitor + QPointF(6, -10),
                                {BulkCapacitor.x() + 6, 372},
                                regulatorLead(2) + QPointF(0, 4),
                                regulatorLead(2)},
                      PowerWidth});
    // Ends at (106, 428), another point repeated in boardVias.
    traces.push_back({QPolygonF{dcJackPin(2), {100, dcJackPin(2).y()}, {106, 428}}, PowerWidth});
    traces.push_back({QPolygonF{regulatorLead(0), regulatorLead(0) + QPointF(0, 9)}, PowerWidth});
    traces.push_back({QPolygonF{OutputCapacitor + QPointF(-6, -12),
                                {OutputCapacitor.x() - 6, 392},
                                {178, 366},
                                {178, 340},
                                {Regulator.right() + 2, 334}},
                      PowerWidth});
    // Crystal and its load capacitors.
    const QPointF xtalLeft(Crystal.left() + 8, Crystal.center().y());
    // The crystal's two pins lie 8 inside its ends, at x = 142 and 184.
    const QPointF xtalRight(Crystal.right() - 8, Crystal.center().y());
    // The route stops 6 above the pin and a last upright leg finishes it, so the trace does not
    // reach the pin on a slant.
    traces.push_back(
        {routeDown(quadFlatLead(UsbChip, 8, 3, 2), xtalLeft + QPointF(0, -6)) + QPolygonF{xtalLeft},
         FineWidth});
    traces.push_back(
        {routeDown(quadFlatLead(UsbChip, 8, 3, 5), xtalRight + QPointF(0, -6)) + QPolygonF{xtalRight},
         FineWidth});
    // Continues down to y = 306, beside the load capacitors that boardParts centres at y = 303.
    traces.push_back({QPolygonF{xtalLeft, {xtalLeft.x(), 306}}, FineWidth});
    traces.push_back({QPolygonF{xtalRight, {xtalRight.x(), 306}}, FineWidth});
    // The LED through its resistor to the interface chip.
    traces.push_back({QPolygonF{ledPad(1), {91, ledPad(1).y()}}, SignalWidth});
    // This trace ends at x = 101 and the LED's own at x = 91. The 10 pixels between are the
    // resistor, drawn in boardParts.
    traces.push_back(
        {routeDown(quadFlatLead(UsbChip, 8, 1, 1), {118, ledPad(1).y()}) + QPolygonF{{101, ledPad(1).y()}},
         SignalWidth});
    traces.push_back({QPolygonF{ledPad(0), {82, ledPad(0).y()}}, SignalWidth});
    // Power pins of the header to the inner planes.
    for (int row : {0, 5, 6, 11, 12, 17, 18, 23, 24}) {
        // The trace runs left from the header's edge to x = 546, where boardVias places a via for
        // the same rows. The row list there must match this one.
        const QPointF pin = headerPin(row, 0);
        traces.push_back(
            {QPolygonF{{Spots[DataHeader].body.left() + 2, pin.y()}, {546, pin.y()}}, PowerWidth});
    }
    return traces;
}

// The order of the groups is the drawing order, so where traces cross, the power traces lie on
// top.
std::vector<Trace> boardTraces()
{
    std::vector<Trace> traces = portTraces();
    for (auto more : {controllerTraces(), usbAndPowerTraces()})
        traces.insert(traces.end(), more.begin(), more.end());
    return traces;
}

// The first four of the listed vias end traces from usbAndPowerTraces. The eight after them stand
// beside the first eight capacitors in boardParts, in the same order: the capacitor at (186, 128)
// has its via at (186, 116). These pairs are kept in step by hand.
std::vector<QPointF> boardVias()
{
    std::vector<QPointF> vias;
    for (int row : {0, 5, 6, 11, 12, 17, 18, 23, 24})
        vias.emplace_back(546, headerPin(row, 0).y());
    vias.insert(vias.end(), {{118, usbContact(0).y() - 6},
                             {82, ledPad(0).y()},
                             {106, 428},
                             regulatorLead(0) + QPointF(0, 9),
                             {186, 116},
                             {290, 234},
                             {316, 140},
                             {316, 260},
                             {316, 372},
                             {122, 266},
                             {145, 312},
                             {181, 312},
                             {232, 238},
                             {186, 240},
                             {60, 340},
                             {240, 470},
                             {380, 476},
                             {470, 16},
                             {250, 40}});
    // One more via per port, just right of the resistor array and level with its lower edge.
    for (const Port &port : Ports)
        vias.emplace_back(398, port.centreY + 12);
    return vias;
}

// Paints from the bottom up: pour, gaps, traces, vias. The gaps of all traces and vias come before
// any copper, because a gap drawn later would cut into a neighbour's trace.
void drawCopper(QPainter &painter, const QPainterPath &board)
{
    const std::vector<Trace> traces = boardTraces();
    const std::vector<QPointF> vias = boardVias();
    painter.save();
    // Keeps the copper off the table and out of the drilled holes, which the board's path leaves
    // open.
    painter.setClipPath(board);
    // Ground pour over the whole board, lighter under the mask than bare laminate.
    // The field of the port lines is left without pour, so its traces stand out on bare laminate.
    QPainterPath pour;
    // The pour stops 4 pixels short of the board's edge, as copper must not reach a cut edge.
    pour.addRoundedRect(BoardOutline.adjusted(4, 4, -4, -4), BoardCornerRadius - 3, BoardCornerRadius - 3);
    // A zone outline as board design tools draw it: corners cut at 45 degrees.
    QPainterPath cutOut;
    // The field spans x = 346 to 546, so its right edge runs through the header's power vias, and
    // its corners are cut by 12 pixels.
    cutOut.addPolygon(QPolygonF{
        {358, 18}, {534, 18}, {546, 30}, {546, 470}, {534, 482}, {358, 482}, {346, 470}, {346, 30}});
    // The outline is closed before the circles around the mounting holes join the same path as
    // separate shapes.
    cutOut.closeSubpath();
    for (const QPointF &hole : MountingHoles)
        cutOut.addEllipse(hole, 12, 12);
    painter.fillPath(pour.subtracted(cutOut), palette::MaskOverCopper.darker(106));
    // Isolation gaps around every trace and via of another net.
    painter.setPen(QPen(palette::Mask, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const Trace &trace : traces) {
        // The pen is wider than the trace by the clearance on both sides: a power trace of 4.5
        // clears 9.7 pixels.
        painter.setPen(
            QPen(palette::Mask, trace.width + 2 * Clearance, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(trace.points);
    }
    // Without a pen, the discs have exactly the given radius, 3.2 + 2.6 = 5.8.
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::Mask);
    for (const QPointF &via : vias)
        painter.drawEllipse(via, ViaRadius + Clearance, ViaRadius + Clearance);
    // The traces themselves: copper seen through the mask, the mask thinner on their ridges.
    for (const Trace &trace : traces) {
        // A dark line, slightly wider and shifted right and down, shows as the trace's shaded edge
        // once the copper is drawn over it.
        painter.setPen(
            QPen(QColor(16, 70, 36, 110), trace.width + 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(trace.points.translated(0.5, 0.6));
        painter.setPen(
            QPen(palette::MaskOverCopper, trace.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(trace.points);
        // The light on the ridge is about a third of the width, but not under 0.6, below which it
        // would fade out: 1.9 gives 0.67, while 1.4 would give 0.49 and gets 0.6. It is shifted to
        // the upper left, opposite to the shade.
        painter.setPen(QPen(QColor(120, 190, 120, 70), std::max(0.6, trace.width * 0.35), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(trace.points.translated(-0.3, -0.4));
    }
    // Tented vias: a copper ring under the mask around a plugged hole.
    for (const QPointF &via : vias) {
        // Vias come after the traces, so their rings cover the round ends that run into them.
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::MaskOverCopper.lighter(108));
        painter.drawEllipse(via, ViaRadius, ViaRadius);
        painter.setBrush(QColor(18, 66, 36));
        painter.drawEllipse(via + QPointF(0.2, 0.2), 1.4, 1.4);
    }
    painter.restore();
}

// ---- Silkscreen ----

QFont silkFont(int pixelSize, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the lettering in scale with the layout whatever
    // resolution the image reports.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

void silkText(QPainter &painter, const QRectF &box, const QString &text, int pixelSize,
              int alignment = Qt::AlignCenter)
{
    // Font and pen stay set afterwards. Code that draws shapes after a text must set its own pen,
    // as silkBox does.
    painter.setFont(silkFont(pixelSize));
    painter.setPen(palette::Silkscreen);
    painter.drawText(box, alignment, text);
}

void silkBox(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(palette::Silkscreen, 1.1));
    // The brush is cleared because callers may have left it filled, and the box would then hide
    // what it frames.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

// The ports' marks and the data header's.
void drawPortSilkscreen(QPainter &painter)
{
    // Ports.
    for (const Port &port : Ports) {
        const QRectF chip = bufferChip(port);
        silkText(painter, QRectF(chip.left(), chip.top() - 11, chip.width(), 10),
                 QString::fromLatin1(port.chipName), 7);
        // The port's name stands above the guide's ring and not just above the strip, so a
        // highlight drawn there does not cover it.
        const QRectF ring = Spots[port.jumper].highlight;
        const QRectF strip = Spots[port.jumper].body;
        silkText(painter, QRectF(ring.left() - 6, ring.top() - 13, ring.width() + 12, 11),
                 QString::fromLatin1(port.label), 9);
        silkBox(painter, strip.adjusted(-1.5, -1.5, 1.5, 1.5));
        // The text box is 22 wide and centred on pin 0, here x = 417 - 11 = 406 for port A. The y
        // given to stripPin is not used.
        silkText(painter, QRectF(stripPin(strip, PinPitch, 0, 0).x() - 11, strip.bottom() + 2, 22, 10),
                 QStringLiteral("+5V"), 8);
        silkText(painter, QRectF(stripPin(strip, PinPitch, 2, 0).x() - 11, strip.bottom() + 2, 22, 10),
                 QStringLiteral("GND"), 8);
        silkText(painter, QRectF(ring.right() + 1, strip.top() + 2, 18, 10),
                 QString::fromLatin1(port.jumperName), 7);
        const QRectF array = portResistorArray(port);
        // The number comes from the port's place in the array: the difference of the addresses
        // plus one, so RN1 to RN4. This works because the loop holds a reference; a copy would
        // have an unrelated address.
        silkText(painter, QRectF(array.left() - 4, array.bottom() + 1, 20, 9),
                 QStringLiteral("RN%1").arg(&port - Ports.data() + 1), 6);
    }

    // Data header: outline, pin numbers and its name.
    const QRectF header = Spots[DataHeader].body;
    silkBox(painter, header.adjusted(-2, -2, 2, 2));
    painter.setBrush(palette::Silkscreen);
    painter.setPen(Qt::NoPen);
    const QPointF first = headerPin(0, 0);
    // A small triangle left of the header points at the first pin, its tip level with row 0.
    painter.drawPolygon(QPolygonF{{header.left() - 9, first.y() - 4},
                                  {header.left() - 4, first.y()},
                                  {header.left() - 9, first.y() + 4}});
    // Two columns and 25 rows put pins 1 and 2 at the top and 49 and 50 at the bottom.
    silkText(painter, QRectF(header.left(), header.top() - 13, 16, 10), QStringLiteral("1"), 7);
    silkText(painter, QRectF(header.left() + 16, header.top() - 13, 16, 10), QStringLiteral("2"), 7);
    silkText(painter, QRectF(header.left() - 2, header.bottom() + 3, 18, 10), QStringLiteral("49"), 7);
    silkText(painter, QRectF(header.left() + 15, header.bottom() + 3, 18, 10), QStringLiteral("50"), 7);
    silkText(painter, QRectF(470, header.bottom() + 4, 80, 11), QStringLiteral("DIGITAL I/O  J3"), 8,
             Qt::AlignRight | Qt::AlignVCenter);
}

// Texts and frames lie on the bare board, below the parts. Whatever must stay readable needs a
// place outside the parts' outlines.
void drawSilkscreen(QPainter &painter)
{
    // Title.
    silkText(painter, QRectF(180, 11, 110, 20), QStringLiteral("USB-Orbin-32"), 15,
             Qt::AlignLeft | Qt::AlignVCenter);
    silkText(painter, QRectF(181, 29, 110, 10), QStringLiteral("32-CH DIGITAL I/O  REV B"), 7,
             Qt::AlignLeft | Qt::AlignVCenter);

    // Option jumpers.
    for (int row = 0; row < 2; ++row) {
        const QRectF strip = optionRow(row);
        silkBox(painter, strip.adjusted(-2, -2, 2, 2));
        silkText(painter, QRectF(strip.left() - 26, strip.top(), 22, strip.height()), QStringLiteral("OFF"),
                 8, Qt::AlignRight | Qt::AlignVCenter);
        silkText(painter, QRectF(strip.right() + 5, strip.top(), 30, strip.height()),
                 row == 0 ? QStringLiteral("OPT0") : QStringLiteral("OPT1"), 8,
                 Qt::AlignLeft | Qt::AlignVCenter);
    }
    silkText(painter, QRectF(100, 11, 36, 10), QStringLiteral("JP2 JP3"), 7);

    // LED.
    silkText(painter, QRectF(44, 124, 24, 10), QStringLiteral("LED"), 8);
    silkText(painter, QRectF(72, 96, 18, 10), QStringLiteral("D1"), 7);
    silkText(painter, QRectF(88, 124, 20, 10), QStringLiteral("R1"), 7);

    // USB socket and power jumper.
    silkText(painter, QRectF(112, 178, 20, 10), QStringLiteral("J1"), 7);
    silkText(painter, QRectF(18, 176, 26, 10), QStringLiteral("USB"), 8);
    const QRectF power = Spots[PowerJumper].body;
    silkBox(painter, power.adjusted(-2, -2, 2, 2));
    // Centred over the strip's left pin, and the next one over its right pin, matching the power
    // traces.
    silkText(painter, QRectF(stripPin(power, PinPitch, 0, 0).x() - 14, 268, 28, 11), QStringLiteral("VEXT"),
             8);
    silkText(painter, QRectF(stripPin(power, PinPitch, 2, 0).x() - 14, 268, 28, 11), QStringLiteral("VUSB"),
             8);
    silkText(painter, QRectF(86, 286, 20, 10), QStringLiteral("JP1"), 7);

    // DC input.
    silkText(painter, QRectF(10, 434, 80, 11), QStringLiteral("DC IN 9V"), 8);
    silkText(painter, QRectF(10, 360, 20, 10), QStringLiteral("J2"), 7);
    // The texts above left a plain pen, so pen and brush are set again for the circles. Their
    // radius is 2 more than the capacitor's, which keeps them visible around the can.
    painter.setPen(QPen(palette::Silkscreen, 1.1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(BulkCapacitor, CapacitorRadius + 2, CapacitorRadius + 2);
    painter.drawEllipse(OutputCapacitor, CapacitorRadius + 2, CapacitorRadius + 2);
    silkText(painter, QRectF(BulkCapacitor.x() - 30, BulkCapacitor.y() - 24, 10, 10), QStringLiteral("+"), 9);
    silkText(painter, QRectF(OutputCapacitor.x() - 30, OutputCapacitor.y() - 24, 10, 10), QStringLiteral("+"),
             9);
    silkText(painter, QRectF(178, 398, 20, 10), QStringLiteral("C1"), 7);
    silkText(painter, QRectF(226, 440, 20, 10), QStringLiteral("C2"), 7);
    silkText(painter, QRectF(108, 380, 22, 10), QStringLiteral("D2"), 7);
    silkText(painter, QRectF(Regulator.right() + 2, Regulator.top() - 6, 20, 10), QStringLiteral("U3"), 7);
    silkText(painter, QRectF(Crystal.left() - 18, Crystal.top() + 6, 16, 10), QStringLiteral("Y1"), 7);

    // Chips.
    silkText(painter, QRectF(UsbChip.left(), UsbChip.bottom() + 8, 16, 10), QStringLiteral("U1"), 7);
    silkText(painter, QRectF(Controller.left() + 10, Controller.top() - 22, 20, 10), QStringLiteral("U2"), 7);
    for (const QRectF &body : {UsbChip, Controller}) {
        // The frame lies 3 pixels outside the body. Just its corners are drawn, so it does not run
        // through the leads.
        const QRectF frame = body.adjusted(-3, -3, 3, 3);
        painter.setPen(QPen(palette::Silkscreen, 1.1));
        for (const QPointF &corner :
             {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            // The strokes point inwards: a corner left of the middle goes 5 to the right, one
            // right of it 5 to the left, and the same for up and down.
            const qreal dx = corner.x() < body.center().x() ? 5 : -5;
            const qreal dy = corner.y() < body.center().y() ? 5 : -5;
            painter.drawLine(corner, corner + QPointF(dx, 0));
            painter.drawLine(corner, corner + QPointF(0, dy));
        }
        painter.setBrush(palette::Silkscreen);
        // The dot beyond the upper left corner marks where the chip's lead count starts.
        painter.drawEllipse(frame.topLeft() + QPointF(-4, -4), 1.5, 1.5);
    }

    drawPortSilkscreen(painter);
}

// ---- Parts ----

std::vector<PlacedPart> boardParts()
{
    // The order of this list is the drawing order, so a shunt must follow the strip it sits on.
    // Shadows are cast from the outlines and heights, separately from the drawing, so an outline
    // has to match what its function paints.
    std::vector<PlacedPart> parts;
    // Jumpers: the strips, then their shunts (OFF on the option strips, +5V on the pull strips,
    // VUSB on the power strip: the board as it leaves the factory).
    for (int row = 0; row < 2; ++row) {
        const QRectF strip = optionRow(row);
        // The functions run after this one has returned, so they hold copies of the local
        // rectangles. A reference to them would be dangling by then.
        parts.push_back({roundedOutline(strip, 0.5), 5,
                         [strip](QPainter &p) { drawPinStrip(p, strip, 3, 1, FinePinPitch); }});
        // Covers pins 0 and 1: two pitches of 13 and half a pixel more on either side, 27 in all.
        // It stands 12 high against the strip's 5 and so casts the longer shadow.
        const QRectF shunt(strip.left() - 0.5, strip.top() - 1.5, 2 * FinePinPitch + 1, strip.height() + 3);
        parts.push_back({roundedOutline(shunt, 2), 12, [shunt](QPainter &p) { drawShunt(p, shunt); }});
    }
    for (const Port &port : Ports) {
        const QRectF strip = Spots[port.jumper].body;
        parts.push_back({roundedOutline(strip, 0.5), 5,
                         [strip](QPainter &p) { drawPinStrip(p, strip, 3, 1, PinPitch); }});
        // Again the two left pins, which joins the middle pin to the one marked +5V.
        const QRectF shunt(strip.left() - 1.5, strip.top() - 2, 2 * PinPitch + 3, strip.height() + 4);
        parts.push_back({roundedOutline(shunt, 2.5), 14, [shunt](QPainter &p) { drawShunt(p, shunt); }});
        const QRectF chip = bufferChip(port);
        // The port may be held by reference because Ports lives as long as the program; the chip's
        // rectangle is local and is copied.
        parts.push_back({roundedOutline(chip, 1), 3, [chip, &port](QPainter &p) {
                             // The letter is the sixth character of the label, the A of "PORT A".
                             // A label of another form would break the chip's marking.
                             drawSmallOutlineChip(p, chip, 10,
                                                  QStringLiteral("OZB8 %1").arg(QChar(port.label[5])));
                         }});
        const QRectF array = portResistorArray(port);
        parts.push_back({roundedOutline(array, 0), 2, [array](QPainter &p) { drawResistorArray(p, array); }});
        for (int line = 0; line < 8; ++line) {
            // The resistor is 10 long, so a centre 5 right of the column puts its left end on the
            // lane point where the two routes of the line meet.
            const QPointF centre(ResistorColumn + 5, port.centreY + LaneOffsets[size_t(line)]);
            parts.push_back({roundedOutline(QRectF(centre - QPointF(5, 2.5), QSizeF(10, 5)), 0), 2,
                             [centre](QPainter &p) { drawChipResistor(p, centre, false); }});
        }
    }
    const QRectF power = Spots[PowerJumper].body;
    parts.push_back(
        {roundedOutline(power, 0.5), 5, [power](QPainter &p) { drawPinStrip(p, power, 3, 1, PinPitch); }});
    // Starts one pitch further right than the pull shunts and so covers pins 1 and 2, the middle
    // and VUSB.
    const QRectF powerShunt(power.left() + PinPitch - 1.5, power.top() - 2, 2 * PinPitch + 3,
                            power.height() + 4);
    parts.push_back(
        {roundedOutline(powerShunt, 2.5), 14, [powerShunt](QPainter &p) { drawShunt(p, powerShunt); }});

    const QRectF header = Spots[DataHeader].body;
    parts.push_back({roundedOutline(header, 0.5), 9,
                     [header](QPainter &p) { drawPinStrip(p, header, 2, HeaderRows, PinPitch); }});

    const QRectF usb = Spots[UsbSocket].body;
    parts.push_back({roundedOutline(usb, 3), 20, [usb](QPainter &p) { drawUsbTypeBSocket(p, usb); }});
    const QRectF jack = Spots[DcJack].body;
    parts.push_back({roundedOutline(jack, 3), 18, [jack](QPainter &p) { drawDcJack(p, jack); }});
    const QRectF led = Spots[Led].body;
    parts.push_back({roundedOutline(led, led.height() / 2), 10, [led](QPainter &p) {
                         // The pads are handed over as an array that lives just for this call.
                         const QPointF pads[2] = {ledPad(0), ledPad(1)};
                         drawRightAngleLed(p, led, pads);
                     }});

    // The chips and the other fixed parts are constants of the layout, so these functions need to
    // capture nothing.
    parts.push_back({roundedOutline(UsbChip, 1), 3,
                     [](QPainter &p) { drawQuadFlatChip(p, UsbChip, 8, QStringLiteral("OZ-U2\n0637")); }});
    parts.push_back({roundedOutline(Controller, 1), 3, [](QPainter &p) {
                         drawQuadFlatChip(p, Controller, 16, QStringLiteral("ORBIN\nIO32-C\n2219 TW"));
                     }});
    parts.push_back(
        {roundedOutline(Crystal, Crystal.height() / 2), 8, [](QPainter &p) { drawCrystal(p, Crystal); }});
    parts.push_back({roundedOutline(Regulator, 1), 4, [](QPainter &p) { drawRegulator(p, Regulator); }});
    parts.push_back({roundedOutline(InputDiode, 1), 3, [](QPainter &p) { drawDiode(p, InputDiode); }});
    parts.push_back({circleOutline(BulkCapacitor, CapacitorRadius), 26,
                     [](QPainter &p) { drawElectrolytic(p, BulkCapacitor, CapacitorRadius); }});
    parts.push_back({circleOutline(OutputCapacitor, CapacitorRadius), 22,
                     [](QPainter &p) { drawElectrolytic(p, OutputCapacitor, CapacitorRadius); }});

    // Decoupling and load capacitors, the LED's resistor.
    const std::vector<std::pair<QPointF, bool>> capacitors = {
        {{186, 128}, true},  {{278, 234}, false}, {{316, 132}, false},
        {{316, 252}, false}, {{316, 364}, false}, {{122, 256}, true},
        {{145, 303}, true},  {{181, 303}, true},  {{190, 252}, true}};
    // The flag says whether the part stands upright, and the outline swaps its sides to match: 5
    // by 10 or 10 by 5. The function takes its own named copies because C++17 does not let a
    // lambda capture structured bindings directly.
    for (const auto &[centre, vertical] : capacitors) {
        const QSizeF size = vertical ? QSizeF(5, 10) : QSizeF(10, 5);
        parts.push_back(
            {roundedOutline(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), 0), 2,
             [centre = centre, vertical = vertical](QPainter &p) {
                 drawChipCapacitor(p, centre, vertical);
             }});
    }
    // Fills the gap from x = 91 to 101 in the LED's trace, at the height of pad 1.
    parts.push_back({roundedOutline(QRectF(91, ledPad(1).y() - 2.5, 10, 5), 0), 2,
                     [](QPainter &p) { drawChipResistor(p, QPointF(96, ledPad(1).y()), false); }});
    return parts;
}

// ---- The board itself ----

QPainterPath boardShape()
{
    // The path is both the shape filled with mask colour and the clip for copper and sheen, so the
    // holes need to be cut out just once, here.
    QPainterPath board;
    board.addRoundedRect(BoardOutline, BoardCornerRadius, BoardCornerRadius);
    for (const QPointF &hole : MountingHoles) {
        QPainterPath drill;
        drill.addEllipse(hole, 5.5, 5.5);
        board = board.subtracted(drill);
    }
    return board;
}

void drawMountingHoles(QPainter &painter)
{
    for (const QPointF &hole : MountingHoles) {
        // The pad is painted first with radius 9 and the hole over it with 5.5, which leaves a
        // metal ring 3.5 wide.
        drawTinnedPad(painter, hole, 9);
        // Through the hole: the white table below, in the board's shadow.
        QRadialGradient below(hole + QPointF(1.5, 2), 6);
        below.setColorAt(0.0, QColor(206, 206, 204));
        below.setColorAt(0.8, QColor(150, 150, 148));
        below.setColorAt(1.0, QColor(96, 96, 94));
        painter.setPen(Qt::NoPen);
        painter.setBrush(below);
        painter.drawEllipse(hole, 5.5, 5.5);
    }
    for (const QPointF &mark : Fiducials) {
        // The brush is set for each mark, since painting a pad in between may change it. A dark
        // disc of radius 6 frames the small pad.
        painter.setBrush(palette::Mask.darker(115));
        painter.drawEllipse(mark, 6, 6);
        drawTinnedPad(painter, mark, 3);
    }
}

void drawExposedPads(QPainter &painter)
{
    for (int i = 0; i < 4; ++i)
        drawTinnedPad(painter, usbContact(i), 3.6);
    for (int i = 0; i < 3; ++i)
        drawTinnedPad(painter, dcJackPin(i), 4.2);
    for (int i = 0; i < 2; ++i)
        drawTinnedPad(painter, ledPad(i), 3.6);
    // Solder joints of the socket's shell legs.
    const QRectF usb = Spots[UsbSocket].body;
    // The legs stand 3 pixels outside the socket's body, above and below, so the socket painted
    // later leaves their joints partly in view.
    for (qreal y : {usb.top() - 3, usb.bottom() + 3})
        drawTinnedPad(painter, QPointF(usb.left() + usb.width() * 0.56 + 3, y), 4.5);
}

// The glossy mask reflects the room's light: a broad soft highlight over the upper middle,
// and the whole board a little brighter at the top left than at the bottom right.
void drawMaskSheen(QPainter &painter, const QPainterPath &board)
{
    // Saving keeps the clip and the stretched coordinates below from reaching later painting.
    painter.save();
    painter.setClipPath(board);
    QLinearGradient fall(BoardOutline.topLeft(), BoardOutline.bottomRight());
    fall.setColorAt(0.0, QColor(255, 255, 255, 22));
    fall.setColorAt(0.5, QColor(255, 255, 255, 0));
    fall.setColorAt(1.0, QColor(0, 0, 0, 40));
    painter.fillRect(BoardOutline, fall);
    // The focus lies 30 left of and above the centre, so the brightest point leans towards the
    // upper left.
    QRadialGradient sheen(QPointF(360, 150), 230, QPointF(330, 120));
    sheen.setColorAt(0.0, QColor(230, 255, 235, 54));
    sheen.setColorAt(0.45, QColor(230, 255, 235, 26));
    sheen.setColorAt(1.0, QColor(230, 255, 235, 0));
    // Stretches the round gradient about its own centre (360, 150): the radius of 230 becomes 368
    // across and 184 down. The clip was set before this, so it still follows the board.
    painter.setTransform(QTransform().translate(360, 150).scale(1.6, 0.8).translate(-360, -150));
    // The rectangle shrinks with the height factor of 0.8. Unenlarged, its top edge would land at
    // y = 36 instead of 8 and cut the highlight off with a visible line.
    painter.fillRect(BoardOutline.adjusted(-200, -200, 200, 200), sheen);
    painter.restore();
    // The laminate's edge catches the light along the top and left.
    painter.setPen(QPen(QColor(150, 200, 150, 140), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(BoardOutline.adjusted(0.6, 0.6, -0.6, -0.6), BoardCornerRadius,
                            BoardCornerRadius);
}

} // namespace

// Leaves level, turns at turnX and arrives level or at 45 degrees. The result has four points, of
// which neighbours may coincide: with equal heights, for example, the second and third are the
// same when drawn.
QPolygonF routeAcross(QPointF from, QPointF to, qreal turnX)
{
    QPolygonF route{from, {turnX, from.y()}};
    const qreal across = std::abs(to.x() - turnX);
    const qreal height = to.y() - from.y();
    const int dirX = sign(to.x() - turnX);
    // The sideways room beyond the turn decides. With enough of it, the diagonal starts at the
    // turn and a level leg finishes.
    if (std::abs(height) <= across) {
        route << QPointF(turnX + dirX * std::abs(height), to.y());
    } else {
        // With too little room, an upright leg comes first and the diagonal uses up what is left.
        // From (0, 0) to (10, 30) with the turn at 4, across is 6, so the line runs down to (4,
        // 24) and then slants to the end.
        route << QPointF(turnX, to.y() - sign(height) * across);
    }
    route << to;
    return route;
}

// The same idea with no turn to choose, in three points. A flat route slants first: (0, 0) to (10,
// 4) bends at (4, 4). A steep one goes straight first: (0, 0) to (4, 10) bends at (0, 6).
QPolygonF routeDown(QPointF from, QPointF to)
{
    const qreal across = std::abs(to.x() - from.x());
    const qreal height = to.y() - from.y();
    if (std::abs(height) < across)
        return {from, {from.x() + sign(to.x() - from.x()) * std::abs(height), to.y()}, to};
    return {from, {from.x(), to.y() - sign(height) * across}, to};
}

// Builds the picture in layers: table, board shadow, board with copper and print, part shadows,
// parts, and last the camera's softness and grain. Each step paints over the finished pixels below
// it, so the order decides what hides or darkens what.
QImage paintBoardPhotograph()
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    picture.fill(Background);
    const QPainterPath board = boardShape();
    const std::vector<PlacedPart> parts = boardParts();

    // The board lies a few millimetres above the table on its parts' leads and spacers.
    ShadowLayer boardShadow(picture.size());
    boardShadow.cast(board, 12);
    boardShadow.fadeAtBorder(14);
    // Applied before the board is painted, so the board covers the part of the shadow beneath it
    // and just the rim shows on the table.
    boardShadow.applyTo(picture, 0.30);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillPath(board, palette::Mask);
    drawCopper(painter, board);
    drawMountingHoles(painter);
    drawExposedPads(painter);
    drawSilkscreen(painter);
    drawMaskSheen(painter, board);
    // The painter lets go of the picture before the shadow layer changes its pixels directly.
    painter.end();

    ShadowLayer partShadows(picture.size());
    for (const PlacedPart &part : parts)
        partShadows.cast(part.outline, part.height);
    partShadows.fadeAtBorder(6);
    // The shadows of all parts go down before the first part is drawn. They darken the board and
    // its print, but not the parts themselves.
    partShadows.applyTo(picture, 0.55);

    painter.begin(&picture);
    // Beginning anew resets the painter's state, so the hints have to be set again.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedPart &part : parts)
        part.draw(painter);
    painter.end();

    soften(picture, 0.35);
    // Grain follows the softening, which would otherwise blur it away.
    addGrain(picture, GrainSeed, 3.0);
    return picture;
}

} // namespace boardphoto
