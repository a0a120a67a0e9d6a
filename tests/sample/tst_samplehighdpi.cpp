// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The port control window on a scaled display: the level pictures drawn at the display's
// device pixels, crisp (only the pictures' own colours) and in their places. Run on the
// offscreen platform with QT_SCALE_FACTOR set by the test's environment (2 and 1.25); 2 when
// it is not set.

#include "DevicePixels.h"
#include "FakeOzmiUsb.h"
#include "Image.h"
#include "LevelPictures.h"
#include "MainUnit.h"
#include "PlatformRecorder.h"
#include "SampleProbe.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>

namespace {

// The colours of all six pictures.
QSet<QRgb> paletteOfThePictures()
{
    QSet<QRgb> palette;
    for (int picture = 0; picture < levelpictures::PictureCount; ++picture) {
        const QImage image = levelpictures::drawLevelPicture(levelpictures::LevelPicture(picture));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                palette.insert(image.pixel(x, y));
    }
    return palette;
}

} // namespace

class TestSampleHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreCrispInTheirPlaces();
};

void TestSampleHighDpi::picturesAreCrispInTheirPlaces()
{
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY2(ratio > 1.0, "QT_SCALE_FACTOR must scale the display up");

    FakeOzmiUsb fake;
    PlatformRecorder recorder;
    fake.levels = 0x0F0F00F0;
    TMainForm form;
    form.ReadTime->stop();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // All six pictures on the screen: inputs reading high and low, outputs high and low, and
    // channel 31 clicked to an input, which shows the lit IN until the next reading.
    form.ReadTimeTimer(form.ReadTime);
    QTest::mouseClick(image(form, 1, 'H'), Qt::LeftButton);
    QTest::mouseClick(image(form, 2, 'L'), Qt::LeftButton);
    QTest::mouseClick(image(form, 30, 'H'), Qt::LeftButton);
    form.ReadTimeTimer(form.ReadTime);
    QTest::mouseClick(image(form, 31, 'I'), Qt::LeftButton);
    QCOMPARE(look(31), QStringLiteral("HighDim InputLit LowDim"));

    const QPixmap grab = form.grab();
    QCOMPARE(grab.devicePixelRatio(), ratio);
    const QImage screen = grab.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), QSize(std::lround(form.width() * ratio), std::lround(form.height() * ratio)));

    const QSet<QRgb> palette = paletteOfThePictures();
    const int deviceSize = devicepixels::deviceLength(24, ratio);
    QSet<QString> shown;
    for (TImage *control : form.findChildren<TImage *>()) {
        // Its place, scaled: every stored place is a multiple of 8, whole at both ratios.
        const QPoint place(std::lround(control->x() * ratio), std::lround(control->y() * ratio));
        const QImage drawn = screen.copy(QRect(place, QSize(deviceSize, deviceSize)));
        const QImage picture = control->Picture();
        shown.insert(pictureName(picture));
        for (int y = 0; y < deviceSize; ++y) {
            for (int x = 0; x < deviceSize; ++x) {
                const QRgb pixel = drawn.pixel(x, y);
                if (!palette.contains(pixel))
                    QFAIL(qPrintable(QStringLiteral("%1: blended colour %2 at device pixel %3, %4")
                                         .arg(control->objectName(), QString::number(pixel, 16))
                                         .arg(x)
                                         .arg(y)));
                // The pixel beneath the device pixel's centre, with no help from the program.
                const QRgb expected = picture.pixel(int((x + 0.5) / ratio), int((y + 0.5) / ratio));
                if (pixel != expected)
                    QFAIL(qPrintable(QStringLiteral("%1: device pixel %2, %3 is %4, not %5")
                                         .arg(control->objectName())
                                         .arg(x)
                                         .arg(y)
                                         .arg(QString::number(pixel, 16), QString::number(expected, 16))));
            }
        }
    }
    QCOMPARE(shown.size(), levelpictures::PictureCount);

    // The labels keep their places too: the status text stands between the two blocks.
    QCOMPARE(form.StatusLabel->geometry(), QRect(248, 136, 153, 25));
}

int main(int argc, char *argv[])
{
    // Read by the application object when it starts.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestSampleHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_samplehighdpi.moc"
