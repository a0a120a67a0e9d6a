// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HighlightKinds.h"
#include "Shading.h"

#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

// The ring shading on 32-bit pixel rows.
class tst_Shading : public QObject
{
    Q_OBJECT

private slots:
    void smallHighlightGetsInnerFillOnly();
    void settingsRingOverBlack();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once for each
    // row added there, so the two names have to change together.
    void borderAndCornersUnchanged_data();
    void borderAndCornersUnchanged();
    void doubledRingIsFullColourBesideTheCrest();
    void blendRoundsHalvesToEven_data();
    void blendRoundsHalvesToEven();
    void onePixelWideOrHighIsLeftAlone_data();
    void onePixelWideOrHighIsLeftAlone();
    void singlePrecisionIntermediates_data();
    void singlePrecisionIntermediates();
    void matchesStraightReading_data();
    void matchesStraightReading();
    void imageSmallerThanEllipseIsClipped();
};

namespace {

// A value made by qRgb has 0xFF in its top byte, so the pad byte of these images starts as 0xFF,
// which settingsRingOverBlack relies on.
QImage filled(int width, int height, QRgb value)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(value);
    return image;
}

// The same seed gives the same pixels on every run, so a failure can be repeated. Random base
// colours also exercise the blend with many different old values.
QImage noise(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate(); // pad byte included
    }
    return image;
}

// Drops the top byte, so the comparisons cover the three colours alone and a failure prints them
// as readable decimals.
QString rgb(QRgb pixel)
{
    return QStringLiteral("%1,%2,%3").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// The lowest byte of a TColor is red, then green, then blue: 0x0000FFFF is red 255, green 255,
// blue 0.
const TColor Yellow = 0x0000FFFF;

// The algorithm read line by line, as plainly as it is written: single-precision variables,
// the blend sum in long double, rounded by the current (nearest, ties to even) mode.
void shadeStraight(QImage &image, int xMax, int yMax, bool doubled, TColor color, float strength)
{
    // xMax and yMax are the last column and row, not the size. Zero would divide by zero just
    // below, and a negative value means there are no pixels.
    if (xMax <= 0 || yMax <= 0)
        return;
    const float dx = float(2.0L / xMax);
    const float dy = float(2.0L / yMax);
    // Ordered blue, green, red to match the bytes of an RGB32 pixel in little-endian memory, so
    // that tint[i] belongs to pixel[i].
    const int tint[3] = {int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF)};
    for (int y = 0; y <= yMax; ++y) {
        auto *row = image.scanLine(y);
        for (int x = 0; x <= xMax; ++x) {
            // Maps columns 0 to xMax onto -1 to 1. The arithmetic is in long double and is rounded
            // to float once, on assignment; singlePrecisionIntermediates shows that this rounding
            // can change a byte.
            const float u = float(x * (long double)dx - 1);
            const float v = float(y * (long double)dy - 1);
            const float r2 = float((long double)u * u + (long double)v * v);
            if (r2 >= 1)
                continue;
            uchar *pixel = row + 4 * qsizetype(x);
            float t;
            // 0.5929 is 0.77 squared, so the flat inner fill is chosen without a square root. The
            // slope below also gives 1 - 8 * 0.105 = 0.16 at radius 0.77, so the two parts meet
            // without a step.
            if (r2 < 0.5929L) {
                t = 0.16f;
            } else {
                const float root = std::sqrt(r2);
                // T peaks at 1 on radius 0.875 and falls to 0 at radius 1, where the ring fades
                // out into the untouched border.
                t = float(1 - 8 * std::fabs((long double)root - 0.875L));
                if (doubled) {
                    t = t * 2;
                    // Past 1 the doubled value is folded back and the base becomes white. A T of
                    // 0.6 doubles to 1.2 and folds to 0.8, which at strength 1 is four fifths
                    // colour over white. The inner fill is not doubled.
                    if (t > 1) {
                        t = 2 - t;
                        pixel[0] = pixel[1] = pixel[2] = 0xFF;
                        pixel[3] = 0;
                    }
                }
            }
            const float s = float((long double)t * strength);
            const float keep = float(1 - (long double)s);
            // Has to come after the white was stored, because pixel[i] is read here as the base of
            // the blend. The pad byte is left out of the loop.
            for (int i = 0; i < 3; ++i)
                pixel[i] = uchar(std::nearbyint((long double)pixel[i] * keep + (long double)tint[i] * s));
        }
    }
}

} // namespace

// With a last index of 4 the coordinates are -1, -0.5, 0, 0.5 and 1. The nine inner pixels reach
// at most R2 = 0.5, below 0.5929, and the outer ones have R2 of 1 or more, so no sloped part is
// left.
void tst_Shading::smallHighlightGetsInnerFillOnly()
{
    // Grey-blue base; inner fill of the idle yellow ring: S = 0.16 * 0.5 = 0.08.
    QImage image = filled(5, 5, qRgb(100, 150, 200));
    ShadeEllipse(image, 4, 4, false, Yellow, 0.5f);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inner = x >= 1 && x <= 3 && y >= 1 && y <= 3;
            // 100*0.92 + 255*0.08 = 112.4; 150*0.92 + 20.4 = 158.4; 200*0.92 = 184.
            const QString expected = inner ? QStringLiteral("112,158,184") : QStringLiteral("100,150,200");
            QCOMPARE(rgb(image.pixel(x, y)), expected);
        }
    }
}

void tst_Shading::settingsRingOverBlack()
{
    // Colour and strengths come from the table of kinds, so the numbers below also pin the
    // settings entry: strengths 0.5 idle, 0.75 lit and 1 active.
    const THighlightKindInfo &settings = highlightKindInfo(htSettings);
    QImage idle = filled(65, 65, qRgb(0, 0, 0));
    QImage active = idle.copy();
    QImage lit = idle.copy();
    ShadeEllipse(idle, 64, 64, false, settings.color, settings.idleStrength);
    ShadeEllipse(active, 64, 64, true, settings.color, settings.activeStrength);
    ShadeEllipse(lit, 64, 64, false, settings.color, settings.litStrength);

    // Column 60 of row 32 lies on the crest (T = 1): 255 * 0.5 = 127.5 goes to 128.
    QCOMPARE(rgb(idle.pixel(60, 32)), QStringLiteral("128,128,0"));
    // T = 1 doubles to 2 and folds back to 0, so none of the tint is mixed into the white.
    QCOMPARE(rgb(active.pixel(60, 32)), QStringLiteral("255,255,255"));
    // 255 * 0.75 = 191.25.
    QCOMPARE(rgb(lit.pixel(60, 32)), QStringLiteral("191,191,0"));
    // The centre has the inner fill: 255 * 0.16 * 0.5 = 20.4.
    QCOMPARE(rgb(idle.pixel(32, 32)), QStringLiteral("20,20,0"));
    // The fill keeps T = 0.16 in the doubled ring, and only the strength differs: 255 * 0.16 =
    // 40.8.
    QCOMPARE(rgb(active.pixel(32, 32)), QStringLiteral("41,41,0"));
    // The white crest clears the pad byte; tinted pixels keep the base's.
    QCOMPARE(active.constScanLine(32)[4 * 60 + 3], uchar(0));
    QCOMPARE(idle.constScanLine(32)[4 * 60 + 3], uchar(0xFF));
}

void tst_Shading::borderAndCornersUnchanged_data()
{
    QTest::addColumn<bool>("doubled");
    QTest::addColumn<float>("strength");
    QTest::newRow("idle") << false << 0.5f;
    QTest::newRow("active") << true << 1.0f;
    QTest::newRow("lit") << false << 0.75f;
}

void tst_Shading::borderAndCornersUnchanged()
{
    QFETCH(bool, doubled);
    QFETCH(float, strength);
    const QImage photograph = noise(65, 65, 7);
    QImage image = photograph.copy();
    ShadeEllipse(image, 64, 64, doubled, Yellow, strength);
    // On the ellipse (R2 = 1) and outside it, including all four corners.
    const QList<QPoint> untouched = {{0, 0},   {64, 0}, {0, 64},  {64, 64}, {0, 32},
                                     {64, 32}, {32, 0}, {32, 64}, {5, 5},   {59, 60}};
    for (const QPoint &p : untouched)
        QCOMPARE(image.pixel(p), photograph.pixel(p));
    // Guards against a shading that does nothing, which would pass the checks above. The ellipse
    // covers about 78 % of the square, so one half leaves room for pixels that blend back to their
    // old colour.
    int changed = 0;
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 65; ++x)
            changed += image.pixel(x, y) != photograph.pixel(x, y);
    QVERIFY(changed > 65 * 65 / 2);
}

void tst_Shading::doubledRingIsFullColourBesideTheCrest()
{
    // Radii 0.8125 and 0.9375 (columns 58 and 62 of a 65-wide ring) get the full colour.
    QImage active = filled(65, 65, qRgb(10, 20, 30));
    ShadeEllipse(active, 64, 64, true, Yellow, 1.0f);
    // At radius 0.8125 T is 1 - 8 * 0.0625 = 0.5, which doubles to exactly 1. That is not above 1,
    // so the pixel is not whitened and the tint replaces the base completely.
    QCOMPARE(rgb(active.pixel(58, 32)), QStringLiteral("255,255,0"));
    QCOMPARE(rgb(active.pixel(62, 32)), QStringLiteral("255,255,0"));
    QCOMPARE(rgb(active.pixel(60, 32)), QStringLiteral("255,255,255"));
}

void tst_Shading::blendRoundsHalvesToEven_data()
{
    // A crest pixel (T = 1) at strength 0.5 becomes (old + colour) / 2.
    QTest::addColumn<int>("oldRed");
    QTest::addColumn<int>("tintRed");
    QTest::addColumn<int>("expected");
    // Rounding halves up would fail the rows 0.5, 2.5 and 128.5; truncating would fail 1.5, 3.5
    // and 127.5. Both sorts of row are needed to pin ties to even.
    QTest::newRow("0.5 to 0") << 0 << 1 << 0;
    QTest::newRow("1.5 to 2") << 2 << 1 << 2;
    QTest::newRow("2.5 to 2") << 4 << 1 << 2;
    QTest::newRow("3.5 to 4") << 6 << 1 << 4;
    QTest::newRow("127.5 to 128") << 0 << 255 << 128;
    QTest::newRow("128.5 to 128") << 2 << 255 << 128;
}

void tst_Shading::blendRoundsHalvesToEven()
{
    QFETCH(int, oldRed);
    QFETCH(int, tintRed);
    QFETCH(int, expected);
    QImage image = filled(65, 65, qRgb(oldRed, 0, 0));
    ShadeEllipse(image, 64, 64, false, TColor(tintRed), 0.5f);
    QCOMPARE(qRed(image.pixel(60, 32)), expected);
}

void tst_Shading::onePixelWideOrHighIsLeftAlone_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("one wide") << QSize(1, 30);
    QTest::newRow("one high") << QSize(40, 1);
    QTest::newRow("one pixel") << QSize(1, 1);
}

void tst_Shading::onePixelWideOrHighIsLeftAlone()
{
    QFETCH(QSize, size);
    const QImage photograph = noise(size.width(), size.height(), 3);
    QImage image = photograph.copy();
    // A size of one passes a last index of 0, for which the step across the ellipse has no finite
    // value.
    ShadeEllipse(image, size.width() - 1, size.height() - 1, true, Yellow, 1.0f);
    QCOMPARE(image, photograph);
    // Nothing at all for no pixels.
    ShadeEllipse(image, -1, 5, false, Yellow, 1.0f);
    QCOMPARE(image, photograph);
}

void tst_Shading::singlePrecisionIntermediates_data()
{
    // Pixels whose byte comes out one lower or higher when the intermediates are kept in
    // double precision instead of single: the lit yellow ring (0.75) of a 3 x 13 highlight
    // over black, whose ellipse is so not quite symmetric.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("expectedRed");
    // Row 1 lies at radius 5/6, so T is about 2/3, S about 0.5 and the red about 127.5. Rows 1 and
    // 11 mirror each other, yet float rounding tips one below the half and the other not.
    QTest::newRow("3x13 row 1") << QSize(3, 13) << QPoint(1, 1) << 127;
    QTest::newRow("3x13 row 11") << QSize(3, 13) << QPoint(1, 11) << 128;
    // Here the radius is 7/9, T about 2/9 and the red about 42.5. An exact tie would go to the
    // even 42, so 43 shows a value just above it.
    QTest::newRow("3x10 row 8") << QSize(3, 10) << QPoint(1, 8) << 43;
}

void tst_Shading::singlePrecisionIntermediates()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(int, expectedRed);
    QImage image = filled(size.width(), size.height(), qRgb(0, 0, 0));
    ShadeEllipse(image, size.width() - 1, size.height() - 1, false, Yellow, 0.75f);
    QCOMPARE(qRed(image.pixel(pixel)), expectedRed);
    QCOMPARE(qGreen(image.pixel(pixel)), expectedRed);
}

void tst_Shading::matchesStraightReading_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("doubled");
    const QList<QSize> sizes = {{44, 44}, {92, 30}, {109, 77}, {96, 63}, {50, 408}, {52, 30},
                                {63, 41}, {65, 65}, {2, 2},    {3, 7},   {17, 4},   {200, 11}};
    for (const QSize &size : sizes) {
        // Walks the enumeration by number, so only kinds whose values lie from htOptions to
        // htCalibration are covered.
        for (int kind = htOptions; kind <= htCalibration; ++kind) {
            for (bool doubled : {false, true}) {
                QTest::addRow("%dx%d kind %d%s", size.width(), size.height(), kind, doubled ? " doubled" : "")
                    << size << kind << doubled;
            }
        }
    }
}

void tst_Shading::matchesStraightReading()
{
    QFETCH(QSize, size);
    QFETCH(int, kind);
    QFETCH(bool, doubled);
    const THighlightKindInfo &info = highlightKindInfo(THighlightType(kind));
    const float strength = doubled ? info.activeStrength : info.idleStrength;
    // The seed depends on the size alone, for example 44044 for 44 x 44, so all kinds of one size
    // are shaded over the same picture.
    const QImage photograph =
        noise(size.width(), size.height(), quint32(size.width() * 1000 + size.height()));
    QImage expected = photograph.copy();
    shadeStraight(expected, size.width() - 1, size.height() - 1, doubled, info.color, strength);
    QImage shaded = photograph.copy();
    ShadeEllipse(shaded, size.width() - 1, size.height() - 1, doubled, info.color, strength);
    // Compares colours only, since pixel() reports the top byte of an RGB32 image as 0xFF. QFAIL
    // leaves the test at the first pixel that differs.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (shaded.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shaded.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))));
}

void tst_Shading::imageSmallerThanEllipseIsClipped()
{
    // The part of a 41 x 41 ring that falls into a 20 x 30 image, no pixel beyond it touched.
    const QImage photograph = noise(41, 41, 11);
    QImage whole = photograph.copy();
    ShadeEllipse(whole, 40, 40, true, Yellow, 1.0f);
    QImage part = photograph.copy(0, 0, 20, 30);
    // The ellipse still spans 41 x 41: its shape follows the last indexes passed in, while the
    // image's own size only limits which pixels are written.
    ShadeEllipse(part, 40, 40, true, Yellow, 1.0f);
    QCOMPARE(part, whole.copy(0, 0, 20, 30));
}

// QImage works without a GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(tst_Shading)
#include "tst_shading.moc"
