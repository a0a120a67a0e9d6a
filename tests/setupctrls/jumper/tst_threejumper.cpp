// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "CanvasShapes.h"
#include "JumperDrawing.h"
#include "JumperGeometry.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QGuiApplication>
#include <QtTest>

#include <set>

using namespace setupctrls;

namespace QTest {
template <> char *toString(const PixelBox &box)
{
    return qstrdup(QStringLiteral("(%1, %2)-(%3, %4)")
                       .arg(box.left)
                       .arg(box.top)
                       .arg(box.right)
                       .arg(box.bottom)
                       .toLatin1());
}
} // namespace QTest

// A radio panel under another class name: jumpers go by the exact class name of their parent.
class TDerivedPanel : public TRadioPanel
{
    Q_OBJECT
public:
    using TRadioPanel::TRadioPanel;
};

class tst_ThreeJumper : public QObject
{
    Q_OBJECT

private slots:
    void roundsTiesToEven_data();
    void roundsTiesToEven();
    void geometry_data();
    void geometry();
    void boxes_data();
    void boxes();
    void pinRadius_data();
    void pinRadius();
    void orientedPixelMapping_data();
    void orientedPixelMapping();

    void shapesStayInsideTheirBox();
    void roundRectCorners();

    void paintedPixels_data();
    void paintedPixels();
    void drawingIsCrisp_data();
    void drawingIsCrisp();
    void scaledDisplayDrawsWholeDevicePixels();
    void borderlessBaseHasNoOutline();
    void tinyJumperShowsNoPins();
    void backgroundFollowsParentClassName();

    void clickAdvances_data();
    void clickAdvances();
    void clickNeedsLeftPressAndReleaseOver();
    void doubleClickIsOneClick();
    void settersNeverClick();
    void openRefusedWhileNotAllowed();
    void disallowingOpenMovesToLeft();

    void uprightTurnsNeverResize();
    void sidewaysTurnSwapsAtNextPaint();
    void turnBeforeFirstPaintSwapsNothing();
};

namespace {

const QRgb Gray = qRgb(0x80, 0x80, 0x80);
const QRgb Yellow = qRgb(0xFF, 0xFF, 0x00);
const QRgb Maroon = qRgb(0x80, 0x00, 0x00);
const QRgb Black = qRgb(0, 0, 0);
const QColor PanelColor(12, 200, 34);

QImage painted(TThreeJumper &jumper)
{
    return jumper.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage blank(int width, int height, QRgb colour = qRgb(255, 255, 255))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A jumper on a radio panel of a colour no part of the jumper uses.
struct PanelFixture
{
    TRadioPanel panel;
    TThreeJumper *jumper;

    PanelFixture() : jumper(new TThreeJumper(&panel))
    {
        panel.SetColor(PanelColor);
        panel.resize(120, 120);
    }
};

} // namespace

void tst_ThreeJumper::roundsTiesToEven_data()
{
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("3.5 up") << 14 << 4 << 4;
    QTest::newRow("4.5 down") << 18 << 4 << 4;
    QTest::newRow("2.5 down") << 10 << 4 << 2;
    QTest::newRow("0.5 down") << 2 << 4 << 0;
    QTest::newRow("below half") << 11 << 9 << 1;
    QTest::newRow("above half") << 14 << 9 << 2;
    QTest::newRow("-0.5 to zero") << -1 << 2 << 0;
    QTest::newRow("-1.5 to -2") << -3 << 2 << -2;
    QTest::newRow("-0.44 to zero") << -4 << 9 << 0;
    QTest::newRow("-0.75 to -1") << -3 << 4 << -1;
}

void tst_ThreeJumper::roundsTiesToEven()
{
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(roundHalfEven(numerator, denominator), expected);
}

void tst_ThreeJumper::geometry_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("A");
    QTest::addColumn<int>("M");
    QTest::addColumn<int>("rightPin");
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("Y");
    QTest::addColumn<int>("K");
    QTest::newRow("43x18") << 43 << 18 << 10 << 21 << 33 << 3 << 9 << 13;
    QTest::newRow("54x22") << 54 << 22 << 13 << 27 << 41 << 4 << 11 << 16;
    // Sideways 43 x 18 is drawn at 18 x 43: short and tall.
    QTest::newRow("18x43") << 18 << 43 << 5 << 9 << 13 << 1 << 21 << 6;
    QTest::newRow("W 14") << 14 << 18 << 4 << 7 << 10 << 1 << 9 << 5;
    QTest::newRow("W 13") << 13 << 18 << 3 << 6 << 10 << 0 << 9 << 5;
    QTest::newRow("empty") << 0 << 0 << 1 << 0 << -1 << 0 << 0 << 1;
}

void tst_ThreeJumper::geometry()
{
    QFETCH(int, W);
    QFETCH(int, H);
    const JumperGeometry g = jumperGeometry(W, H);
    QTEST(g.A, "A");
    QTEST(g.M, "M");
    QTEST(g.RightPin, "rightPin");
    QTEST(g.R, "R");
    QTEST(g.Y, "Y");
    QTEST(g.K, "K");
}

void tst_ThreeJumper::boxes_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<PixelBox>("base");
    QTest::addColumn<int>("corner");
    QTest::addColumn<PixelBox>("leftPin");
    QTest::addColumn<PixelBox>("middlePin");
    QTest::addColumn<PixelBox>("rightPin");
    QTest::addColumn<PixelBox>("leftShunt");
    QTest::addColumn<PixelBox>("rightShunt");
    QTest::newRow("43x18") << 43 << 18 << PixelBox{1, 1, 42, 17} << 9 << PixelBox{7, 6, 13, 12}
                           << PixelBox{18, 6, 24, 12} << PixelBox{30, 6, 36, 12} << PixelBox{0, 0, 27, 18}
                           << PixelBox{15, 0, 43, 18};
    QTest::newRow("54x22") << 54 << 22 << PixelBox{1, 1, 53, 21} << 11 << PixelBox{9, 7, 17, 15}
                           << PixelBox{23, 7, 31, 15} << PixelBox{37, 7, 45, 15} << PixelBox{0, 0, 35, 22}
                           << PixelBox{19, 0, 54, 22};
}

void tst_ThreeJumper::boxes()
{
    QFETCH(int, W);
    QFETCH(int, H);
    const JumperGeometry g = jumperGeometry(W, H);
    QTEST(g.Base, "base");
    QTEST(g.Corner, "corner");
    QTEST(g.Pins[0], "leftPin");
    QTEST(g.Pins[1], "middlePin");
    QTEST(g.Pins[2], "rightPin");
    QTEST(g.LeftShunt, "leftShunt");
    QTEST(g.RightShunt, "rightShunt");
}

void tst_ThreeJumper::pinRadius_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("R");
    // A wide jumper, so that the height alone limits the radius.
    QTest::newRow("H 16 rounds 3.5 up") << 100 << 16 << 4;
    QTest::newRow("H 20 rounds 4.5 down") << 100 << 20 << 4;
    QTest::newRow("H 12 rounds 2.5 down") << 100 << 12 << 2;
    QTest::newRow("H 5") << 100 << 5 << 1;
    QTest::newRow("H 4") << 100 << 4 << 0;
    QTest::newRow("H 1") << 100 << 1 << 0;
    // A tall jumper, so that the width alone limits it.
    QTest::newRow("W 14") << 14 << 100 << 1;
    QTest::newRow("W 13") << 13 << 100 << 0;
    QTest::newRow("W 3") << 3 << 100 << 0;
}

void tst_ThreeJumper::pinRadius()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QTEST(jumperGeometry(W, H).R, "R");
}

void tst_ThreeJumper::orientedPixelMapping_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<QSize>("size");
    // Where working pixels (0, 0), (2, 0) and (0, 1) of a 3 x 2 drawing land.
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QPoint>("rightEnd");
    QTest::addColumn<QPoint>("below");
    QTest::newRow("up") << otUp << QSize(3, 2) << QPoint(0, 0) << QPoint(2, 0) << QPoint(0, 1);
    QTest::newRow("down") << otDown << QSize(3, 2) << QPoint(2, 1) << QPoint(0, 1) << QPoint(2, 0);
    // Counter-clockwise: the left end goes to the bottom.
    QTest::newRow("left") << otLeft << QSize(2, 3) << QPoint(0, 2) << QPoint(0, 0) << QPoint(1, 2);
    // Clockwise: the left end goes to the top.
    QTest::newRow("right") << otRight << QSize(2, 3) << QPoint(1, 0) << QPoint(1, 2) << QPoint(0, 0);
}

void tst_ThreeJumper::orientedPixelMapping()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, origin);
    QFETCH(QPoint, rightEnd);
    QFETCH(QPoint, below);
    QCOMPARE(orientedSize(orientation, 3, 2), size);
    QCOMPARE(orientedPixel(orientation, 3, 2, 0, 0), origin);
    QCOMPARE(orientedPixel(orientation, 3, 2, 2, 0), rightEnd);
    QCOMPARE(orientedPixel(orientation, 3, 2, 0, 1), below);

    // The picture turns the same way, every pixel carried along.
    QImage work = blank(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            work.setPixel(x, y, qRgb(10 * x, 100 * y, 7));
    const QImage out = orientJumperImage(work, orientation);
    QCOMPARE(out.size(), size);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            QCOMPARE(out.pixel(orientedPixel(orientation, 3, 2, x, y)), work.pixel(x, y));
}

void tst_ThreeJumper::shapesStayInsideTheirBox()
{
    const QRgb pen = qRgb(1, 2, 3);
    const QRgb brush = qRgb(200, 100, 50);
    const QRgb paper = qRgb(255, 255, 255);

    // A rectangle: the pen runs along the box's first and last included rows and columns.
    QImage image = blank(8, 8);
    drawRectangle(image, PixelBox{2, 2, 6, 5}, ShapeStyle{pen, brush});
    QCOMPARE(image.pixel(2, 2), pen);
    QCOMPARE(image.pixel(5, 4), pen);
    QCOMPARE(image.pixel(3, 3), brush);
    QCOMPARE(image.pixel(4, 3), brush);
    QCOMPARE(image.pixel(6, 3), paper);
    QCOMPARE(image.pixel(3, 5), paper);
    QCOMPARE(image.pixel(1, 3), paper);

    // An ellipse of a 6 x 6 box: round, symmetric, and nothing outside the box.
    image = blank(10, 10);
    const PixelBox box{2, 3, 8, 9};
    drawEllipse(image, box, ShapeStyle{std::nullopt, brush});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inBox = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (!inBox)
                QCOMPARE(image.pixel(x, y), paper);
            const int mirroredX = box.left + box.right - 1 - x;
            const int mirroredY = box.top + box.bottom - 1 - y;
            if (inBox) {
                QCOMPARE(image.pixel(mirroredX, y), image.pixel(x, y));
                QCOMPARE(image.pixel(x, mirroredY), image.pixel(x, y));
            }
        }
    QCOMPARE(image.pixel(2, 3), paper); // corner of the box
    QCOMPARE(image.pixel(2, 5), brush); // middle of the left side
    QCOMPARE(image.pixel(4, 3), brush); // middle of the top
    QCOMPARE(image.pixel(5, 6), brush); // centre

    // A shape partly outside the picture is clipped, not wrapped.
    image = blank(4, 4);
    drawRectangle(image, PixelBox{-3, -3, 2, 2}, ShapeStyle{pen, brush});
    QCOMPARE(image.pixel(1, 1), pen);
    QCOMPARE(image.pixel(0, 0), brush);
    QCOMPARE(image.pixel(2, 2), paper);
    QCOMPARE(image.pixel(3, 0), paper);
}

void tst_ThreeJumper::roundRectCorners()
{
    const QRgb pen = qRgb(0, 0, 0);
    const QRgb brush = qRgb(128, 128, 128);
    const QRgb paper = qRgb(255, 255, 255);
    QImage image = blank(43, 18);
    drawRoundRect(image, PixelBox{1, 1, 42, 17}, 9, 9, ShapeStyle{pen, brush});
    // The corners are cut away at all four ends...
    QCOMPARE(image.pixel(1, 1), paper);
    QCOMPARE(image.pixel(41, 1), paper);
    QCOMPARE(image.pixel(1, 16), paper);
    QCOMPARE(image.pixel(41, 16), paper);
    // ...the straight sides carry the outline...
    QCOMPARE(image.pixel(1, 9), pen);
    QCOMPARE(image.pixel(41, 9), pen);
    QCOMPARE(image.pixel(21, 1), pen);
    QCOMPARE(image.pixel(21, 16), pen);
    // ...and nothing lies outside the box.
    QCOMPARE(image.pixel(0, 9), paper);
    QCOMPARE(image.pixel(42, 9), paper);
    QCOMPARE(image.pixel(21, 17), paper);
    QCOMPARE(image.pixel(21, 9), brush);

    // Without corners it is a plain rectangle.
    QImage plain = blank(20, 10);
    QImage rounded = blank(20, 10);
    drawRectangle(plain, PixelBox{2, 1, 18, 9}, ShapeStyle{pen, brush});
    drawRoundRect(rounded, PixelBox{2, 1, 18, 9}, 0, 0, ShapeStyle{pen, brush});
    QCOMPARE(rounded, plain);
}

void tst_ThreeJumper::paintedPixels_data()
{
    QTest::addColumn<TOrientationType>("orientation");
    QTest::addColumn<TJumperState>("state");
    const std::pair<const char *, TOrientationType> orientations[] = {
        {"up", otUp}, {"down", otDown}, {"left", otLeft}, {"right", otRight}};
    for (const auto &[name, orientation] : orientations) {
        QTest::addRow("%s, shunt left", name) << orientation << jsLeft;
        QTest::addRow("%s, shunt right", name) << orientation << jsRight;
    }
}

void tst_ThreeJumper::paintedPixels()
{
    QFETCH(TOrientationType, orientation);
    QFETCH(TJumperState, state);
    PanelFixture fixture;
    TThreeJumper &jumper = *fixture.jumper;
    // A sideways jumper is laid out with its size already turned.
    jumper.resize(isSideways(orientation) ? QSize(18, 43) : QSize(43, 18));
    jumper.SetOrientation(orientation);
    jumper.SetJumperState(state);
    const QImage shot = painted(jumper);
    QCOMPARE(jumper.size(), isSideways(orientation) ? QSize(18, 43) : QSize(43, 18));

    // Points of the 43 x 18 horizontal drawing, looked up where the orientation puts them.
    auto at = [&](int x, int y) {
        const QPoint p = orientedPixel(orientation, 43, 18, x, y);
        return shot.pixel(p);
    };
    const bool left = state == jsLeft;
    const int coveredEnd = left ? 3 : 39;
    const int openEnd = left ? 38 : 4;
    const int openCorner = left ? 41 : 1;
    QCOMPARE(at(coveredEnd, 9), Maroon);
    QCOMPARE(at(coveredEnd, 0), Black); // the shunt's outline across the full height
    QCOMPARE(at(openEnd, 9), Gray);
    QCOMPARE(at(openCorner, 9), Black);               // the base's outline at the open end
    QCOMPARE(at(openCorner, 1), PanelColor.rgb());    // outside the rounded corner
    QCOMPARE(at(left ? 42 : 0, 9), PanelColor.rgb()); // beside the base
    for (int pinCentre : {10, 21, 33})
        QCOMPARE(at(pinCentre, 9), Yellow);
}

void tst_ThreeJumper::drawingIsCrisp_data()
{
    QTest::addColumn<TJumperState>("state");
    QTest::newRow("open") << jsOpen;
    QTest::newRow("left") << jsLeft;
    QTest::newRow("right") << jsRight;
}

void tst_ThreeJumper::drawingIsCrisp()
{
    QFETCH(TJumperState, state);
    PanelFixture fixture;
    fixture.jumper->resize(54, 22);
    fixture.jumper->SetJumperState(state);
    const QImage shot = painted(*fixture.jumper);
    // Nothing blended: every pixel is one of the five colours of the drawing.
    const std::set<QRgb> allowed = {Gray, Yellow, Maroon, Black, PanelColor.rgb()};
    std::set<QRgb> seen;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            QVERIFY2(allowed.count(shot.pixel(x, y)),
                     qPrintable(QStringLiteral("blended pixel at %1, %2").arg(x).arg(y)));
            seen.insert(shot.pixel(x, y));
        }
    QCOMPARE(seen.count(Maroon), std::size_t(state == jsOpen ? 0 : 1));
    QCOMPARE(seen.count(Yellow), std::size_t(1));
}

void tst_ThreeJumper::scaledDisplayDrawsWholeDevicePixels()
{
    // At 120 dpi (a scale of 1.25) the 43 x 18 jumper covers 53.75 x 22.5 device pixels; drawn
    // at a logical x of 3, it starts at device x 3.75. Its picture starts on the nearest whole
    // device pixel and is drawn from its device size, not stretched from the 96-dpi picture.
    PanelFixture fixture;
    TThreeJumper &jumper = *fixture.jumper;
    jumper.SetJumperState(jsLeft);
    QImage device(80, 30, QImage::Format_RGB32);
    device.fill(Qt::white);
    device.setDevicePixelRatio(1.25);
    jumper.render(&device, QPoint(3, 0));

    const QSize workingSize = jumper.WorkBitmap().size();
    QCOMPARE(workingSize, QSize(54, 23)); // device extent rounded: from 4 to 58, from 0 to 23
    const JumperGeometry g = jumperGeometry(54, 23);
    const int left = 4;
    QCOMPARE(device.pixel(left - 1, g.Y), qRgb(255, 255, 255));
    QCOMPARE(device.pixel(left, g.Y), Black); // the shunt's outline, whole
    QCOMPARE(device.pixel(left + 1, g.Y), Maroon);
    for (int centre : {g.A, g.M, g.RightPin})
        QCOMPARE(device.pixel(left + centre, g.Y), Yellow);
    QCOMPARE(device.pixel(left + 53 - 1, g.Y), Black); // the base's outline at the open end
    QCOMPARE(device.pixel(left + 53, g.Y), PanelColor.rgb());
    const std::set<QRgb> allowed = {Gray, Yellow, Maroon, Black, PanelColor.rgb(), qRgb(255, 255, 255)};
    for (int y = 0; y < device.height(); ++y)
        for (int x = 0; x < device.width(); ++x)
            QVERIFY2(allowed.count(device.pixel(x, y)),
                     qPrintable(QStringLiteral("blended pixel at %1, %2").arg(x).arg(y)));
}

void tst_ThreeJumper::borderlessBaseHasNoOutline()
{
    PanelFixture fixture;
    fixture.jumper->SetBorderStyle(bsNone);
    const QImage shot = painted(*fixture.jumper);
    QCOMPARE(shot.pixel(1, 9), Gray);
    QCOMPARE(shot.pixel(41, 9), Gray);
    QCOMPARE(shot.pixel(21, 1), Gray);
    QCOMPARE(shot.pixel(0, 9), PanelColor.rgb());
}

void tst_ThreeJumper::tinyJumperShowsNoPins()
{
    PanelFixture fixture;
    for (const QSize size : {QSize(13, 18), QSize(43, 4)}) {
        fixture.jumper->resize(size);
        const QImage shot = painted(*fixture.jumper);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                QVERIFY(shot.pixel(x, y) != Yellow);
    }
    // One pixel wider and the pins appear.
    fixture.jumper->resize(14, 18);
    QCOMPARE(painted(*fixture.jumper).pixel(4, 9), Yellow);
}

void tst_ThreeJumper::backgroundFollowsParentClassName()
{
    const QRgb buttonFace = QGuiApplication::palette().color(QPalette::Button).rgb();
    QVERIFY(buttonFace != PanelColor.rgb());

    QWidget plain;
    TThreeJumper onPlain(&plain);
    QCOMPARE(painted(onPlain).pixel(0, 0), buttonFace);

    TDerivedPanel derived;
    derived.SetColor(PanelColor);
    TThreeJumper onDerived(&derived);
    QCOMPARE(painted(onDerived).pixel(0, 0), buttonFace);

    TThreeJumper alone;
    QCOMPARE(painted(alone).pixel(0, 0), buttonFace);

    PanelFixture fixture;
    QCOMPARE(painted(*fixture.jumper).pixel(0, 0), PanelColor.rgb());
    // The panel's colour is read at every paint.
    fixture.panel.SetColor(QColor(1, 2, 3));
    QCOMPARE(painted(*fixture.jumper).pixel(0, 0), qRgb(1, 2, 3));
}

void tst_ThreeJumper::clickAdvances_data()
{
    QTest::addColumn<bool>("allowOpen");
    QTest::addColumn<TJumperState>("from");
    QTest::addColumn<TJumperState>("to");
    QTest::newRow("open to left") << true << jsOpen << jsLeft;
    QTest::newRow("left to right") << true << jsLeft << jsRight;
    QTest::newRow("right to open") << true << jsRight << jsOpen;
    QTest::newRow("no open: left to right") << false << jsLeft << jsRight;
    QTest::newRow("no open: right to left") << false << jsRight << jsLeft;
}

void tst_ThreeJumper::clickAdvances()
{
    QFETCH(bool, allowOpen);
    QFETCH(TJumperState, from);
    QFETCH(TJumperState, to);
    TThreeJumper jumper;
    jumper.SetJumperState(from);
    jumper.SetAllowOpen(allowOpen);
    QCOMPARE(jumper.JumperState(), from);
    QList<TJumperState> seen;
    QObject *sender = nullptr;
    jumper.OnClick = [&](QObject *s) {
        sender = s;
        seen.append(jumper.JumperState());
    };
    QTest::mouseClick(&jumper, Qt::LeftButton, {}, QPoint(20, 9));
    QCOMPARE(jumper.JumperState(), to);
    // The handler runs once, after the move, with the jumper as sender.
    QCOMPARE(seen, QList<TJumperState>{to});
    QCOMPARE(sender, &jumper);
}

void tst_ThreeJumper::clickNeedsLeftPressAndReleaseOver()
{
    TThreeJumper jumper;
    jumper.SetJumperState(jsLeft);
    int clicks = 0;
    jumper.OnClick = [&](QObject *) { ++clicks; };

    QTest::mouseClick(&jumper, Qt::RightButton, {}, QPoint(20, 9));
    QTest::mousePress(&jumper, Qt::LeftButton, {}, QPoint(20, 9));
    QTest::mouseRelease(&jumper, Qt::LeftButton, {}, QPoint(60, 9)); // released beside it
    QTest::mouseRelease(&jumper, Qt::LeftButton, {}, QPoint(20, 9)); // no press before it
    QCOMPARE(clicks, 0);
    QCOMPARE(jumper.JumperState(), jsLeft);

    // Click() itself, as the platform calls it, advances and reports.
    jumper.Click();
    QCOMPARE(clicks, 1);
    QCOMPARE(jumper.JumperState(), jsRight);
}

void tst_ThreeJumper::doubleClickIsOneClick()
{
    // Through the window, as the platform delivers a double-click: press, release, the second
    // press as a double-click, release. The shunt moves on once; both presses are reported.
    TThreeJumper jumper;
    jumper.SetAllowOpen(true);
    jumper.SetJumperState(jsLeft);
    jumper.resize(43, 18);
    jumper.show();
    QVERIFY(QTest::qWaitForWindowExposed(&jumper));
    QList<TJumperState> clicks;
    int downs = 0;
    int ups = 0;
    jumper.OnClick = [&](QObject *) { clicks.append(jumper.JumperState()); };
    jumper.OnMouseDown = [&](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        downs += button == Qt::LeftButton;
    };
    jumper.OnMouseUp = [&](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        ups += button == Qt::LeftButton;
    };
    QTest::mouseDClick(jumper.windowHandle(), Qt::LeftButton, {}, QPoint(20, 9));
    QCOMPARE(clicks, QList<TJumperState>{jsRight});
    QCOMPARE(jumper.JumperState(), jsRight);
    QCOMPARE(downs, 2);
    QCOMPARE(ups, 2);

    // The next single click moves it on again.
    QTest::mouseClick(jumper.windowHandle(), Qt::LeftButton, {}, QPoint(20, 9));
    QCOMPARE(clicks, (QList<TJumperState>{jsRight, jsOpen}));
}

void tst_ThreeJumper::settersNeverClick()
{
    TThreeJumper jumper;
    int clicks = 0;
    jumper.OnClick = [&](QObject *) { ++clicks; };
    jumper.SetJumperState(jsRight);
    jumper.SetJumperState(jsLeft);
    jumper.SetJumperState(jsOpen);
    jumper.SetAllowOpen(false);
    jumper.SetOrientation(otLeft);
    QCOMPARE(jumper.JumperState(), jsLeft);
    QCOMPARE(clicks, 0);
}

void tst_ThreeJumper::openRefusedWhileNotAllowed()
{
    TThreeJumper jumper;
    QCOMPARE(jumper.JumperState(), jsOpen);
    QVERIFY(jumper.AllowOpen());
    jumper.SetJumperState(jsRight);
    jumper.SetAllowOpen(false);
    jumper.SetJumperState(jsOpen);
    QCOMPARE(jumper.JumperState(), jsRight);
    jumper.SetAllowOpen(true);
    jumper.SetJumperState(jsOpen);
    QCOMPARE(jumper.JumperState(), jsOpen);
}

void tst_ThreeJumper::disallowingOpenMovesToLeft()
{
    TThreeJumper jumper;
    jumper.SetAllowOpen(false);
    QCOMPARE(jumper.JumperState(), jsLeft);
    // A jumper that is not open keeps its state.
    TThreeJumper right;
    right.SetJumperState(jsRight);
    right.SetAllowOpen(false);
    QCOMPARE(right.JumperState(), jsRight);
}

void tst_ThreeJumper::uprightTurnsNeverResize()
{
    PanelFixture fixture;
    TThreeJumper &jumper = *fixture.jumper;
    painted(jumper);
    jumper.SetOrientation(otDown);
    QVERIFY(!jumper.SwapPending());
    painted(jumper);
    painted(jumper);
    QCOMPARE(jumper.size(), QSize(43, 18));

    // Sideways, a turn from left to right keeps the turned size.
    jumper.SetOrientation(otLeft);
    painted(jumper);
    QCOMPARE(jumper.size(), QSize(18, 43));
    jumper.SetOrientation(otRight);
    QVERIFY(!jumper.SwapPending());
    painted(jumper);
    painted(jumper);
    QCOMPARE(jumper.size(), QSize(18, 43));
}

void tst_ThreeJumper::sidewaysTurnSwapsAtNextPaint()
{
    PanelFixture fixture;
    TThreeJumper &jumper = *fixture.jumper;
    jumper.SetJumperState(jsLeft);
    painted(jumper);
    QVERIFY(jumper.Painted());

    jumper.SetOrientation(otLeft);
    QVERIFY(jumper.SwapPending());
    QCOMPARE(jumper.size(), QSize(43, 18)); // nothing moves until the next paint
    painted(jumper);
    QVERIFY(!jumper.SwapPending());
    QCOMPARE(jumper.size(), QSize(18, 43));

    // Drawn again in its new shape: pins in a column, the left pin at the bottom.
    const QImage shot = painted(jumper);
    QCOMPARE(shot.size(), QSize(18, 43));
    QCOMPARE(shot.pixel(9, 42 - 10), Yellow);
    QCOMPARE(shot.pixel(9, 42 - 33), Yellow);
    QCOMPARE(shot.pixel(9, 42 - 3), Maroon);

    // And back upright.
    jumper.SetOrientation(otUp);
    painted(jumper);
    QCOMPARE(jumper.size(), QSize(43, 18));
}

void tst_ThreeJumper::turnBeforeFirstPaintSwapsNothing()
{
    PanelFixture fixture;
    TThreeJumper &jumper = *fixture.jumper;
    // As when a stored sideways size and orientation are loaded together.
    jumper.resize(18, 43);
    jumper.SetOrientation(otRight);
    QVERIFY(jumper.SwapPending());
    painted(jumper);
    QVERIFY(!jumper.SwapPending());
    QCOMPARE(jumper.size(), QSize(18, 43));
    painted(jumper);
    QCOMPARE(jumper.size(), QSize(18, 43));
}

QTEST_MAIN(tst_ThreeJumper)
#include "tst_threejumper.moc"
