/*
 * Checks a JPEG decoder in both directions: the board photograph from the program's resources must
 * decode to a picture of known size and format, and damaged data must give a null image. The
 * damaged rows are cut from that same photograph or made of random bytes. The photograph helper
 * answers an empty array when the resource cannot be opened, which the size check in the first
 * test turns into a failure.
 */
#include "JpegImage.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

class tst_JpegImage : public QObject
{
    Q_OBJECT

private slots:
    void boardPhotographDecodes();
    void badInputGivesNullImage_data();
    void badInputGivesNullImage();
};

static QByteArray boardPhotograph()
{
    QFile file(QStringLiteral(":/settings/board.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void tst_JpegImage::boardPhotographDecodes()
{
    const QByteArray data = boardPhotograph();
    QVERIFY(data.size() > 1000);
    const QImage image = setupctrls::decodeJpeg(data);
    QCOMPARE(image.size(), QSize(600, 500));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The background of the photograph is white.
    const QColor corner = image.pixelColor(0, 0);
    QVERIFY2(corner.red() > 230 && corner.green() > 230 && corner.blue() > 230, qPrintable(corner.name()));
}

void tst_JpegImage::badInputGivesNullImage_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = boardPhotograph();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated header") << good.left(100);
    QTest::newRow("truncated half") << good.left(good.size() / 2);
    // A picture that lacks just its last 200 bytes must be refused too, not returned in part.
    QTest::newRow("missing end") << good.left(good.size() - 200);
    QByteArray garbage(4096, '\0');
    // The fixed seed gives the same garbage on every run, so a failing row can be repeated.
    QRandomGenerator rng(7);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    QTest::newRow("garbage") << garbage;
    QTest::newRow("garbage after marker") << (QByteArray("\xFF\xD8\xFF\xE0", 4) + garbage);
}

void tst_JpegImage::badInputGivesNullImage()
{
    QFETCH(QByteArray, data);
    QVERIFY(setupctrls::decodeJpeg(data).isNull());
}

// Images need no GUI application, so the core one is enough.
QTEST_GUILESS_MAIN(tst_JpegImage)
#include "tst_jpegimage.moc"
