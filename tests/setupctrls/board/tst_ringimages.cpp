// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DevicePixels.h"
#include "RingImages.h"
#include "Shading.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <QtTest>

// The ring images of a highlight, without any widget: what they are shaded from, when, and how
// they are drawn over the control.
class tst_RingImages : public QObject
{
    Q_OBJECT

private slots:
    void unbuiltImagesHaveTheControlSize();
    void idleAtBuildStatesWhenAsked_data();
    void idleAtBuildStatesWhenAsked();
    void rebuildStartsAfresh();
    void currentFollowsTheState_data();
    void currentFollowsTheState();
    void drawnPixelForPixel_data();
    void drawnPixelForPixel();
    void stretchedWhenBuiltForAnotherScale();
};

namespace {

const TRingImages::Colours Yellow{0x0000FFFF, 0.25F, 0.8F, 0.5F};
const TRingImages::Colours Blue{0x00FF0000, 0.3F, 0.9F, 0.6F};

QImage noise(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = random.generate() | 0xFF000000U;
    }
    return image;
}

QImage shaded(const QImage &beneath, QSize ring, bool doubled, TColor color, float strength)
{
    QImage image = beneath.copy();
    ShadeEllipse(image, ring.width() - 1, ring.height() - 1, doubled, color, strength);
    return image;
}

// Pixels compared without their device pixel ratio.
bool samePixels(QImage a, QImage b)
{
    a.setDevicePixelRatio(1);
    b.setDevicePixelRatio(1);
    return a == b;
}

} // namespace

void tst_RingImages::idleAtBuildStatesWhenAsked_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("size");

    QTest::newRow("unscaled") << 1.0 << QPoint(96, 23) << QSize(44, 44);
    QTest::newRow("double") << 2.0 << QPoint(407, 67) << QSize(52, 30);
    QTest::newRow("one and a quarter") << 1.25 << QPoint(21, 267) << QSize(63, 41);
    QTest::newRow("one and a half, odd place") << 1.5 << QPoint(3, 5) << QSize(50, 29);
}

void tst_RingImages::idleAtBuildStatesWhenAsked()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    const QTransform toDevice =
        QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
    const QRect ring = devicepixels::deviceArea(toDevice, size);
    // At a fractional scale the images hold one more column and row of what lies beneath.
    const QSize extra = devicepixels::isWholeScale(ratio) ? QSize(0, 0) : QSize(1, 1);
    const QRect expectedArea(ring.topLeft(), ring.size() + extra);

    QList<QRect> asked;
    QImage beneath;
    TRingImages rings(size);
    rings.build(toDevice, size, Yellow, [&](const QRect &area) {
        asked.append(area);
        beneath = noise(area.size(), 7);
        return beneath;
    });
    QCOMPARE(asked, QList<QRect>{expectedArea});
    QCOMPARE(rings.ringDeviceSize(), ring.size());
    QCOMPARE(rings.idle().size(), expectedArea.size());
    QCOMPARE(rings.idle().devicePixelRatio(), ratio);
    QVERIFY(samePixels(rings.idle(), shaded(beneath, ring.size(), false, Yellow.color, Yellow.idleStrength)));

    // The lit and active rings wait for their first use, then come from the same pixels, asked
    // for once more then.
    QVERIFY(rings.statesPending());
    QVERIFY(
        samePixels(rings.active(), shaded(beneath, ring.size(), true, Yellow.color, Yellow.activeStrength)));
    QVERIFY(!rings.statesPending());
    QVERIFY(samePixels(rings.lit(), shaded(beneath, ring.size(), false, Yellow.color, Yellow.litStrength)));
    QCOMPARE(rings.active().devicePixelRatio(), ratio);
    QCOMPARE(rings.lit().devicePixelRatio(), ratio);
    QCOMPARE(asked, (QList<QRect>{expectedArea, expectedArea}));
}

void tst_RingImages::unbuiltImagesHaveTheControlSize()
{
    // Before any build each image, made when first asked for, is one of the control's size that
    // a paint can draw.
    const QSize size(65, 65);
    const TRingImages rings(size);
    QVERIFY(!rings.statesPending());
    for (const QImage *image : {&rings.idle(), &rings.lit(), &rings.active(), &rings.current(true, true)}) {
        QCOMPARE(image->size(), size);
        QCOMPARE(image->format(), QImage::Format_RGB32);
    }
    QCOMPARE(rings.ringDeviceSize(), size);
}

void tst_RingImages::rebuildStartsAfresh()
{
    // A build after another, before the states were shaded, shades them from its own pixels and
    // colours, not from the first build's.
    const QSize size(40, 30);
    TRingImages rings(size);
    rings.build(QTransform(), size, Yellow, [](const QRect &area) { return noise(area.size(), 1); });
    QImage second = noise(size, 2);
    rings.build(QTransform(), size, Blue, [&second](const QRect &) { return second; });
    QVERIFY(samePixels(rings.idle(), shaded(second, size, false, Blue.color, Blue.idleStrength)));
    QVERIFY(samePixels(rings.lit(), shaded(second, size, false, Blue.color, Blue.litStrength)));
    QVERIFY(samePixels(rings.active(), shaded(second, size, true, Blue.color, Blue.activeStrength)));
    // Built again after the states were shaded: they wait again, for the new pixels.
    QImage third = noise(size, 3);
    rings.build(QTransform(), size, Yellow, [&third](const QRect &) { return third; });
    QVERIFY(rings.statesPending());
    QVERIFY(samePixels(rings.lit(), shaded(third, size, false, Yellow.color, Yellow.litStrength)));
}

void tst_RingImages::currentFollowsTheState_data()
{
    QTest::addColumn<bool>("popupActive");
    QTest::addColumn<bool>("lit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("dark") << false << false << "idle";
    QTest::newRow("lit") << false << true << "lit";
    QTest::newRow("window active, dark") << true << false << "lit";
    QTest::newRow("window active, lit") << true << true << "active";
}

void tst_RingImages::currentFollowsTheState()
{
    QFETCH(bool, popupActive);
    QFETCH(bool, lit);
    QFETCH(QString, expected);
    const QSize size(30, 20);
    TRingImages rings(size);
    rings.build(QTransform(), size, Yellow, [](const QRect &area) { return noise(area.size(), 4); });
    const QImage &current = rings.current(popupActive, lit);
    const QImage &wanted = expected == "idle"  ? rings.idle()
                           : expected == "lit" ? rings.lit()
                                               : rings.active();
    QCOMPARE(&current, &wanted);
    QVERIFY(rings.idle() != rings.lit() && rings.lit() != rings.active());
}

void tst_RingImages::drawnPixelForPixel_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("offset");

    QTest::newRow("unscaled") << 1.0 << QPoint(5, 7);
    QTest::newRow("double") << 2.0 << QPoint(5, 7);
    QTest::newRow("one and a half") << 1.5 << QPoint(5, 7);
}

void tst_RingImages::drawnPixelForPixel()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, offset);
    const QSize size(31, 17);
    const QTransform toDevice =
        QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
    TRingImages rings(size);
    rings.build(toDevice, size, Yellow, [](const QRect &area) { return noise(area.size(), 5); });

    const QRgb untouched = qRgb(1, 2, 3);
    QImage target(QSize(60, 40) * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(untouched);
    {
        QPainter painter(&target);
        painter.translate(offset);
        drawRing(painter, rings.idle(), size, rings.ringDeviceSize());
    }
    // Every device pixel the control covers is the ring's, from its first; the image's extra
    // column and row at a fractional scale are clipped off; nothing around it is touched.
    const QRect area = devicepixels::deviceArea(toDevice, size);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QRgb expected =
                area.contains(x, y) ? rings.idle().pixel(x - area.x(), y - area.y()) : untouched;
            if (target.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void tst_RingImages::stretchedWhenBuiltForAnotherScale()
{
    // Built for a scale of 1 and drawn at 2 (the window moved to another screen): the ring's
    // pixels cover the whole control, each twice as wide and high.
    const QSize size(20, 10);
    TRingImages rings(size);
    rings.build(QTransform(), size, Yellow, [](const QRect &area) { return noise(area.size(), 6); });
    QImage target(QSize(40, 20), QImage::Format_RGB32);
    target.setDevicePixelRatio(2);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        drawRing(painter, rings.idle(), size, rings.ringDeviceSize());
    }
    for (int y = 0; y < 20; y += 2) {
        for (int x = 0; x < 40; x += 2)
            QCOMPARE(target.pixel(x, y), rings.idle().pixel(x / 2, y / 2));
    }
}

QTEST_GUILESS_MAIN(tst_RingImages)
#include "tst_ringimages.moc"
