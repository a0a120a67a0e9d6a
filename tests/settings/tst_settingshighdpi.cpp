// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The main window of Settings on a scaled display: the rings shaded at the display's device
// pixels over what the photograph shows there, each at the scaled place of its spot, and the
// popup windows laid out in device-independent pixels like everything else. Run on the
// offscreen platform with QT_SCALE_FACTOR set by the test's environment (2 and 1.25; 2 when
// it is not set), on a screen large enough for the maximised window at both scales.

#include "MainWindowFixture.h"
#include "Shading.h"
#include "ThreeJumper.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

qreal scaleFactor()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

QImage grabbed(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixels a widget of the main window covers in a grab of the window: from its
// rounded left edge to its rounded right edge, the same for top and bottom.
QRect deviceRect(const QWidget *widget, const QWidget *window, qreal ratio)
{
    const QPoint place = widget->mapTo(window, QPoint(0, 0));
    const QPoint first(qRound(place.x() * ratio), qRound(place.y() * ratio));
    const QPoint end(qRound((place.x() + widget->width()) * ratio),
                     qRound((place.y() + widget->height()) * ratio));
    return QRect(first, end - QPoint(1, 1));
}

// The first pixel where two images differ, or an empty text.
QString firstDifference(const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel %1, %2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(QString::number(shown.pixel(x, y), 16), QString::number(expected.pixel(x, y), 16));
    return {};
}

} // namespace

class tst_SettingsHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void ringsAreShadedAtDevicePixelsOverTheirSpots();
    void activeRingIsShadedAtDevicePixels();
    void popupWindowsKeepTheirLayout();
    void jumpersDrawWholeDevicePixels();
};

// Each ring on the screen is ShadeEllipse over the device pixels the photograph shows beneath
// it, at the full device size: a ring shaded at 96 dpi and stretched would show blocks of
// equal pixels and a blurred crest instead. The pixels beneath come from the screen itself,
// with the highlights hidden, so the test does not repeat how the program finds them.
void tst_SettingsHighDpi::ringsAreShadedAtDevicePixelsOverTheirSpots()
{
    const qreal ratio = scaleFactor();
    MainWindowFixture f;
    QVERIFY(f.show());
    QCOMPARE(f.form.devicePixelRatio(), ratio);
    const QImage withRings = grabbed(&f.form);
    for (TBoardHighlight *h : f.highlights())
        h->hide();
    const QImage photograph = grabbed(&f.form);
    for (TBoardHighlight *h : f.highlights())
        h->show();

    for (const TBoardHighlight *h : f.highlights()) {
        const QImage &idle = h->IdleBitmap();
        QCOMPARE(idle.devicePixelRatio(), ratio);
        const QRect area = deviceRect(h, &f.form, ratio);
        QCOMPARE(h->RingDeviceSize(), area.size());
        QVERIFY(idle.width() >= area.width() && idle.height() >= area.height());

        QImage expected = photograph.copy(area);
        ShadeEllipse(expected, area.width() - 1, area.height() - 1, false, h->Color(), h->IdleStrength());
        const QString difference = firstDifference(withRings.copy(area), expected);
        QVERIFY2(difference.isEmpty(), qPrintable(h->objectName() + QStringLiteral(": ") + difference));
        // The rings' own images hold the same pixels: what the screen shows is what was built.
        QCOMPARE(firstDifference(idle.copy(QRect(QPoint(0, 0), area.size())), expected), QString());
    }
}

// The active image (the doubled ring with its white crest) is built at device pixels too,
// and the screen shows it while the pointer rests on the spot.
void tst_SettingsHighDpi::activeRingIsShadedAtDevicePixels()
{
    const qreal ratio = scaleFactor();
    MainWindowFixture f;
    QVERIFY(f.show());
    TBoardHighlight *h = f.form.PowerHighlight;
    const QRect area = deviceRect(h, &f.form, ratio);
    for (const QImage *image : {&h->ActiveBitmap(), &h->LitBitmap()}) {
        QCOMPARE(image->devicePixelRatio(), ratio);
        QVERIFY(image->width() >= area.width() && image->height() >= area.height());
    }
    f.hover(h);
    QTRY_VERIFY(h->PopupActive());
    QCOMPARE(&h->CurrentBitmap(), &h->ActiveBitmap());
    const QImage shown = grabbed(&f.form).copy(area);
    h->hide();
    QImage expected = grabbed(&f.form).copy(area);
    h->show();
    ShadeEllipse(expected, area.width() - 1, area.height() - 1, true, h->Color(), h->ActiveStrength());
    QCOMPARE(firstDifference(shown, expected), QString());
}

// The windows are laid out in device-independent pixels, which the display scales: the
// "External Power" window keeps its 296 x 230 client area and its place, and the platform
// window is that size in device pixels.
void tst_SettingsHighDpi::popupWindowsKeepTheirLayout()
{
    const qreal ratio = scaleFactor();
    MainWindowFixture f;
    QVERIFY(f.show());
    f.hover(f.form.PowerHighlight);
    TPopupForm *popup = f.form.PowerHighlight->Popup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->size(), QSize(296, 230));
    QCOMPARE(popup->devicePixelRatio(), ratio);
    QCOMPARE(grabbed(popup).size(), QSize(qRound(296 * ratio), qRound(230 * ratio)));
    const TBoardImage *board = f.form.BoardImage1;
    const QPoint moved(board->x() - board->DesignLeft(), board->y() - board->DesignTop());
    QCOMPARE(popup->frameGeometry().topLeft(), QPoint(233, 456) + moved);
}

// The jumpers of the popup windows are drawn at device pixels: on the screen they show only
// their own colours and the panel's, never a blend of two.
void tst_SettingsHighDpi::jumpersDrawWholeDevicePixels()
{
    const qreal ratio = scaleFactor();
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(QPoint(-3000, -3000));
    for (const QString &title : {QStringLiteral("&External Power"), QStringLiteral("&Pull Up/Down")})
        f.entry(QStringLiteral("&Settings"), title)->trigger();
    f.entry(QStringLiteral("&Options"), QStringLiteral("&Future Options"))->trigger();
    for (TThreeJumper *jumper : f.form.findChildren<TThreeJumper *>()) {
        QVERIFY(jumper->isVisible());
        const QImage window = grabbed(jumper->window());
        const QRect area = deviceRect(jumper, jumper->window(), ratio);
        QCOMPARE(jumper->OutBitmap().size(), area.size());
        const QSet<QRgb> colours = {jumper->BaseColor().rgb(), jumper->PinColor().rgb(),
                                    jumper->JumperColor().rgb(), qRgb(0, 0, 0),
                                    jumper->BackgroundColor().rgb()};
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                QVERIFY2(colours.contains(window.pixel(x, y)),
                         qPrintable(QStringLiteral("%1: blended colour at device pixel %2, %3")
                                        .arg(jumper->objectName())
                                        .arg(x - area.left())
                                        .arg(y - area.top())));
    }
}

int main(int argc, char *argv[])
{
    // Read by the application object when it starts.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    // A screen of 2400 x 1800 device pixels, which holds the maximised main window at both scales.
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": 2400, "height": 1800}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    tst_SettingsHighDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingshighdpi.moc"
