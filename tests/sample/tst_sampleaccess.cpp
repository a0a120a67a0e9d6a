// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The port control window for keyboard and screen-reader users: what each picture button is
// called and says about its state, the Tab order, Space and a screen reader's press doing
// what a click does, tooltips, the focus mark and the names of the windows and the status.

#include "Accessibility.h"
#include "DetectUnit.h"
#include "FakeOzmiUsb.h"
#include "Image.h"
#include "MainUnit.h"
#include "PlatformRecorder.h"
#include "SampleProbe.h"
#include "SpokenNotice.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr uint32_t Reserved = uint32_t(AutoDeviceIndex);

// A window started against a library that accepts the reserved index, its timer stopped so
// that the test runs the ticks itself.
struct RunningSample
{
    FakeOzmiUsb fake;
    PlatformRecorder recorder;
    std::unique_ptr<TMainForm> form;

    explicit RunningSample(uint32_t levels)
    {
        fake.levels = levels;
        form = std::make_unique<TMainForm>();
        form->ReadTime->stop();
    }
    void tick() { form->ReadTimeTimer(form->ReadTime); }
    TImage *control(int channel, char row) const { return image(*form, channel, row); }
};

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString accessibleName(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// How a row of picture buttons is operated.
enum class Press
{
    Mouse,
    Space,
    ScreenReader
};

void press(TImage *control, Press how)
{
    switch (how) {
    case Press::Mouse:
        QTest::mouseClick(control, Qt::LeftButton);
        break;
    case Press::Space:
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
        break;
    case Press::ScreenReader:
        accessible(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
}

struct Outcome
{
    QList<FakeOzmiUsb::Call> calls;
    uint32_t mask;
    uint32_t data;
    QString look;
};

// Presses the rows of channel 12 in turn, with a tick between, the way given.
Outcome pressInTurn(const QString &rows, Press how)
{
    RunningSample sample(0x00F0F0F0);
    sample.form->show();
    QApplication::setActiveWindow(sample.form.get());
    sample.tick();
    for (const QChar row : rows) {
        press(sample.control(12, char(row.unicode())), how);
        sample.tick();
    }
    return {sample.fake.calls, OutputMask, DataBits, look(12)};
}

// The grab of a control on the screen, which shows a focus mark where a picture has none.
QImage onScreen(TImage *control)
{
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Records what a spoken notice said: each appearance with the name it had then.
class NoticeRecorder : public QObject
{
public:
    explicit NoticeRecorder(QWidget *owner)
    {
        for (auto *notice : owner->findChildren<platform::TSpokenNotice *>())
            notice->installEventFilter(this);
    }
    QStringList said;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            said.append(accessibleName(watched));
        return false;
    }
};

} // namespace

class TestSampleAccess : public QObject
{
    Q_OBJECT

private slots:
    void picturesAreNamedButtons();
    void namesFollowThePictures();
    void tooltips();
    void pressingIsClicking_data();
    void pressingIsClicking();
    void spaceHeldDownPressesOnce();
    void tabWalksTheChannels();
    void focusMarkOnlyFromTheKeyboard();
    void windowsAndStatusAreNamed();
    void pressTellsTheCheckedStates();
    void failureAndRecoveryAreSaidOnce();
};

void TestSampleAccess::picturesAreNamedButtons()
{
    RunningSample sample(0xFFFFFFFF);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        for (const char row : {'H', 'I', 'L'}) {
            QAccessibleInterface *face = accessible(sample.control(channel, row));
            QVERIFY(face);
            // One of the channel's three choices, checked while lit.
            QCOMPARE(face->role(), QAccessible::RadioButton);
            QVERIFY(face->state().focusable);
            QVERIFY(face->state().checkable);
            QCOMPARE(bool(face->state().checked),
                     face->text(QAccessible::Name).contains(QStringLiteral(", lit")));
            QVERIFY(
                face->text(QAccessible::Name).startsWith(QStringLiteral("Channel %1, port ").arg(channel)));
            QVERIFY(face->actionInterface());
            QVERIFY(
                face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        }
    }
    QAccessibleInterface *outHigh = accessible(sample.control(8, 'H'));
    QCOMPARE(outHigh->text(QAccessible::Name), QStringLiteral("Channel 8, port B bit 0, Out High, dimmed"));
    QCOMPARE(outHigh->text(QAccessible::Description),
             QStringLiteral("Makes the channel an output driven high"));
    QCOMPARE(outHigh->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QStringLiteral("Space")});
    QCOMPARE(accessibleName(sample.control(31, 'L')),
             QStringLiteral("Channel 31, port D bit 7, Out Low, dimmed"));
    QCOMPARE(accessibleName(sample.control(0, 'I')), QStringLiteral("Channel 0, port A bit 0, Input, lit"));
    QCOMPARE(accessible(sample.control(0, 'I'))->text(QAccessible::Description),
             QStringLiteral("Makes the channel an input"));
}

void TestSampleAccess::namesFollowThePictures()
{
    // Channel 8 reads high, channel 9 low.
    RunningSample sample(1u << 8);
    sample.tick();
    QCOMPARE(accessibleName(sample.control(8, 'I')),
             QStringLiteral("Channel 8, port B bit 0, Input, lit, reads high"));
    QCOMPARE(accessibleName(sample.control(9, 'I')),
             QStringLiteral("Channel 9, port B bit 1, Input, lit, reads low"));
    QCOMPARE(accessibleName(sample.control(8, 'H')),
             QStringLiteral("Channel 8, port B bit 0, Out High, dimmed"));

    // Out High: the click's pictures at once, the level read back at the next tick.
    QTest::mouseClick(sample.control(8, 'H'), Qt::LeftButton);
    QCOMPARE(accessibleName(sample.control(8, 'H')),
             QStringLiteral("Channel 8, port B bit 0, Out High, lit"));
    QCOMPARE(accessibleName(sample.control(8, 'I')),
             QStringLiteral("Channel 8, port B bit 0, Input, dimmed"));
    QCOMPARE(accessibleName(sample.control(8, 'L')),
             QStringLiteral("Channel 8, port B bit 0, Out Low, dimmed"));
    sample.fake.levels = 0; // the output reads back low
    sample.tick();
    QCOMPARE(accessibleName(sample.control(8, 'H')),
             QStringLiteral("Channel 8, port B bit 0, Out High, dimmed"));
    QCOMPARE(accessibleName(sample.control(8, 'L')), QStringLiteral("Channel 8, port B bit 0, Out Low, lit"));

    // Input: lit IN until the next reading.
    QTest::mouseClick(sample.control(8, 'I'), Qt::LeftButton);
    QCOMPARE(accessibleName(sample.control(8, 'I')), QStringLiteral("Channel 8, port B bit 0, Input, lit"));
    sample.tick();
    QCOMPARE(accessibleName(sample.control(8, 'I')),
             QStringLiteral("Channel 8, port B bit 0, Input, lit, reads low"));
}

void TestSampleAccess::tooltips()
{
    RunningSample sample(0xFFFFFFFF);
    sample.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(sample.form.get()));
    sample.tick();
    TImage *input = sample.control(21, 'I');
    QCOMPARE(input->toolTip(), QStringLiteral("Channel 21, port C bit 5, Input, lit, reads high"));
    QTest::mouseClick(sample.control(21, 'L'), Qt::LeftButton);
    QCOMPARE(input->toolTip(), QStringLiteral("Channel 21, port C bit 5, Input, dimmed"));

    // The pointer resting on the control shows it.
    const QPoint inside(12, 12);
    QHelpEvent help(QEvent::ToolTip, inside, input->mapToGlobal(inside));
    QApplication::sendEvent(input, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Channel 21, port C bit 5, Input, dimmed"));
    QToolTip::hideText();
}

void TestSampleAccess::pressingIsClicking_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("how");
    for (const char *rows : {"H", "HH", "L", "HL", "I", "LI", "HIL"}) {
        QTest::addRow("%s by Space", rows) << QString::fromLatin1(rows) << int(Press::Space);
        QTest::addRow("%s by a screen reader", rows) << QString::fromLatin1(rows) << int(Press::ScreenReader);
    }
}

void TestSampleAccess::pressingIsClicking()
{
    QFETCH(QString, rows);
    QFETCH(int, how);
    const Outcome clicked = pressInTurn(rows, Press::Mouse);
    const Outcome pressed = pressInTurn(rows, Press(how));
    QCOMPARE(pressed.calls, clicked.calls);
    QCOMPARE(pressed.mask, clicked.mask);
    QCOMPARE(pressed.data, clicked.data);
    QCOMPARE(pressed.look, clicked.look);
    // Every press made its library call: the start-up's configure, then a press and a tick each.
    QCOMPARE(pressed.calls.size(), 2 + 2 * rows.size());
}

void TestSampleAccess::spaceHeldDownPressesOnce()
{
    RunningSample sample(0);
    sample.form->show();
    QApplication::setActiveWindow(sample.form.get());
    TImage *outLow = sample.control(5, 'L');
    outLow->setFocus(Qt::TabFocusReason);
    sample.fake.calls.clear();
    QTest::keyPress(outLow, Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(outLow, &repeat);
    QApplication::sendEvent(outLow, &repeat);
    QVERIFY(sample.fake.calls.isEmpty()); // the click comes when the key goes up
    QTest::keyRelease(outLow, Qt::Key_Space);
    QCOMPARE(sample.fake.calls,
             QList<FakeOzmiUsb::Call>{FakeOzmiUsb::configure(Reserved, 1u << 5, ~(1u << 5))});
    // Another key does not press.
    QTest::keyClick(outLow, Qt::Key_Return);
    QTest::keyClick(outLow, Qt::Key_A);
    QCOMPARE(sample.fake.calls.size(), 1);
}

void TestSampleAccess::tabWalksTheChannels()
{
    RunningSample sample(0xFFFFFFFF);
    sample.form->show();
    QApplication::setActiveWindow(sample.form.get());
    QVERIFY(QTest::qWaitForWindowActive(sample.form.get()));
    // The window hands its first picture the focus.
    QCOMPARE(QApplication::focusWidget(), sample.control(0, 'H'));

    QStringList walked;
    for (int step = 0; step < 3 * ChannelCount; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QStringList expected;
    for (int channel = 0; channel < ChannelCount; ++channel)
        for (const char row : {'H', 'I', 'L'})
            expected << QStringLiteral("LevelImage%1%2").arg(channel).arg(QLatin1Char(row));
    // From the first picture on; after the last one the walk starts over.
    expected.append(expected.takeFirst());
    QCOMPARE(walked, expected);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), sample.control(31, 'L'));
    // Space presses the picture with the focus.
    sample.fake.calls.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(sample.fake.calls,
             QList<FakeOzmiUsb::Call>{FakeOzmiUsb::configure(Reserved, 1u << 31, 0x7FFFFFFF)});
    QCOMPARE(look(31), QStringLiteral("HighDim InputDim LowLit"));
}

void TestSampleAccess::focusMarkOnlyFromTheKeyboard()
{
    RunningSample sample(0xFFFFFFFF);
    sample.form->show();
    QApplication::setActiveWindow(sample.form.get());
    QVERIFY(QTest::qWaitForWindowActive(sample.form.get()));
    TImage *first = sample.control(0, 'H');
    TImage *second = sample.control(0, 'I');
    const QImage plainFirst = first->Picture();
    const QImage plainSecond = second->Picture();

    // Focus handed over when the window became active: no mark; a click takes no focus.
    QVERIFY(first->hasFocus());
    QCOMPARE(onScreen(first), plainFirst);
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(first->hasFocus());
    QCOMPARE(onScreen(second), second->Picture());

    // Tab: the picture with the focus is marked, on its face around the symbol; the one left
    // behind shows its picture alone again.
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QCOMPARE(onScreen(first), plainFirst);
    const QImage marked = onScreen(second);
    const QImage picture = second->Picture();
    QVERIFY(marked != picture);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool onSquare =
                (x == 3 || x == 20 || y == 3 || y == 20) && x >= 3 && x <= 20 && y >= 3 && y <= 20;
            if (!onSquare && marked.pixel(x, y) != picture.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 changed off the focus square").arg(x).arg(y)));
        }
    }

    // Another window taking the activation and giving it back keeps the mark where it was.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(onScreen(second), picture);
    QApplication::setActiveWindow(sample.form.get());
    QVERIFY(QTest::qWaitForWindowActive(sample.form.get()));
    QVERIFY(second->hasFocus());
    QCOMPARE(onScreen(second), marked);
}

void TestSampleAccess::windowsAndStatusAreNamed()
{
    RunningSample sample(0xFFFFFFFF);
    QCOMPARE(accessibleName(sample.form.get()), QStringLiteral("Sample"));
    QCOMPARE(accessible(sample.form.get())->role(), QAccessible::Window);
    QAccessibleInterface *status = accessible(sample.form->StatusLabel);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status"));
    sample.tick();
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status: OK"));
    sample.fake.reads = {{3, {}}};
    sample.tick();
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Status: Error 3"));

    sample.fake.devicesMask = 0x01;
    sample.fake.devices.insert(0, {0x8004, "USB-Orbin-32", {}});
    TDetectForm dialog(sample.form.get());
    QCOMPARE(accessibleName(&dialog), QStringLiteral("Device Selection"));
    QCOMPARE(accessibleName(dialog.DeviceList), QStringLiteral("Devices"));
    QCOMPARE(accessibleName(dialog.StatusMemo), QStringLiteral("Status"));
    QVERIFY(accessible(dialog.StatusMemo)->state().readOnly);
    QVERIFY(!accessible(dialog.StatusMemo)->state().editable);
    QCOMPARE(accessibleName(dialog.GoButton), QStringLiteral("Go"));
    QCOMPARE(accessibleName(dialog.DetectButton), QStringLiteral("Redetect"));
}

void TestSampleAccess::pressTellsTheCheckedStates()
{
    // Screen readers hear a press as the checked states changing: Qt 6.4 tells a changed name
    // without the name.
    RunningSample sample(0xFFFFFFFF);
    sample.tick();
    QList<std::pair<QObject *, bool>> told;
    const auto previous = platform::setAccessibleEventSink([&told](QAccessibleEvent *event) {
        if (event->type() == QAccessible::StateChanged &&
            static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked)
            told.append({event->object(), accessible(event->object())->state().checked});
    });
    press(sample.control(5, 'L'), Press::ScreenReader);
    const QList<std::pair<QObject *, bool>> lowLitInputDimmed{{sample.control(5, 'L'), true},
                                                              {sample.control(5, 'I'), false}};
    QCOMPARE(told, lowLitInputDimmed);
    told.clear();
    press(sample.control(5, 'L'), Press::ScreenReader); // already lit: nothing changes
    QVERIFY(told.isEmpty());
    platform::setAccessibleEventSink(previous);
}

void TestSampleAccess::failureAndRecoveryAreSaidOnce()
{
    RunningSample sample(0xFFFFFFFF);
    sample.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(sample.form.get()));
    NoticeRecorder notices(sample.form->StatusLabel);
    sample.tick();
    QCOMPARE(notices.said, QStringList()); // the first good reading is no news
    sample.fake.reads = {{3, {}}, {3, {}}, {3, {}}, {0, {}}, {0, {}}};
    for (int tick = 0; tick < 5; ++tick)
        sample.tick();
    QCOMPARE(notices.said, (QStringList{QStringLiteral("Error 3"), QStringLiteral("OK")}));
    QCOMPARE(sample.form->StatusLabel->text(), QStringLiteral("OK"));
    QCOMPARE(accessibleName(sample.form->StatusLabel), QStringLiteral("Status: OK"));
}

QTEST_MAIN(TestSampleAccess)
#include "tst_sampleaccess.moc"
