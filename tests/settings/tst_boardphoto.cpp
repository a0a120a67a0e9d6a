// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The embedded board photograph: a sound progressive JPEG of 600 x 500 pixels, a green board on
// a white background, with a part under every ring of the board description.

#include "BoardPhoto.h"
#include "JpegImage.h"

#include <QFile>
#include <QtTest>

namespace {

enum class PixelKind
{
    White,
    BoardGreen,
    Part
};

// White: the background and the silkscreen. Board green: solder mask, with or without copper
// under it, in light or shadow. Anything else is a part: plastic, metal, epoxy, gilt pins.
PixelKind classify(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    if (std::min({r, g, b}) > 200 && std::max({r, g, b}) - std::min({r, g, b}) < 40)
        return PixelKind::White;
    if (g > r + 25 && g > b + 15)
        return PixelKind::BoardGreen;
    return PixelKind::Part;
}

struct AreaSurvey
{
    double partShare = 0;
    QPointF partCentre; // relative to the area: (0.5, 0.5) is its middle
};

AreaSurvey survey(const QImage &picture, const QRect &area)
{
    int parts = 0;
    double sumX = 0;
    double sumY = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (classify(picture.pixel(x, y)) != PixelKind::Part)
                continue;
            ++parts;
            sumX += x - area.left() + 0.5;
            sumY += y - area.top() + 0.5;
        }
    }
    AreaSurvey result;
    result.partShare = double(parts) / (area.width() * area.height());
    if (parts)
        result.partCentre = QPointF(sumX / parts / area.width(), sumY / parts / area.height());
    return result;
}

QByteArray photographFile()
{
    QFile file(QStringLiteral(":/settings/board.jpg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_BoardPhoto : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isProgressiveJpegOfTheBoardSize();
    void boardLiesOnWhiteBackground();
    void partLiesUnderEveryRing_data();
    void partLiesUnderEveryRing();
    void bareBoardHoldsNoPart_data();
    void bareBoardHoldsNoPart();
    void decodedBesideTheWindowOrInItAlike();

private:
    QByteArray FFile;
    QImage FPicture;
};

void tst_BoardPhoto::initTestCase()
{
    FFile = photographFile();
    QVERIFY2(!FFile.isEmpty(), "the photograph is embedded as :/settings/board.jpg");
    FPicture = setupctrls::decodeJpeg(FFile);
    QVERIFY2(!FPicture.isNull(), "the photograph decodes");
}

void tst_BoardPhoto::isProgressiveJpegOfTheBoardSize()
{
    QCOMPARE(FPicture.size(), QSize(600, 500));
    // A progressive frame (SOF2), no baseline one (SOF0).
    QVERIFY(FFile.startsWith(QByteArray("\xFF\xD8", 2)));
    QVERIFY(FFile.contains(QByteArray("\xFF\xC2", 2)));
    QVERIFY(!FFile.contains(QByteArray("\xFF\xC0", 2)));
    // A photograph's worth of detail, about 100 KB.
    QVERIFY2(FFile.size() > 80 * 1024LL && FFile.size() < 130 * 1024LL,
             qPrintable(QString::number(FFile.size())));
}

void tst_BoardPhoto::boardLiesOnWhiteBackground()
{
    for (const QPoint &corner : {QPoint(0, 0), QPoint(599, 0), QPoint(0, 499), QPoint(599, 499)}) {
        const QRect patch = QRect(corner, QSize(1, 1)).adjusted(-3, -3, 3, 3).intersected(FPicture.rect());
        for (int y = patch.top(); y <= patch.bottom(); ++y)
            for (int x = patch.left(); x <= patch.right(); ++x)
                QVERIFY2(classify(FPicture.pixel(x, y)) == PixelKind::White,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    int green = 0;
    for (int y = 0; y < FPicture.height(); ++y)
        for (int x = 0; x < FPicture.width(); ++x)
            green += classify(FPicture.pixel(x, y)) == PixelKind::BoardGreen;
    QVERIFY2(green > FPicture.width() * FPicture.height() / 2, "most of the picture is the green board");
}

void tst_BoardPhoto::partLiesUnderEveryRing_data()
{
    // The rings' rectangles of the board description, in board-image pixels.
    QTest::addColumn<QRect>("ring");
    QTest::newRow("option jumpers") << QRect(96, 23, 44, 44);
    QTest::newRow("LED") << QRect(0, 96, 92, 30);
    QTest::newRow("USB socket") << QRect(0, 185, 109, 77);
    QTest::newRow("DC jack") << QRect(0, 370, 96, 63);
    QTest::newRow("50-pin header") << QRect(550, 49, 50, 408);
    QTest::newRow("pull jumper 0") << QRect(407, 67, 52, 30);
    QTest::newRow("pull jumper 1") << QRect(407, 181, 52, 30);
    QTest::newRow("pull jumper 2") << QRect(407, 294, 52, 30);
    QTest::newRow("pull jumper 3") << QRect(407, 405, 52, 30);
    QTest::newRow("power jumper") << QRect(21, 267, 63, 41);
}

void tst_BoardPhoto::partLiesUnderEveryRing()
{
    QFETCH(QRect, ring);
    const AreaSurvey area = survey(FPicture, ring);
    // A good part of the ring covers the part, and the part sits in the ring's middle rather
    // than peeping in at one edge.
    QVERIFY2(area.partShare >= 0.30, qPrintable(QString::number(area.partShare)));
    QVERIFY2(area.partCentre.x() > 0.25 && area.partCentre.x() < 0.75,
             qPrintable(QString::number(area.partCentre.x())));
    QVERIFY2(area.partCentre.y() > 0.25 && area.partCentre.y() < 0.75,
             qPrintable(QString::number(area.partCentre.y())));
}

void tst_BoardPhoto::bareBoardHoldsNoPart_data()
{
    // Stretches of bare board between the parts: traces and vias, no components. They show
    // that the survey above tells parts from the board.
    QTest::addColumn<QRect>("area");
    QTest::newRow("between ports A and B") << QRect(400, 125, 60, 25);
    QTest::newRow("below the power jumper") << QRect(20, 320, 80, 40);
    QTest::newRow("below the controller") << QRect(230, 300, 40, 40);
}

void tst_BoardPhoto::bareBoardHoldsNoPart()
{
    QFETCH(QRect, area);
    QVERIFY2(survey(FPicture, area).partShare < 0.05,
             qPrintable(QString::number(survey(FPicture, area).partShare)));
}

void tst_BoardPhoto::decodedBesideTheWindowOrInItAlike()
{
    // The program starts the decode on a thread of its own; the window takes its result, or
    // decodes the photograph itself when no decode was started (or the started one is taken).
    const QImage here = setupctrls::decodeJpeg(photographFile());
    QVERIFY(!here.isNull());
    boardphoto::startDecoding();
    const QImage beside = boardphoto::take();
    QCOMPARE(beside.format(), here.format());
    QCOMPARE(beside, here);
    QCOMPARE(boardphoto::take(), here);
}

QTEST_MAIN(tst_BoardPhoto)
#include "tst_boardphoto.moc"
