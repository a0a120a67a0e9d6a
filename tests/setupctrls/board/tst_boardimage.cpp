// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardImage.h"
#include "DesignMode.h"

#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include <algorithm>

class tst_BoardImage : public QObject
{
    Q_OBJECT

private slots:
    void destRect_data();
    void destRect();
    void ratioFollowsPicture();
    void storedPositionKeptWhileCentring();
    void firstPaintPlace_data();
    void firstPaintPlace();
    void noPictureDrawsBackgroundOnly();
    void stretchedPictureFillsControl();
    void mouseEvents();
    void compactPictureKeepsColours_data();
    void compactPictureKeepsColours();
    void pictureKeptCompactAfterItsFirstPaint();
    void pictureDrawnAroundOpaqueChildren_data();
    void pictureDrawnAroundOpaqueChildren();
};

// A picture of many colours, as a photograph is.
static QImage photographLike(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x * x + y) % 256));
    return image;
}

// A child that paints all of itself in one colour, as a ring paints all of its square: the
// board image's paint leaves its area out.
class OpaqueBlock : public QWidget
{
public:
    explicit OpaqueBlock(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::magenta); }
};

static QImage solidImage(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void tst_BoardImage::destRect_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("plain") << QSize(300, 200) << QSize(100, 50) << false << false << QRect(0, 0, 100, 50);
    QTest::newRow("stretch") << QSize(300, 200) << QSize(100, 50) << true << false << QRect(0, 0, 300, 200);
    QTest::newRow("center") << QSize(300, 200) << QSize(100, 51) << false << true << QRect(100, 74, 100, 51);
    QTest::newRow("stretch wins over center")
        << QSize(300, 200) << QSize(100, 50) << true << true << QRect(0, 0, 300, 200);
    // Division truncates toward zero when the picture is larger than the control.
    QTest::newRow("center larger picture")
        << QSize(100, 100) << QSize(203, 101) << false << true << QRect(-51, 0, 203, 101);
}

void tst_BoardImage::destRect()
{
    QFETCH(QSize, control);
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(bool, center);
    QFETCH(QRect, expected);
    QCOMPARE(boardImageDestRect(control, picture, stretch, center), expected);

    TBoardImage image;
    image.SetAutoSize(false);
    image.resize(control);
    image.SetPicture(solidImage(picture, Qt::red));
    image.SetStretch(stretch);
    image.SetCenter(center);
    QCOMPARE(image.DestRect(), expected);
}

void tst_BoardImage::ratioFollowsPicture()
{
    TBoardImage image;
    QCOMPARE(image.Ratio(), 1.0);
    QCOMPARE(image.size(), QSize(105, 105));
    image.SetPicture(solidImage(QSize(600, 500), Qt::green));
    QCOMPARE(image.Ratio(), 500.0 / 600.0);
    // AutoSize (the default) takes the picture's size.
    QCOMPARE(image.size(), QSize(600, 500));
    // A picture without a positive size leaves the ratio as it was.
    image.SetPicture(QImage());
    QCOMPARE(image.Ratio(), 500.0 / 600.0);
}

void tst_BoardImage::storedPositionKeptWhileCentring()
{
    QWidget form;
    form.resize(1000, 700);
    auto *image = new TBoardImage(&form);
    image->SetAutoSize(false);
    image->setGeometry(134, 2, 600, 500);
    image->SetStretch(true);
    image->SetPicture(solidImage(QSize(600, 500), Qt::darkGreen));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Centred on the parent's outer size, frame included.
    const auto centredIn = [&](QSize outer) {
        return QPoint((outer.width() - 600) / 2, (outer.height() - 500) / 2);
    };
    const QSize frame = form.frameGeometry().size() - form.size();
    QTRY_COMPARE(image->pos(), centredIn(QSize(1000, 700) + frame));
    QCOMPARE(image->DesignLeft(), 134);
    QCOMPARE(image->DesignTop(), 2);

    // A resized parent leaves the control in place until its next paint.
    form.resize(800, 601);
    QCOMPARE(image->pos(), centredIn(QSize(1000, 700) + frame));
    image->repaint();
    QTRY_COMPARE(image->pos(), centredIn(QSize(800, 601) + frame));
    for (int i = 0; i < 3; ++i)
        image->repaint();
    QCOMPARE(image->DesignLeft(), 134);
    QCOMPARE(image->DesignTop(), 2);
    QCOMPARE(image->size(), QSize(600, 500));
}

// Where the control stands when its first paint event reaches it: the window's first frame
// shows it there.
class FirstPaintPlace : public QObject
{
public:
    std::optional<QPoint> place;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !place)
            place = static_cast<QWidget *>(watched)->pos();
        return false;
    }
};

void tst_BoardImage::firstPaintPlace_data()
{
    QTest::addColumn<bool>("designing");
    QTest::addColumn<bool>("centreOnForm");
    QTest::addColumn<bool>("centredAtFirstPaint");
    QTest::newRow("running") << false << true << true;
    QTest::newRow("not centring") << false << false << false;
    QTest::newRow("design mode") << true << true << false;
}

void tst_BoardImage::firstPaintPlace()
{
    QFETCH(bool, designing);
    QFETCH(bool, centreOnForm);
    QFETCH(bool, centredAtFirstPaint);
    QWidget form;
    form.resize(1000, 700);
    setupctrls::setDesignMode(&form, designing);
    auto *image = new TBoardImage(&form);
    image->SetAutoSize(false);
    image->setGeometry(134, 2, 600, 500);
    image->SetStretch(true);
    image->SetCenterOnForm(centreOnForm);
    image->SetPicture(solidImage(QSize(600, 500), Qt::darkGreen));
    FirstPaintPlace firstPaint;
    image->installEventFilter(&firstPaint);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(firstPaint.place.has_value());
    const QSize outer = form.frameGeometry().size();
    const QPoint centred((outer.width() - 600) / 2, (outer.height() - 500) / 2);
    QCOMPARE(*firstPaint.place, centredAtFirstPaint ? centred : QPoint(134, 2));
    QCOMPARE(image->pos(), centredAtFirstPaint ? centred : QPoint(134, 2));
    QVERIFY(image->DesignPosSaved());
    QCOMPARE(image->DesignLeft(), 134);
    QCOMPARE(image->DesignTop(), 2);
}

void tst_BoardImage::noPictureDrawsBackgroundOnly()
{
    TBoardImage image;
    image.SetCenterOnForm(false);
    image.resize(40, 30);
    const QImage shot = image.grab().toImage();
    const QRgb background = image.palette().color(QPalette::Button).rgb();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            QCOMPARE(shot.pixel(x, y), background);
}

void tst_BoardImage::stretchedPictureFillsControl()
{
    TBoardImage image;
    image.SetCenterOnForm(false);
    image.SetAutoSize(false);
    image.resize(60, 50);
    image.SetStretch(true);
    image.SetPicture(solidImage(QSize(6, 5), QColor(10, 200, 30)));
    const QImage shot = image.grab().toImage();
    QCOMPARE(QColor(shot.pixel(0, 0)), QColor(10, 200, 30));
    QCOMPARE(QColor(shot.pixel(59, 49)), QColor(10, 200, 30));
    // The picture the highlights shade from is the same as what is on screen.
    QCOMPARE(QColor(image.RenderArea(QRect(30, 20, 5, 5)).pixel(2, 2)), QColor(10, 200, 30));
}

QTEST_MAIN(tst_BoardImage)
void tst_BoardImage::mouseEvents()
{
    // The events of a standard control, driven through the window as the platform delivers
    // them; each handler writes what it saw.
    QWidget host;
    host.resize(300, 300);
    TBoardImage image(&host);
    image.SetCenterOnForm(false);
    image.setGeometry(10, 10, 105, 105);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QWindow *window = host.windowHandle();

    QStringList seen;
    auto where = [](int x, int y) { return QStringLiteral(" %1,%2").arg(x).arg(y); };
    image.OnClick = [&](QObject *sender) { seen << (sender == &image ? "click" : "click from elsewhere"); };
    image.OnDblClick = [&](QObject *sender) {
        seen << (sender == &image ? "dblclick" : "dblclick from elsewhere");
    };
    image.OnMouseDown = [&](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        seen << QStringLiteral("down %1%2%3")
                    .arg(int(button))
                    .arg(shift & Qt::ShiftModifier ? " shift" : "")
                    .arg(where(x, y));
    };
    image.OnMouseUp = [&](QObject *, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        seen << QStringLiteral("up %1%2").arg(int(button)).arg(where(x, y));
    };
    image.OnMouseMove = [&](QObject *, Qt::KeyboardModifiers, int x, int y) { seen << "move" + where(x, y); };
    const QPoint at(30, 40); // in the window: 20,30 on the image
    QTest::mouseMove(window, at);
    QTRY_COMPARE(seen, QStringList{"move 20,30"});

    seen.clear();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QCOMPARE(seen, (QStringList{"down 1 20,30", "click", "up 1 20,30"}));

    // The second press of a double-click is a double-click and a press, never a click.
    seen.clear();
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    QCOMPARE(seen,
             (QStringList{"down 1 20,30", "click", "up 1 20,30", "dblclick", "down 1 20,30", "up 1 20,30"}));

    // Another button, a shift key, or a release away from the control (the pointer held on
    // the control is followed there): no click.
    seen.clear();
    QTest::mouseClick(window, Qt::RightButton, Qt::ShiftModifier, at);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(seen, (QStringList{"down 2 shift 20,30", "up 2 20,30", "down 1 20,30", "move 190,190",
                                "up 1 190,190"}));

    // Moves over the control with no button held.
    seen.clear();
    QTest::mouseMove(window, QPoint(60, 70));
    QTRY_COMPARE(seen, QStringList{"move 50,60"});
}

void tst_BoardImage::compactPictureKeepsColours_data()
{
    QTest::addColumn<QTransform>("toDevice");
    QTest::addColumn<QRect>("area");
    QTest::newRow("one to one") << QTransform() << QRect(0, 0, 120, 90);
    QTest::newRow("moved") << QTransform::fromTranslate(13, 7) << QRect(20, 10, 60, 40);
    QTest::newRow("1.25") << QTransform::fromScale(1.25, 1.25) << QRect(0, 0, 150, 112);
    QTest::newRow("1.5, between pixels") << QTransform(1.5, 0, 0, 1.5, 2.5, 0.5) << QRect(3, 1, 90, 70);
    QTest::newRow("2") << QTransform::fromScale(2, 2) << QRect(10, 10, 200, 150);
}

// What the control draws, which the rings shade, is the same from the compact picture at any
// scale, smooth sampling included.
void tst_BoardImage::compactPictureKeepsColours()
{
    QFETCH(QTransform, toDevice);
    QFETCH(QRect, area);
    const QImage picture = photographLike(QSize(120, 90));
    const QImage compact = compactPicture(picture);
    QCOMPARE(compact.format(), QImage::Format_RGB888);
    QCOMPARE(compact.convertToFormat(QImage::Format_RGB32), picture);

    TBoardImage image;
    image.SetPicture(picture);
    const QImage drawn = image.RenderDeviceArea(toDevice, area);
    image.SetPicture(compact);
    QCOMPARE(image.RenderDeviceArea(toDevice, area), drawn);

    // A picture with an alpha channel, or one already compact, is kept as it is.
    const QImage translucent = picture.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(compactPicture(translucent).format(), QImage::Format_ARGB32);
    QCOMPARE(compactPicture(compact).constBits(), compact.constBits());
}

// The first paint draws the 32-bit picture; once it is done the control keeps the compact one,
// and paints the same pixels from it.
void tst_BoardImage::pictureKeptCompactAfterItsFirstPaint()
{
    QWidget form;
    form.resize(400, 300);
    auto *image = new TBoardImage(&form);
    image->SetCenterOnForm(false);
    image->SetPicture(photographLike(QSize(120, 90)));
    QCOMPARE(image->Picture().format(), QImage::Format_RGB32);
    const QImage before = image->grab().toImage();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(image->Picture().format(), QImage::Format_RGB888);
    QCOMPARE(image->grab().toImage(), before);
}

void tst_BoardImage::pictureDrawnAroundOpaqueChildren_data()
{
    QTest::addColumn<QList<QRect>>("children");
    QTest::newRow("none") << QList<QRect>{};
    QTest::newRow("one inside") << QList<QRect>{{40, 30, 20, 15}};
    QTest::newRow("rows and columns of them")
        << QList<QRect>{{5, 5, 10, 10}, {30, 5, 10, 10}, {5, 40, 10, 10}, {30, 40, 30, 7}, {90, 60, 25, 25}};
    QTest::newRow("overlapping, at the edges")
        << QList<QRect>{{-5, -5, 20, 20}, {10, 10, 20, 20}, {110, 80, 20, 20}};
}

// The picture is copied into the area the opaque children leave, pixel for pixel, and the
// children keep theirs. The area is read back from the window on the screen.
void tst_BoardImage::pictureDrawnAroundOpaqueChildren()
{
    QFETCH(QList<QRect>, children);
    QWidget form;
    form.resize(300, 200);
    auto *image = new TBoardImage(&form);
    image->SetCenterOnForm(false);
    const QImage picture = photographLike(QSize(120, 90));
    image->SetPicture(picture);
    for (const QRect &place : children)
        (new OpaqueBlock(image))->setGeometry(place);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(image->Picture().format(), QImage::Format_RGB888); // the first paint is over
    const QImage shown = form.windowHandle()
                             ->screen()
                             ->grabWindow(form.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), form.size());
    const QPoint origin = image->geometry().topLeft();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool covered = std::any_of(children.cbegin(), children.cend(),
                                             [&](const QRect &place) { return place.contains(x, y); });
            const QRgb expected = covered ? qRgb(255, 0, 255) : picture.pixel(x, y);
            if (shown.pixel(origin + QPoint(x, y)) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
        }
    }
}

#include "tst_boardimage.moc"
