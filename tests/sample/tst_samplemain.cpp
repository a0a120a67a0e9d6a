// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The port control window and the start-up of the sample against a scripted library:
// device choice, the exact library calls of clicks and polls, the pictures and the layout.

#include "DetectUnit.h"
#include "FakeOzmiUsb.h"
#include "Image.h"
#include "ImageList.h"
#include "LevelPictures.h"
#include "MainUnit.h"
#include "PlatformRecorder.h"
#include "SampleProbe.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

constexpr uint32_t Reserved = uint32_t(AutoDeviceIndex);

// Runs an action on the selection dialog once it is shown modally.
class DialogDriver : public QObject
{
public:
    explicit DialogDriver(std::function<void(TDetectForm &)> action) : FAction(std::move(action))
    {
        FTimer.setInterval(5);
        connect(&FTimer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<TDetectForm *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            FTimer.stop();
            ++Shown;
            FAction(*dialog);
        });
        FTimer.start();
    }
    int Shown = 0;

private:
    std::function<void(TDetectForm &)> FAction;
    QTimer FTimer;
};

void pickRowAndGo(TDetectForm &dialog, int row)
{
    const QRect rect = dialog.DeviceList->visualItemRect(dialog.DeviceList->item(row));
    QTest::mouseClick(dialog.DeviceList->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseClick(dialog.GoButton, Qt::LeftButton);
}

// A picture none of the six is, to see which controls a tick reassigns.
QImage sentinel()
{
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    return picture;
}

void paintAllWithSentinel()
{
    for (int channel = 0; channel < ChannelCount; ++channel)
        for (auto *table : {&LowImages, &InputImages, &HighImages})
            (*table)[channel]->SetPicture(sentinel());
}

QStringList channelsShowing(const QString &name)
{
    QStringList shown;
    for (int channel = 0; channel < ChannelCount; ++channel)
        if (look(channel).contains(name))
            shown << QString::number(channel);
    return shown;
}

// A window started against a library that accepts the reserved index, its timer stopped so
// that the test runs the ticks itself.
struct RunningSample
{
    FakeOzmiUsb fake;
    PlatformRecorder recorder;
    std::unique_ptr<TMainForm> form;

    explicit RunningSample(uint32_t levels = 0xFFFFFFFF)
    {
        fake.levels = levels;
        form = std::make_unique<TMainForm>();
        form->show();
        form->ReadTime->stop();
    }
    void tick() { form->ReadTimeTimer(form->ReadTime); }
    void click(int channel, char row) { QTest::mouseClick(image(*form, channel, row), Qt::LeftButton); }
};

} // namespace

class TestSampleMain : public QObject
{
    Q_OBJECT

private slots:
    void startWithTheReservedIndex();
    void startWithTheChosenDevice();
    void closingTheDialogEndsTheProgram();
    void lookBeforeAndAfterTheFirstTick();
    void clicks_data();
    void clicks();
    void aClickNeedsPressAndReleaseOver();
    void aDoubleClickIsOneClick();
    void pollStatus_data();
    void pollStatus();
    void picturesAreReassignedOnlyWhenNeeded();
    void readBackLevelWins();
    void aDeviceThatComesBackIsConfiguredAgain();
    void aFailureWhileConfiguringAgainTriesAgain();
    void imagePlaces_data();
    void imagePlaces();
    void windowDescription();
};

void TestSampleMain::startWithTheReservedIndex()
{
    FakeOzmiUsb fake;
    PlatformRecorder recorder;
    DialogDriver driver([](TDetectForm &dialog) { dialog.close(); });
    // Whatever an earlier window left in the device state, the first configure starts over.
    OutputMask = 0x55;
    DataBits = 0;
    TMainForm form;

    QCOMPARE(driver.Shown, 0);
    QCOMPARE(fake.calls, QList<FakeOzmiUsb::Call>{FakeOzmiUsb::configure(Reserved, 0, 0xFFFFFFFF)});
    QCOMPARE(DeviceIndex, AutoDeviceIndex);
    QVERIFY(form.ReadTime->isActive());
    QVERIFY(RedrawNeeded);
    form.ReadTime->stop();
    form.show();

    QTest::mouseClick(image(form, 9, 'H'), Qt::LeftButton);
    form.ReadTimeTimer(form.ReadTime);
    QTest::mouseClick(image(form, 9, 'L'), Qt::LeftButton);
    QTest::mouseClick(image(form, 9, 'I'), Qt::LeftButton);
    const QList<FakeOzmiUsb::Call> expected = {
        FakeOzmiUsb::configure(Reserved, 0, 0xFFFFFFFF),
        FakeOzmiUsb::configure(Reserved, 1u << 9, 0xFFFFFFFF),
        FakeOzmiUsb::readAll(Reserved, 0xFFFFFFFF),
        FakeOzmiUsb::writeAll(Reserved, ~(1u << 9)),
        FakeOzmiUsb::configure(Reserved, 0, ~(1u << 9)),
    };
    QCOMPARE(fake.calls, expected);
    QVERIFY(recorder.boxes.isEmpty());
}

void TestSampleMain::startWithTheChosenDevice()
{
    FakeOzmiUsb fake;
    fake.configureResults.insert(Reserved, 4);
    fake.devicesMask = 0x05;
    fake.devices.insert(0, {0x1234, "Other board", {}});
    fake.devices.insert(2, {0x8004, "USB-Orbin-32", {}});
    PlatformRecorder recorder;
    DialogDriver driver([](TDetectForm &dialog) {
        pickRowAndGo(dialog, 0); // not usable: a beep, the dialog stays
        pickRowAndGo(dialog, 2);
    });
    TMainForm form;

    QCOMPARE(driver.Shown, 1);
    QCOMPARE(recorder.beeps, 1);
    QCOMPARE(DeviceIndex, 2);
    const QList<FakeOzmiUsb::Call> startUp = {
        FakeOzmiUsb::configure(Reserved, 0, 0xFFFFFFFF),
        {FakeOzmiUsb::GetDevices},
        {FakeOzmiUsb::QueryDeviceInfo, 0, 0, 0, 0, 256, true},
        {FakeOzmiUsb::QueryDeviceInfo, 2, 0, 0, 0, 256, true},
        FakeOzmiUsb::configure(2, 0, 0xFFFFFFFF),
    };
    QCOMPARE(fake.calls, startUp);
    QVERIFY(form.ReadTime->isActive());
    QCOMPARE(look(0), QStringLiteral("HighDim InputLit LowDim"));
    // The dialog is gone with its end.
    QVERIFY(!form.findChild<TDetectForm *>());

    form.ReadTime->stop();
    form.show();
    fake.calls.clear();
    form.ReadTimeTimer(form.ReadTime);
    QTest::mouseClick(image(form, 30, 'L'), Qt::LeftButton);
    QTest::mouseClick(image(form, 30, 'H'), Qt::LeftButton);
    QTest::mouseClick(image(form, 30, 'I'), Qt::LeftButton);
    QCOMPARE(fake.calls.size(), 4);
    for (const FakeOzmiUsb::Call &call : fake.calls)
        QCOMPARE(call.deviceIndex, 2u);
    QVERIFY(recorder.boxes.isEmpty());
}

void TestSampleMain::closingTheDialogEndsTheProgram()
{
    FakeOzmiUsb fake;
    fake.configureResults.insert(Reserved, 3);
    PlatformRecorder recorder;
    DialogDriver driver([](TDetectForm &dialog) { dialog.close(); });
    TMainForm form;

    QCOMPARE(driver.Shown, 1);
    const QList<FakeOzmiUsb::Call> startUp = {FakeOzmiUsb::configure(Reserved, 0, 0xFFFFFFFF),
                                              {FakeOzmiUsb::GetDevices}};
    QCOMPARE(fake.calls, startUp);
    QVERIFY(ApplicationTerminated());
    QVERIFY(!form.ReadTime->isActive());
    QVERIFY(!form.isVisible());
    QCOMPARE(pictureName(image(form, 0, 'I')->Picture()), QStringLiteral("none"));
    QVERIFY(!form.findChild<TDetectForm *>());

    // The message loop ends as soon as it runs; a watchdog ends it otherwise.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(fake.calls, startUp);
    QVERIFY(recorder.boxes.isEmpty());
    QCOMPARE(recorder.beeps, 0);
}

void TestSampleMain::lookBeforeAndAfterTheFirstTick()
{
    RunningSample sample(0x0000FFFF);
    QCOMPARE(sample.form->StatusLabel->text(), QString());
    for (int channel = 0; channel < ChannelCount; ++channel)
        QCOMPARE(look(channel), QStringLiteral("HighDim InputLit LowDim"));

    sample.tick();
    QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("OK"));
    for (int channel = 0; channel < ChannelCount; ++channel)
        QCOMPARE(look(channel), channel < 16 ? QStringLiteral("HighDim HighLit LowDim")
                                             : QStringLiteral("HighDim LowLit LowDim"));
    QVERIFY(!RedrawNeeded);
}

void TestSampleMain::clicks_data()
{
    QTest::addColumn<QString>("clicks"); // rows clicked in turn: H, I or L
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("function"); // of the last click's call
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("high");
    QTest::addColumn<QString>("look");

    const int configure = FakeOzmiUsb::DIO_Configure, write = FakeOzmiUsb::DIO_WriteAll;
    const QString high = QStringLiteral("HighLit InputDim LowDim");
    const QString low = QStringLiteral("HighDim InputDim LowLit");
    const QString input = QStringLiteral("HighDim InputLit LowDim");
    QTest::newRow("Out High on an input") << "H" << 5 << configure << true << true << high;
    QTest::newRow("Out High twice") << "HH" << 5 << write << true << true << high;
    QTest::newRow("Out Low on a high output") << "HL" << 5 << write << true << false << low;
    QTest::newRow("Out Low on an input") << "L" << 5 << configure << true << false << low;
    QTest::newRow("Out High on a low output") << "LH" << 5 << write << true << true << high;
    QTest::newRow("Input on an input") << "I" << 5 << configure << false << false << input;
    QTest::newRow("Input on a high output") << "HI" << 5 << configure << false << true << input;
    QTest::newRow("Input twice") << "LII" << 5 << configure << false << false << input;
    QTest::newRow("channel 0") << "HL" << 0 << write << true << false << low;
    QTest::newRow("channel 31") << "H" << 31 << configure << true << true << high;
    QTest::newRow("channel 31 back to input") << "HI" << 31 << configure << false << true << input;
}

void TestSampleMain::clicks()
{
    QFETCH(QString, clicks);
    QFETCH(int, channel);
    QFETCH(int, function);
    QFETCH(bool, output);
    QFETCH(bool, high);
    QFETCH(QString, look);

    // Every channel an input reading low, so only the clicked channel's bit can be set.
    RunningSample sample(0);
    sample.tick();
    sample.fake.calls.clear();

    for (const QChar row : clicks)
        sample.click(channel, char(row.unicode()));

    // One library call per click: no click compares the new state with the old one.
    QCOMPARE(sample.fake.calls.size(), clicks.size());
    const FakeOzmiUsb::Call last = sample.fake.calls.last();
    const uint32_t bit = 1u << channel;
    QCOMPARE(int(last.function), function);
    QCOMPARE(last.deviceIndex, Reserved);
    QCOMPARE(last.data, high ? bit : 0u);
    if (function == FakeOzmiUsb::DIO_Configure)
        QCOMPARE(last.outputMask, output ? bit : 0u);
    QCOMPARE(OutputMask, output ? bit : 0u);
    QCOMPARE(DataBits, high ? bit : 0u);
    QCOMPARE(::look(channel), look);
    QVERIFY(RedrawNeeded);
    // The neighbours keep their look.
    QCOMPARE(::look(channel ^ 1), QStringLiteral("HighDim LowLit LowDim"));
}

void TestSampleMain::aClickNeedsPressAndReleaseOver()
{
    RunningSample sample;
    sample.fake.calls.clear();
    TImage *outHigh = image(*sample.form, 3, 'H');

    // Released outside the control, or with another button: no click.
    QTest::mousePress(outHigh, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(outHigh, Qt::LeftButton, {}, QPoint(5, 30));
    QTest::mouseClick(outHigh, Qt::RightButton);
    QVERIFY(sample.fake.calls.isEmpty());

    QTest::mousePress(outHigh, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(outHigh, Qt::LeftButton, {}, QPoint(23, 23));
    QCOMPARE(sample.fake.calls,
             QList<FakeOzmiUsb::Call>{FakeOzmiUsb::configure(Reserved, 1u << 3, 0xFFFFFFFF)});
}

void TestSampleMain::aDoubleClickIsOneClick()
{
    RunningSample sample;
    TImage *outHigh = image(*sample.form, 3, 'H');
    QWindow *window = sample.form->windowHandle();
    QVERIFY(window);
    const QPoint at = outHigh->mapTo(sample.form.get(), outHigh->rect().center());
    const QList<FakeOzmiUsb::Call> once = {FakeOzmiUsb::configure(Reserved, 1u << 3, 0xFFFFFFFF)};

    // Through the window, as the platform delivers a double-click: press, release, the second
    // press as a double-click, release. The library is called once.
    sample.fake.calls.clear();
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    QCOMPARE(sample.fake.calls, once);

    // Two clicks apart are two clicks: the first makes the channel an output, the second
    // writes its level again.
    TImage *otherHigh = image(*sample.form, 5, 'H');
    const QPoint other = otherHigh->mapTo(sample.form.get(), otherHigh->rect().center());
    sample.fake.calls.clear();
    QTest::mouseClick(window, Qt::LeftButton, {}, other);
    QTest::mouseClick(window, Qt::LeftButton, {}, other);
    QCOMPARE(sample.fake.calls.size(), 2);
    QCOMPARE(sample.fake.calls.first(), FakeOzmiUsb::configure(Reserved, (1u << 3) | (1u << 5), 0xFFFFFFFF));
}

void TestSampleMain::pollStatus_data()
{
    QTest::addColumn<uint>("result");
    QTest::addColumn<QString>("status");
    QTest::newRow("success") << 0u << QStringLiteral("OK");
    QTest::newRow("all ones, unsigned") << 0xFFFFFFFFu << QStringLiteral("Error 4294967295");
    QTest::newRow("one") << 1u << QStringLiteral("Error 1");
}

void TestSampleMain::pollStatus()
{
    QFETCH(uint, result);
    QFETCH(QString, status);
    RunningSample sample;
    sample.tick();
    sample.click(12, 'H');
    // A failing read that scribbles over the word: the pictures keep their look and the
    // pending redraw waits.
    sample.fake.reads = {{result, result != 0 ? std::optional<uint32_t>(0) : std::nullopt}};
    sample.tick();
    QCOMPARE(sample.form->StatusLabel->text(), status);
    QCOMPARE(sample.fake.calls.last(), FakeOzmiUsb::readAll(Reserved, 0xFFFFFFFF));
    if (result != 0) {
        QCOMPARE(look(12), QStringLiteral("HighLit InputDim LowDim"));
        QCOMPARE(look(13), QStringLiteral("HighDim HighLit LowDim"));
        QVERIFY(RedrawNeeded);
        // The next good read shows "OK" again and catches up.
        sample.tick();
        QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("OK"));
    }
    QCOMPARE(look(12), QStringLiteral("HighLit InputDim LowDim"));
    QCOMPARE(look(13), QStringLiteral("HighDim HighLit LowDim"));
    QVERIFY(!RedrawNeeded);
}

void TestSampleMain::picturesAreReassignedOnlyWhenNeeded()
{
    RunningSample sample(0xFFFF0000);
    sample.tick();

    // The same word again: nothing is reassigned.
    paintAllWithSentinel();
    sample.tick();
    QCOMPARE(channelsShowing(QStringLiteral("Lit")), QStringList());

    // A changed word: every input channel's Input picture is brought up to date, nothing else.
    sample.fake.levels = 0xFFFF0080;
    sample.tick();
    QCOMPARE(channelsShowing(QStringLiteral("other")).size(), ChannelCount);
    QCOMPARE(look(7), QStringLiteral("other HighLit other"));
    QCOMPARE(look(6), QStringLiteral("other LowLit other"));
    QCOMPARE(look(20), QStringLiteral("other HighLit other"));

    // A click asks for a redraw at the next good read, even with the word unchanged.
    sample.click(2, 'L');
    paintAllWithSentinel();
    sample.fake.reads = {{5, {}}};
    sample.tick();
    QCOMPARE(channelsShowing(QStringLiteral("Lit")), QStringList());
    sample.tick();
    QCOMPARE(look(2), QStringLiteral("HighDim other LowLit"));
    QCOMPARE(look(3), QStringLiteral("other LowLit other"));
    QCOMPARE(look(31), QStringLiteral("other HighLit other"));
    QVERIFY(!RedrawNeeded);

    paintAllWithSentinel();
    sample.tick();
    QCOMPARE(channelsShowing(QStringLiteral("Lit")), QStringList());
}

void TestSampleMain::readBackLevelWins()
{
    RunningSample sample(0);
    sample.tick();
    sample.click(4, 'H');
    sample.click(6, 'L');
    // The board reads channel 4 low and channel 6 high, against what was asked for.
    sample.fake.levels = 1u << 6;
    sample.tick();
    QCOMPARE(look(4), QStringLiteral("HighDim InputDim LowLit"));
    QCOMPARE(look(6), QStringLiteral("HighLit InputDim LowDim"));
    // The next write sends the levels read back, with only the clicked bit changed.
    sample.click(4, 'H');
    QCOMPARE(sample.fake.calls.last(), FakeOzmiUsb::writeAll(Reserved, (1u << 6) | (1u << 4)));
}

void TestSampleMain::aDeviceThatComesBackIsConfiguredAgain()
{
    // Channel 4 a high output, channel 6 a low one, every other channel an input reading low.
    RunningSample sample(0);
    sample.tick();
    sample.click(4, 'H');
    sample.click(6, 'L');
    sample.fake.levels = 1u << 4;
    sample.tick();
    const uint32_t mask = (1u << 4) | (1u << 6);
    const uint32_t shown = 1u << 4;
    QCOMPARE(OutputMask, mask);
    QCOMPARE(DataBits, shown);
    sample.fake.calls.clear();

    // Unplugged: the reads fail, the first one scribbling over the word.
    sample.fake.reads = {{3, 0xDEADBEEF}, {3, {}}};
    sample.tick();
    sample.tick();
    QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("Error 3"));
    QCOMPARE(DataBits, shown);
    // Meanwhile channel 9 is made a high output; its configure reaches no device.
    sample.click(9, 'H');
    const uint32_t maskNow = mask | (1u << 9);
    const uint32_t shownNow = shown | (1u << 9);

    // Plugged in again: the board powered up with every channel an input, pulled up, so the
    // first read answers all ones. Once configured, the outputs drive again.
    const uint32_t driven = ~(1u << 6);
    sample.fake.reads = {{0, 0xFFFFFFFF}};
    sample.fake.levels = driven;
    sample.tick();
    sample.tick();
    const QList<FakeOzmiUsb::Call> expected = {
        FakeOzmiUsb::readAll(Reserved, shown),
        FakeOzmiUsb::readAll(Reserved, shown),
        FakeOzmiUsb::configure(Reserved, maskNow, shownNow),
        FakeOzmiUsb::readAll(Reserved, shownNow),
        // The levels the window showed, not the all-ones the powered-up board read.
        FakeOzmiUsb::configure(Reserved, maskNow, shownNow),
        FakeOzmiUsb::readAll(Reserved, shownNow),
        // Configured once: the next tick only reads.
        FakeOzmiUsb::readAll(Reserved, driven),
    };
    QCOMPARE(sample.fake.calls, expected);
    QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("OK"));
    QCOMPARE(DataBits, driven);
    QCOMPARE(look(4), QStringLiteral("HighLit InputDim LowDim"));
    QCOMPARE(look(6), QStringLiteral("HighDim InputDim LowLit"));
    QCOMPARE(look(9), QStringLiteral("HighLit InputDim LowDim"));
    QCOMPARE(look(5), QStringLiteral("HighDim HighLit LowDim"));
    QVERIFY(!ReconfigureNeeded);
}

void TestSampleMain::aFailureWhileConfiguringAgainTriesAgain()
{
    RunningSample sample(0);
    sample.tick();
    sample.click(2, 'H');
    sample.fake.levels = 1u << 2;
    sample.tick();
    sample.fake.calls.clear();

    // A failed read; then a good one, but the read after the configure fails; then both good.
    sample.fake.reads = {{7, {}}, {0, 0}, {5, 0x12345678}, {0, 0}, {0, 1u << 2}};
    sample.tick();
    sample.tick();
    QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("Error 5"));
    QCOMPARE(DataBits, 1u << 2);
    QVERIFY(ReconfigureNeeded);
    QCOMPARE(look(2), QStringLiteral("HighLit InputDim LowDim"));
    sample.tick();
    const QList<FakeOzmiUsb::Call> expected = {
        FakeOzmiUsb::readAll(Reserved, 1u << 2),
        FakeOzmiUsb::readAll(Reserved, 1u << 2),
        FakeOzmiUsb::configure(Reserved, 1u << 2, 1u << 2),
        FakeOzmiUsb::readAll(Reserved, 1u << 2),
        FakeOzmiUsb::readAll(Reserved, 1u << 2),
        FakeOzmiUsb::configure(Reserved, 1u << 2, 1u << 2),
        FakeOzmiUsb::readAll(Reserved, 1u << 2),
    };
    QCOMPARE(sample.fake.calls, expected);
    QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("OK"));
    QVERIFY(!ReconfigureNeeded);
}

void TestSampleMain::imagePlaces_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top"); // of "Out High"
    QTest::newRow("channel 0, port A bit 0") << 0 << 280 << 56;
    QTest::newRow("channel 7, port A bit 7") << 7 << 56 << 56;
    QTest::newRow("channel 8, port B bit 0") << 8 << 568 << 56;
    QTest::newRow("channel 13, port B bit 5") << 13 << 408 << 56;
    QTest::newRow("channel 16, port C bit 0") << 16 << 280 << 168;
    QTest::newRow("channel 18, port C bit 2") << 18 << 216 << 168;
    QTest::newRow("channel 24, port D bit 0") << 24 << 568 << 168;
    QTest::newRow("channel 31, port D bit 7") << 31 << 344 << 168;
}

void TestSampleMain::imagePlaces()
{
    QFETCH(int, channel);
    QFETCH(int, left);
    QFETCH(int, top);
    FakeOzmiUsb fake;
    TMainForm form;
    const std::pair<char, int> rows[] = {{'H', top}, {'I', top + 24}, {'L', top + 48}};
    for (const auto &[row, rowTop] : rows) {
        TImage *control = image(form, channel, row);
        QVERIFY(control);
        QCOMPARE(control->geometry(), QRect(left, rowTop, 24, 24));
        QCOMPARE(control->property("Tag").toInt(), channel);
    }
    QCOMPARE(HighImages[channel], image(form, channel, 'H'));
    QCOMPARE(InputImages[channel], image(form, channel, 'I'));
    QCOMPARE(LowImages[channel], image(form, channel, 'L'));
}

void TestSampleMain::windowDescription()
{
    FakeOzmiUsb fake;
    TMainForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Sample"));
    QCOMPARE(form.objectName(), QStringLiteral("MainForm"));

    // 96 image controls, one per channel and row, all at distinct places.
    const QList<TImage *> images = form.findChildren<TImage *>();
    QCOMPARE(images.size(), 96);
    QSet<QPoint> places;
    for (TImage *control : images)
        places.insert(control->pos());
    QCOMPARE(places.size(), 96);

    // The labels: row captions, bit numbers, port captions and the status.
    const auto label = [&form](const QString &name) { return form.findChild<QLabel *>(name); };
    QCOMPARE(form.findChildren<QLabel *>().size(), 43);
    const char *const rowCaptions[] = {"Out High", "Input", "Out Low"};
    for (int index = 0; index < 6; ++index) {
        QLabel *caption = label(QStringLiteral("Label%1").arg(index + 1));
        QCOMPARE(caption->text(), QString::fromLatin1(rowCaptions[index % 3]));
        QCOMPARE(caption->geometry(), QRect(0, (index < 3 ? 56 : 168) + 24 * (index % 3), 49, 24));
        QCOMPARE(caption->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int port = 0; port < 4; ++port) {
        for (int bit = 0; bit < 8; ++bit) {
            QLabel *number = label(QStringLiteral("Label%1").arg(7 + 8 * port + bit));
            QCOMPARE(number->text(), QString::number(bit));
            QCOMPARE(number->geometry(),
                     QRect((port % 2 ? 568 : 280) - 32 * bit, port < 2 ? 32 : 248, 25, 17));
            QCOMPARE(number->alignment(), Qt::AlignCenter);
        }
    }
    const char *const portCaptions[] = {"Port A", "Port B", "Port C", "Port D"};
    for (int port = 0; port < 4; ++port) {
        QLabel *caption = label(QStringLiteral("Label%1").arg(39 + port));
        QCOMPARE(caption->text(), QString::fromLatin1(portCaptions[port]));
        QCOMPARE(caption->geometry(), QRect(port % 2 ? 344 : 56, port < 2 ? 8 : 272, 249, 17));
        QCOMPARE(caption->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    }
    QCOMPARE(form.StatusLabel->geometry(), QRect(248, 136, 153, 25));
    QCOMPARE(form.StatusLabel->alignment(), Qt::AlignCenter);

    QCOMPARE(form.ReadTime->interval(), 100);
    QVERIFY(!form.ReadTime->isSingleShot());
    QCOMPARE(form.LevelImages->Count(), 6);
    for (int index = 0; index < 6; ++index) {
        QImage bitmap;
        form.LevelImages->GetBitmap(index, bitmap);
        QCOMPARE(bitmap, levelpictures::drawLevelPicture(levelpictures::LevelPicture(index)));
    }
    QCOMPARE(LowLit, levelpictures::drawLevelPicture(levelpictures::LevelPicture::LowLit));
    QCOMPARE(HighDim, levelpictures::drawLevelPicture(levelpictures::LevelPicture::HighDim));

    // Before it is shown the frame is unknown and the outer size is the client area's;
    // shown, the frame counts and the window is centred on the screen.
    QCOMPARE(form.size(), QSize(633, 324));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().size(), QSize(633, 324));
    const QSize screen = form.screen()->geometry().size();
    QCOMPARE(form.frameGeometry().topLeft(), QPoint((screen.width() - 633) / 2, (screen.height() - 324) / 2));
}

QTEST_MAIN(TestSampleMain)
#include "tst_samplemain.moc"
