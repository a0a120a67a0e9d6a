// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The six level pictures, pixel by pixel, and the image list that carries them.

#include "DevicePixels.h"
#include "ImageList.h"
#include "LevelPictures.h"

#include <QtTest/QTest>

using levelpictures::LevelPicture;

namespace {

// Colours in the tables below are written with red in the low byte, so 0x0000FF is pure red and
// 0x6363A3 has red 0xA3 over green and blue 0x63. Going through colorRefToRgb gives them the byte
// order of QRgb, the type QImage::pixel returns.
constexpr QRgb rgb(uint32_t colorRef)
{
    return levelpictures::colorRefToRgb(colorRef);
}

// The alpha byte must be FF, because pixel() on a Format_RGB32 image reports opaque colours. A
// grey reads the same in either byte order, so it needs no conversion.
constexpr QRgb Face = 0xFF848484;

} // namespace

// Qt Test runs each _data slot first to fill a table, then calls the slot of the same name once
// per row. Only keyPixels ties the symbol colours to literal values; the image list and scaling
// tests take a fresh drawLevelPicture result as their reference. Slots share no state, since each
// draws its own pictures.
class TestLevelPictures : public QObject
{
    Q_OBJECT

private slots:
    void colourValues_data();
    void colourValues();
    void keyPixels_data();
    void keyPixels();
    void symbolsStayInTheirBox_data();
    void symbolsStayInTheirBox();
    void framesAreShared();
    void imageListCopiesOut();
    void devicePixels_data();
    void devicePixels();
};

void TestLevelPictures::colourValues_data()
{
    // The values streamed into a row must match the columns in order and type, and QFETCH must
    // name the same type again.
    QTest::addColumn<uint>("colorRef");
    QTest::addColumn<uint>("expected");
    QTest::newRow("red is the low byte") << 0x000000FFu << uint(qRgb(255, 0, 0));
    QTest::newRow("dark red") << 0x00000080u << uint(qRgb(128, 0, 0));
    QTest::newRow("greyish red") << 0x006363A3u << uint(qRgb(0xA3, 0x63, 0x63));
    QTest::newRow("blue is the third byte") << 0x00FF0000u << uint(qRgb(0, 0, 255));
    QTest::newRow("top byte ignored") << 0x12848484u << uint(qRgb(0x84, 0x84, 0x84));
}

void TestLevelPictures::colourValues()
{
    QFETCH(uint, colorRef);
    QFETCH(uint, expected);
    QCOMPARE(uint(levelpictures::colorRefToRgb(colorRef)), expected);
}

void TestLevelPictures::keyPixels_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<uint>("expected");

    // The columns hold int, and a scoped enum does not convert by itself; keyPixels casts the
    // number back.
    const int lowLit = int(LevelPicture::LowLit), inputLit = int(LevelPicture::InputLit),
              highLit = int(LevelPicture::HighLit), lowDim = int(LevelPicture::LowDim),
              inputDim = int(LevelPicture::InputDim), highDim = int(LevelPicture::HighDim);
    const auto row = [](const char *name, int picture, int x, int y, uint32_t colorRef) {
        QTest::newRow(name) << picture << x << y << uint(rgb(colorRef));
    };

    // Frame of a lit picture.
    row("lit face top-left", highLit, 2, 2, 0x848484);
    // The bevel is two pixels wide on each side, which leaves columns and rows 2 to 21 of the 24
    // for the face.
    row("lit face bottom-right", highLit, 21, 21, 0x848484);
    row("lit light top row", highLit, 10, 0, 0xC6C6C6);
    row("lit light second column", highLit, 1, 12, 0xC6C6C6);
    row("lit light up to the meeting", highLit, 22, 0, 0xC6C6C6);
    row("lit dark bottom row", highLit, 10, 23, 0x424242);
    row("lit dark second-last column", highLit, 22, 12, 0x424242);
    row("lit dark from the meeting", highLit, 23, 1, 0x424242);
    row("lit corner 0,0", lowLit, 0, 0, 0x000000);
    row("lit corner 1,1", lowLit, 1, 1, 0x000000);
    row("lit corner 22,22", inputLit, 22, 22, 0x000000);
    row("lit corner 23,23", inputLit, 23, 23, 0x000000);
    // Light edges at top and left meet dark edges at bottom and right where x + y = 23. The four
    // bevel pixels on that line belong to neither and keep the face colour, hence light up to 22,0
    // and dark from 23,1.
    row("lit meeting 23,0", highLit, 23, 0, 0x848484);
    row("lit meeting 22,1", highLit, 22, 1, 0x848484);
    row("lit meeting 1,22", highLit, 1, 22, 0x848484);
    row("lit meeting 0,23", highLit, 0, 23, 0x848484);
    // Frame of a dimmed picture.
    row("dim face", highDim, 3, 20, 0x848484);
    row("dim light", highDim, 0, 12, 0x949494);
    row("dim dark", highDim, 12, 22, 0x747474);
    // A lit picture has all four of these diagonal pixels black; a dimmed one has them lighter at
    // top left and darker at bottom right.
    row("dim corner 0,0", lowDim, 0, 0, 0xA3A3A3);
    row("dim corner 1,1", lowDim, 1, 1, 0xA3A3A3);
    row("dim corner 22,22", lowDim, 22, 22, 0x636363);
    row("dim corner 23,23", lowDim, 23, 23, 0x636363);
    row("dim meeting 23,0", inputDim, 23, 0, 0x848484);
    row("dim meeting 0,23", inputDim, 0, 23, 0x848484);
    // Ring: 16 across, hole 8 across, walls 4 thick.
    row("ring left wall", lowLit, 4, 11, 0x000000);
    row("ring right wall", lowLit, 19, 12, 0x000000);
    row("ring top wall", lowLit, 12, 4, 0x000000);
    row("ring bottom wall", lowLit, 11, 19, 0x000000);
    // With the ring starting at column 4 and its wall 4 thick, 7 is the last wall column and 8 the
    // first of the hole.
    row("ring wall inner edge", lowLit, 7, 12, 0x000000);
    row("ring hole left", lowLit, 8, 11, 0x848484);
    row("ring hole right", lowLit, 15, 12, 0x848484);
    row("ring hole top", lowLit, 12, 8, 0x848484);
    row("ring hole bottom", lowLit, 11, 15, 0x848484);
    row("ring round outside corner", lowLit, 4, 4, 0x848484);
    row("dim ring", lowDim, 4, 12, 0x636363);
    // Plus: bars four thick over the full 16.
    row("plus top", highLit, 10, 4, 0x0000FF);
    row("plus bottom", highLit, 13, 19, 0x0000FF);
    row("plus left", highLit, 4, 10, 0x0000FF);
    row("plus right", highLit, 19, 13, 0x0000FF);
    // The bars are centred in the box, 4 + 6 = 10, so they cover 10 to 13; 9 and 14 are the first
    // pixels outside.
    row("plus beside vertical bar", highLit, 9, 4, 0x848484);
    row("plus below horizontal bar", highLit, 4, 14, 0x848484);
    row("dim plus", highDim, 12, 12, 0x6363A3);
    // Letters IN.
    row("I stroke top", inputLit, 4, 4, 0x000000);
    row("I stroke bottom", inputLit, 5, 18, 0x000000);
    row("I shade", inputLit, 6, 10, 0x0000FF);
    row("I shade end", inputLit, 6, 4, 0x000080);
    row("I foot", inputLit, 6, 19, 0x0000FF);
    row("I foot end", inputLit, 4, 19, 0x000080);
    row("between I and N", inputLit, 8, 10, 0x848484);
    row("N left stroke", inputLit, 11, 12, 0x000000);
    row("N right stroke top", inputLit, 17, 4, 0x000000);
    row("N right stroke bottom", inputLit, 18, 18, 0x000000);
    row("N right shade", inputLit, 19, 10, 0x0000FF);
    row("N right shade end", inputLit, 19, 4, 0x000080);
    row("N left shade", inputLit, 13, 15, 0x0000FF);
    row("N foot", inputLit, 13, 19, 0x0000FF);
    row("N foot end", inputLit, 17, 19, 0x000080);
    row("N diagonal top", inputLit, 12, 4, 0x000000);
    row("N diagonal middle", inputLit, 14, 11, 0x000000);
    row("N diagonal edge", inputLit, 16, 11, 0x000080);
    row("N diagonal bottom", inputLit, 17, 18, 0x000000);
    row("N open below diagonal", inputLit, 14, 16, 0x848484);
    // Dimming maps each symbol colour separately: black to 0x636363, red to 0x6363A3 and dark red
    // to 0x636383.
    row("dim stroke", inputDim, 4, 4, 0x636363);
    row("dim shade", inputDim, 6, 10, 0x6363A3);
    row("dim shade end", inputDim, 6, 4, 0x636383);
    row("dim diagonal edge", inputDim, 16, 11, 0x636383);
}

void TestLevelPictures::keyPixels()
{
    QFETCH(int, picture);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(uint, expected);
    const QImage image = levelpictures::drawLevelPicture(LevelPicture(picture));
    // A wrong size ends the test here, before pixel() could be asked for a coordinate outside the
    // image.
    QCOMPARE(image.size(), QSize(24, 24));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // Compared as hex text so that a failure prints readable colours instead of decimal numbers.
    QCOMPARE(QString::number(image.pixel(x, y), 16), QString::number(expected, 16));
}

void TestLevelPictures::symbolsStayInTheirBox_data()
{
    QTest::addColumn<int>("picture");
    for (int picture = 0; picture < levelpictures::PictureCount; ++picture)
        QTest::addRow("picture %d", picture) << picture;
}

void TestLevelPictures::symbolsStayInTheirBox()
{
    // Between the bevel and the symbol box (columns and rows 4-19) there is only face.
    QFETCH(int, picture);
    const QImage image = levelpictures::drawLevelPicture(LevelPicture(picture));
    for (int y = 2; y <= 21; ++y)
        for (int x = 2; x <= 21; ++x)
            if (x < 4 || x > 19 || y < 4 || y > 19)
                QVERIFY2(image.pixel(x, y) == Face, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

void TestLevelPictures::framesAreShared()
{
    // Pictures of one kind differ only inside the symbol box.
    const auto frameOf = [](LevelPicture which) {
        // Painting the 16 x 16 symbol box in the face colour leaves only the frame to compare.
        QImage image = levelpictures::drawLevelPicture(which);
        for (int y = 4; y <= 19; ++y)
            for (int x = 4; x <= 19; ++x)
                image.setPixel(x, y, Face);
        return image;
    };
    QCOMPARE(frameOf(LevelPicture::InputLit), frameOf(LevelPicture::LowLit));
    QCOMPARE(frameOf(LevelPicture::HighLit), frameOf(LevelPicture::LowLit));
    QCOMPARE(frameOf(LevelPicture::InputDim), frameOf(LevelPicture::LowDim));
    QCOMPARE(frameOf(LevelPicture::HighDim), frameOf(LevelPicture::LowDim));
    // Guards the comparisons above: if blanking wiped out the frames too, lit and dimmed would
    // come out equal.
    QVERIFY(frameOf(LevelPicture::LowLit) != frameOf(LevelPicture::LowDim));
}

void TestLevelPictures::imageListCopiesOut()
{
    TImageList list(24, 24);
    // Add returns the new picture's index, which has to equal the LevelPicture value for lookups
    // by number to work.
    for (int picture = 0; picture < levelpictures::PictureCount; ++picture)
        QCOMPARE(list.Add(levelpictures::drawLevelPicture(LevelPicture(picture))), picture);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, list.Add(QImage(16, 16, QImage::Format_RGB32)));

    // Starts with a different size and format, so the comparison also shows that GetBitmap
    // replaces both.
    QImage bitmap(5, 7, QImage::Format_ARGB32);
    list.GetBitmap(4, bitmap);
    QCOMPARE(bitmap, levelpictures::drawLevelPicture(LevelPicture::InputDim));
    // A copy: drawing on it leaves the list's picture alone.
    bitmap.setPixel(12, 12, qRgb(1, 2, 3));
    QImage again;
    list.GetBitmap(4, again);
    QCOMPARE(again, levelpictures::drawLevelPicture(LevelPicture::InputDim));

    // Index 6 is one past the last picture. The bitmap still holds the edited picture, so black at
    // 12,12 shows that it was overwritten and not left as it was.
    list.GetBitmap(6, bitmap);
    QCOMPARE(bitmap.size(), QSize(24, 24));
    QCOMPARE(bitmap.pixel(12, 12), qRgb(0, 0, 0));
}

void TestLevelPictures::devicePixels_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("deviceSize");
    for (int picture = 0; picture < levelpictures::PictureCount; ++picture) {
        QTest::addRow("picture %d at 1", picture) << picture << 1.0 << 24;
        // The device size is 24 times the ratio, here 24 x 1.25 = 30.
        QTest::addRow("picture %d at 1.25", picture) << picture << 1.25 << 30;
        QTest::addRow("picture %d at 1.5", picture) << picture << 1.5 << 36;
        QTest::addRow("picture %d at 2", picture) << picture << 2.0 << 48;
        QTest::addRow("picture %d at 3", picture) << picture << 3.0 << 72;
    }
}

void TestLevelPictures::devicePixels()
{
    QFETCH(int, picture);
    QFETCH(qreal, ratio);
    QFETCH(int, deviceSize);
    const QImage art = levelpictures::drawLevelPicture(LevelPicture(picture));
    const QImage scaled = devicepixels::scaledToDevicePixels(art, ratio);
    QCOMPARE(scaled.size(), QSize(deviceSize, deviceSize));
    // The ratio stored in the image keeps its logical size at 24, as in 30 / 1.25.
    QCOMPARE(scaled.devicePixelRatio(), ratio);

    // Only the picture's own colours, and every one of them: nothing blended, nothing lost.
    const auto colours = [](const QImage &image) {
        // A set ignores how often a colour occurs, which matters at 1.25, where 24 art columns
        // fill 30 device columns and some must repeat.
        QSet<QRgb> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found.insert(image.pixel(x, y));
        return found;
    };
    QCOMPARE(colours(scaled), colours(art));

    // At a whole ratio every pixel becomes a square of ratio x ratio device pixels.
    const int whole = int(ratio);
    // Truncation turns 1.25 into 1, which differs from the ratio, so fractional ratios skip the
    // block. At 3, device pixel 71 maps to art pixel 71 / 3 = 23.
    if (whole == ratio) {
        for (int y = 0; y < deviceSize; ++y)
            for (int x = 0; x < deviceSize; ++x)
                if (scaled.pixel(x, y) != art.pixel(x / whole, y / whole))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1, %2").arg(x).arg(y)));
    }
    // The corners keep their corner colours: the picture fills its device square exactly.
    QCOMPARE(scaled.pixel(0, 0), art.pixel(0, 0));
    QCOMPARE(scaled.pixel(deviceSize - 1, deviceSize - 1), art.pixel(23, 23));
}

// No application object is created, which suffices because the tests work on QImage and never open
// a window.
QTEST_APPLESS_MAIN(TestLevelPictures)
#include "tst_levelpictures.moc"
