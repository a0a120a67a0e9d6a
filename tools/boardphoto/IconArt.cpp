// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "IconArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <map>

namespace boardphoto {
namespace {

// Describes two icons as ordered lists of filled shapes on a 32-unit grid and turns such a list
// into output. A shape later in the list covers the earlier ones, so the order of the pushes is
// part of the drawing. renderIcon paints the list and reduces it to an indexed bitmap, which
// iconXpm then writes out as source text. iconSvg goes straight from the shapes to markup and does
// not need the bitmap.
constexpr int IconSize = 32;

// Named entries of the sixteen colours.
const QColor Black(0, 0, 0);
// A fill has to equal an entry of sixteenColours() exactly, because renderIcon looks pixels up by
// value and makes a colour it cannot find transparent.
const QColor Maroon(128, 0, 0);
const QColor Green(0, 128, 0);
const QColor Olive(128, 128, 0);
const QColor Navy(0, 0, 128);
const QColor Gray(128, 128, 128);
const QColor Silver(192, 192, 192);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

IconShape box(IconShape::Kind kind, qreal left, qreal top, qreal right, qreal bottom, const QColor &fill)
{
    return {kind, {{left, top}, {right, bottom}}, fill};
}

// The last two numbers are edges, not a size: rect(10, 9, 11, 10) fills one grid unit.
IconShape rect(qreal left, qreal top, qreal right, qreal bottom, const QColor &fill)
{
    return box(IconShape::Rect, left, top, right, bottom, fill);
}

// Needs two points in the order top-left, bottom-right; at() throws if there are fewer. A
// polygon's points are corners of its outline, so callers must not pass one here.
QRectF boxOf(const IconShape &shape)
{
    return QRectF(shape.points.at(0), shape.points.at(1));
}

QPainterPath pathOf(const IconShape &shape)
{
    QPainterPath path;
    switch (shape.kind) {
    case IconShape::Rect:
        path.addRect(boxOf(shape));
        break;
    case IconShape::RoundedRect:
        path.addRoundedRect(boxOf(shape), shape.radius, shape.radius);
        break;
    case IconShape::Ellipse:
        path.addEllipse(boxOf(shape));
        break;
    case IconShape::Ring:
        // With odd-even filling the area inside both ellipses counts as outside, which leaves the
        // hole. A box of 17 by 13 with thickness 2 gets a hole of 13 by 9.
        path.setFillRule(Qt::OddEvenFill);
        path.addEllipse(boxOf(shape));
        path.addEllipse(
            boxOf(shape).adjusted(shape.thickness, shape.thickness, -shape.thickness, -shape.thickness));
        break;
    case IconShape::Polygon:
        path.addPolygon(QPolygonF(QList<QPointF>(shape.points.begin(), shape.points.end())));
        // Joins the last corner to the first, so the tables list a corner once.
        path.closeSubpath();
        break;
    }
    return path;
}

// Gives up to six significant digits without trailing zeros, so 4 becomes "4" and 15.5 stays
// "15.5". The decimal sign is a point in any locale, as SVG needs.
QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// The order matters: the position here becomes the pixel index in renderIcon and the letter in
// iconXpm, so black is 0 and "a", white is 15 and "p".
const std::vector<QRgb> &sixteenColours()
{
    static const std::vector<QRgb> colours = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return colours;
}

IconArt settingsIcon()
{
    IconArt art{QStringLiteral("Settings"), {}};
    auto &s = art.shapes;
    // The board with its dark edge.
    s.push_back({IconShape::RoundedRect, {{1, 3}, {31, 29}}, Black, 3});
    s.push_back({IconShape::RoundedRect, {{2, 4}, {30, 28}}, Green, 2});
    // Copper traces from the chip to the header.
    for (int i = 0; i < 3; ++i)
        s.push_back(rect(17, 13 + 2 * i, 23, 14 + 2 * i, Olive));
    // The chip with its legs.
    for (int i = 0; i < 4; ++i) {
        // The bars run right through the chip, so the black body must be pushed after them. At i =
        // 0 this bar spans x 8 to 17 and the body covers 9 to 16, leaving one unit at either end.
        s.push_back(rect(8, 9 + 2 * i, 17, 10 + 2 * i, Silver));
        s.push_back(rect(10 + 2 * i, 7, 11 + 2 * i, 16, Silver));
    }
    s.push_back(rect(9, 8, 16, 15, Black));
    s.push_back(rect(10, 9, 11, 10, Gray));
    // The pin header along the right edge.
    s.push_back(rect(23, 6, 28, 26, Black));
    // Rows start at y = 7 and are 3 apart, so the seventh pin fills 25 to 26 and ends level with
    // the black block.
    for (int row = 0; row < 7; ++row) {
        s.push_back(rect(24, 7 + 3 * row, 25, 8 + 3 * row, Yellow));
        s.push_back(rect(26, 7 + 3 * row, 27, 8 + 3 * row, Yellow));
    }
    // The USB socket at the left edge.
    s.push_back(rect(0, 17, 6, 23, Silver));
    s.push_back(rect(1, 18, 5, 22, Gray));
    // A jumper with its shunt, and the setup guide's ring round it.
    s.push_back(rect(8, 22, 17, 25, Black));
    for (int pin = 0; pin < 3; ++pin)
        s.push_back(rect(9 + 3 * pin, 23, 10 + 3 * pin, 24, Yellow));
    // Pushed after the pins so that it hides the two at x 9 and 12, while the third at x 15 stays
    // visible.
    s.push_back(rect(8, 21, 14, 26, Gray));
    // The 0 is the unused corner radius; it is there because thickness comes after it in the
    // struct.
    s.push_back({IconShape::Ring, {{4, 17}, {21, 30}}, Yellow, 0, 2});
    return art;
}

IconArt sampleIcon()
{
    IconArt art{QStringLiteral("Orbin32Samp"), {}};
    auto &s = art.shapes;
    // A window: frame, title bar, face.
    s.push_back(rect(1, 3, 31, 29, Black));
    s.push_back(rect(2, 4, 30, 28, Silver));
    s.push_back(rect(2, 4, 30, 9, Navy));
    s.push_back(rect(25, 5, 29, 8, Silver));
    // Eight levels of a port, read back: lit for high, dark for low.
    const bool high[8] = {true, false, true, true, false, false, true, false};
    for (int bit = 0; bit < 8; ++bit)
        s.push_back(rect(4 + 3 * bit, 11, 6 + 3 * bit, 14, high[bit] ? Red : Maroon));
    // The three buttons of a channel: drive high, input, drive low. Each face is seven pixels
    // wide, so the arrows have a middle column.
    for (int button = 0; button < 3; ++button) {
        // The buttons start at x = 2, 11 and 20, and the last ends at 29, inside the window face
        // that ends at 30.
        const qreal left = 2 + 9 * button;
        s.push_back(rect(left, 16, left + 9, 27, White));
        // Shifted by one unit to leave a white line along the top and left. The silver face then
        // stops one unit short to leave a grey line at the right and bottom, which makes the
        // button look raised.
        s.push_back(rect(left + 1, 17, left + 9, 27, Gray));
        s.push_back(rect(left + 1, 17, left + 8, 26, Silver));
    }
    // Arrow heads at 45 degrees, so their rows are 1, 3, 5 and 7 pixels wide.
    const qreal up = 6.5;
    s.push_back({IconShape::Polygon, {{up, 17}, {up + 4, 21}, {up - 4, 21}}, Red});
    // 6.5 is the middle of the first silver face, x 3 to 10, so half a unit to either side fills
    // exactly the column from 6 to 7.
    s.push_back(rect(up - 0.5, 21, up + 0.5, 25, Red));
    const qreal input = 15.5;
    s.push_back(box(IconShape::Ellipse, input - 2.5, 19, input + 2.5, 24, Olive));
    const qreal down = 24.5;
    s.push_back(rect(down - 0.5, 17, down + 0.5, 21, Green));
    s.push_back({IconShape::Polygon, {{down - 4, 21}, {down + 4, 21}, {down, 25}}, Green});
    return art;
}

QImage renderIcon(const IconArt &art)
{
    // Drawn eight times larger, then each pixel takes the colour that covers most of its
    // 8 x 8 block: shapes keep their form at 32 pixels and every pixel stays one of the
    // sixteen colours (or transparent), with no blended edge colours.
    constexpr int Zoom = 8;
    QImage large(IconSize * Zoom, IconSize * Zoom, QImage::Format_ARGB32);
    large.fill(Qt::transparent);
    {
        QPainter painter(&large);
        // Smoothing would add blended colours, which have no entry in the colour table.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(Zoom, Zoom);
        for (const IconShape &shape : art.shapes)
            painter.fillPath(pathOf(shape), shape.fill);
    }
    QList<QRgb> table(sixteenColours().begin(), sixteenColours().end());
    // Index 16, after the sixteen colours, is the transparent one.
    table.append(qRgba(0, 0, 0, 0));
    QImage icon(IconSize, IconSize, QImage::Format_Indexed8);
    icon.setColorTable(table);
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            std::map<QRgb, int> coverage;
            for (int dy = 0; dy < Zoom; ++dy)
                for (int dx = 0; dx < Zoom; ++dx)
                    ++coverage[large.pixel(x * Zoom + dx, y * Zoom + dy)];
            // On a tie the first entry in map order wins, which is the smallest colour value. A
            // block with 32 transparent and 32 opaque pixels therefore becomes transparent.
            const auto most =
                std::max_element(coverage.begin(), coverage.end(),
                                 [](const auto &a, const auto &b) { return a.second < b.second; });
            const QRgb colour = qAlpha(most->first) ? most->first : qRgba(0, 0, 0, 0);
            const qsizetype index = table.indexOf(colour);
            icon.setPixel(x, y, uint(index < 0 ? table.size() - 1 : index));
        }
    }
    return icon;
}

// Returns an empty array when the image is null, is not Format_Indexed8 or has more colours than
// the 62 symbols.
QByteArray iconXpm(const QImage &icon, const QByteArray &name)
{
    // One printable character per colour, none of which needs escaping in a C string.
    static const QByteArray symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QImage indexed = icon.format() == QImage::Format_Indexed8 ? icon : QImage();
    if (indexed.isNull() || indexed.colorCount() > symbols.size())
        return {};
    QByteArray text = "/* XPM */\nstatic const char *const " + name + "[] = {\n";
    // The XPM header holds width, height, number of colours and characters per pixel, here "32 32
    // 17 1" for an icon from renderIcon.
    text += '"' + QByteArray::number(indexed.width()) + ' ' + QByteArray::number(indexed.height()) + ' ' +
            QByteArray::number(indexed.colorCount()) + " 1\",\n";
    // Unused colours are written too, so that a symbol's position stays equal to its colour index
    // when the rows are built below.
    for (int index = 0; index < indexed.colorCount(); ++index) {
        const QRgb colour = indexed.color(index);
        const QByteArray value =
            qAlpha(colour) == 0 ? QByteArray("None") : QColor(colour).name(QColor::HexRgb).toLatin1();
        text += '"' + symbols.mid(index, 1) + " c " + value + "\",\n";
    }
    for (int y = 0; y < indexed.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < indexed.width(); ++x)
            row += symbols.at(indexed.pixelIndex(x, y));
        text += '"' + row + (y + 1 < indexed.height() ? "\",\n" : "\"};\n");
    }
    return text;
}

QByteArray iconSvg(const IconArt &art)
{
    QByteArray svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << IconSize << "\" height=\"" << IconSize
        << "\" viewBox=\"0 0 " << IconSize << ' ' << IconSize << "\">\n"
        << "  <title>" << art.title << "</title>\n";
    for (const IconShape &shape : art.shapes) {
        const QString fill = shape.fill.name();
        // Polygons have no box, so they get an empty rectangle that their case does not read.
        const QRectF area = shape.kind == IconShape::Polygon ? QRectF() : boxOf(shape);
        switch (shape.kind) {
        case IconShape::Rect:
        case IconShape::RoundedRect:
            out << "  <rect x=\"" << number(area.x()) << "\" y=\"" << number(area.y()) << "\" width=\""
                << number(area.width()) << "\" height=\"" << number(area.height()) << '"';
            // SVG uses rx for ry as well when ry is not given.
            if (shape.kind == IconShape::RoundedRect)
                out << " rx=\"" << number(shape.radius) << '"';
            out << " fill=\"" << fill << "\"/>\n";
            break;
        case IconShape::Ellipse:
            out << "  <ellipse cx=\"" << number(area.center().x()) << "\" cy=\"" << number(area.center().y())
                << "\" rx=\"" << number(area.width() / 2) << "\" ry=\"" << number(area.height() / 2)
                << "\" fill=\"" << fill << "\"/>\n";
            break;
        // For a box of 17 by 13 and thickness 2 the radii are 7.5 and 5.5. On the axes the stroke
        // then reaches from 6.5 to 8.5 and from 4.5 to 6.5, the same band that pathOf fills.
        case IconShape::Ring:
            // A stroke down the middle of the ring's band.
            out << "  <ellipse cx=\"" << number(area.center().x()) << "\" cy=\"" << number(area.center().y())
                << "\" rx=\"" << number((area.width() - shape.thickness) / 2) << "\" ry=\""
                << number((area.height() - shape.thickness) / 2) << "\" fill=\"none\" stroke=\"" << fill
                << "\" stroke-width=\"" << number(shape.thickness) << "\"/>\n";
            break;
        case IconShape::Polygon: {
            out << "  <polygon points=\"";
            for (size_t i = 0; i < shape.points.size(); ++i)
                out << (i ? " " : "") << number(shape.points[i].x()) << ',' << number(shape.points[i].y());
            out << "\" fill=\"" << fill << "\"/>\n";
            break;
        }
        }
    }
    out << "</svg>\n";
    // The stream buffers its text, so it must be flushed before svg is returned or the end could
    // be missing.
    out.flush();
    return svg;
}

} // namespace boardphoto
