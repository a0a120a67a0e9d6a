// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "CalibDisplay.h"
#include "MessageBox.h"
#include "PlatformRecorder.h"
#include "SetupSupporter.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {

// Runs a supporter's calibration passes against an owner with one display and checks what is
// written, when a pass counts as failed and what the answer to the failure box does.
// StartCalibration switches calibration and its timer on; a tick leads to a pass, which reports
// its begin, asks OnGetCalibString for each channel, writes the lines and may end in a message
// box. Some cases call CalibrationPass directly and see the result on return, others let the event
// loop run the timer. PlatformRecorder collects the boxes and answers them, so no case waits for a
// user.
constexpr unsigned FailureFlags = 0x00050135; // retry/cancel, warning, Cancel default, foreground, top-most
constexpr unsigned UnassignedFlags = 0x00050030; // OK, warning, foreground, top-most
const QString FailureText = QStringLiteral(
    "Total A/D failure. The card may not be installed, or it may be installed at a different base address.");

// Waits in an event loop of its own and does not sleep, because timers fire only while events are
// processed. It can also run inside a message box function, where it imitates a box left open.
void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// An owner with one calibration display: its controls are its own variables, which the
// supporter's display entry refers to.
struct CalibOwner
{
    // Sets up four channels and four items to match. The display entry gets the addresses of the
    // three pointer members, so the owner must stay where it is in memory while the supporter uses
    // them.
    CalibOwner()
    {
        supporter = new TSetupSupporter(&window);
        supporter->SetChannels(4);
        readings = newReadingsBox(4);
        // Starts as Stop, so a change to Start after a failed pass can be seen.
        button = new QPushButton(QStringLiteral("Stop"), &window);
        prompt = new QLabel(QStringLiteral("Press Start"), &window);
        supporter->AddCalibDisplay(new TCalibDisplay(&readings, &button, &prompt));
        supporter->OnStartButtonClick = [this](QObject *sender) { startClicks.append(sender); };
        supporter->OnStopButtonClick = [this](QObject *sender) { stopClicks.append(sender); };
        // A failing QCOMPARE returns from the handler at once, so a pass reported with the wrong
        // sender is not counted.
        supporter->SetOnBeginCalib([this](QObject *sender) {
            QCOMPARE(sender, static_cast<QObject *>(supporter));
            ++begins;
        });
    }

    // Fills the box beforehand, since a pass replaces existing items and does not add any. The
    // text "empty n" tells an untouched line from a written one.
    QComboBox *newReadingsBox(int items)
    {
        auto *box = new QComboBox(&window);
        for (int i = 0; i < items; ++i)
            box->addItem(QStringLiteral("empty %1").arg(i));
        return box;
    }

    QStringList items(QComboBox *box) const
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }

    // Parent of the box, button and label, which Qt deletes along with it; the pointers below need
    // no deletion of their own.
    QWidget window;
    TSetupSupporter *supporter = nullptr;
    // Assigning another box here redirects the supporter's next write, as its entry looks the
    // variable up again each time.
    QComboBox *readings = nullptr;
    QPushButton *button = nullptr;
    QLabel *prompt = nullptr;
    // Goes up once per pass, so the cases use it as the number of passes begun.
    int begins = 0;
    QList<QObject *> startClicks;
    QList<QObject *> stopClicks;
};

} // namespace

// Each case makes its own supporter, so timers, handlers and button texts do not carry over from
// one to another.
class tst_Calibration : public QObject
{
    Q_OBJECT

private slots:
    void passWritesChannelLines();
    void onlyTheLastChannelDecides_data();
    void onlyTheLastChannelDecides();
    void failureCancelStops();
    void failureRetryGoesOn();
    void changeButtonsFalseLeavesButtons();
    void noDisplayEntries();
    void unassignedReadingHandler();
    void entryFollowsOwnerVariable();
    void startCalibrationTurnsButtonsToStop();
    void passesRunOnTheTimer();
    void retryManyTimesKeepsCalibrating();
    void errorInPassKeepsCalibratingWithoutPilingUp();
    void tooFewItemsIsAnError();
    void tickWhileIdleRunsNoPass();
};

// Passes are called directly here, without StartCalibration: a pass does not need calibration to
// be switched on.
void tst_Calibration::passWritesChannelLines()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    QList<int> channels;
    owner.supporter->OnGetCalibString = [&](QObject *sender, quint8 channel, bool &itsAllBad) {
        // QCOMPARE contains a plain return, which does not compile in a function returning a
        // QString. The inner lambda returns nothing and gives it a place; on failure only that
        // lambda is left.
        [&] { QCOMPARE(sender, static_cast<QObject *>(owner.supporter)); }();
        channels.append(channel);
        itsAllBad = false;
        return QStringLiteral("%1.25 V").arg(channel);
    };
    // A child of a window not yet shown counts as hidden until it is shown itself, so without this
    // line the later isHidden check would prove nothing.
    owner.prompt->show();
    owner.supporter->CalibrationPass();
    QCOMPARE(channels, (QList<int>{0, 1, 2, 3}));
    QCOMPARE(owner.items(owner.readings),
             (QStringList{QStringLiteral("Channel 0\t0.25 V"), QStringLiteral("Channel 1\t1.25 V"),
                          QStringLiteral("Channel 2\t2.25 V"), QStringLiteral("Channel 3\t3.25 V")}));
    QVERIFY(owner.prompt->isHidden());
    QCOMPARE(owner.begins, 1);
    QVERIFY(recorder.boxes.isEmpty());

    // Channel numbers have no leading zeros, and every readings box gets the same lines.
    owner.supporter->SetChannels(12);
    // Both boxes need 12 items before the next pass, because every entry is written for every
    // channel and the old box of four would be too short from channel 4 on.
    QComboBox *second = owner.newReadingsBox(12);
    QComboBox *big = owner.newReadingsBox(12);
    // Swaps the box of the first entry through the owner's variable, without touching the entry.
    owner.readings = big;
    owner.supporter->AddCalibDisplay(new TCalibDisplay(&second, &owner.button, &owner.prompt));
    owner.supporter->CalibrationPass();
    QCOMPARE(second->itemText(11), QStringLiteral("Channel 11\t11.25 V"));
    QCOMPARE(owner.items(second), owner.items(big));
}

// One flag is handed from channel to channel and looked at after the last. With 0, 1, -1, -1 it is
// cleared, set again and left set, so the pass fails; with 0, -1, -1, -1 it stays cleared and the
// pass is good.
void tst_Calibration::onlyTheLastChannelDecides_data()
{
    QTest::addColumn<QList<int>>("answers"); // per channel: -1 leave, 0 clear, 1 set
    QTest::addColumn<bool>("fails");
    QTest::newRow("cleared then set again") << QList<int>{0, 1, -1, -1} << true;
    QTest::newRow("cleared by the last") << QList<int>{-1, -1, -1, 0} << false;
    QTest::newRow("cleared by the first, left alone") << QList<int>{0, -1, -1, -1} << false;
    QTest::newRow("nobody clears") << QList<int>{-1, -1, -1, -1} << true;
}

void tst_Calibration::onlyTheLastChannelDecides()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, fails);
    PlatformRecorder recorder;
    // Queued for all rows, though only the failing ones open a box to use it.
    recorder.queueAnswer(platform::IDCANCEL);
    CalibOwner owner;
    owner.supporter->OnGetCalibString = [&](QObject *, quint8 channel, bool &itsAllBad) {
        if (channel == 0)
            [&] { QVERIFY(itsAllBad); }(); // set before the first channel
        // A negative answer leaves the flag as the channel before it left it, which is what the
        // rows with -1 depend on.
        if (answers[channel] >= 0)
            itsAllBad = answers[channel] == 1;
        return QString();
    };
    owner.supporter->CalibrationPass();
    QCOMPARE(recorder.boxes.size(), fails ? 1 : 0);
    if (fails) {
        QCOMPARE(recorder.boxes[0].text, FailureText);
        QCOMPARE(recorder.boxes[0].caption, QStringLiteral("Total A/D failure"));
        QCOMPARE(recorder.boxes[0].flags, FailureFlags);
    }
}

// With no channels nothing can clear the flag, so the pass fails without a single reading. Cancel
// then leaves calibration off and gives the button its start text and start handler back.
void tst_Calibration::failureCancelStops()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    owner.supporter->SetChannels(0); // no channel read: the pass fails
    int reads = 0;
    owner.supporter->OnGetCalibString = [&](QObject *, quint8, bool &) {
        ++reads;
        return QString();
    };
    owner.supporter->StartCalibration(owner.supporter);
    bool timerStoppedDuringBox = false;
    // Takes the place of the recorder's own box function in order to look at the supporter while
    // the box is open; it therefore has to add the box to the list itself.
    platform::setMessageBoxFunction([&](const QString &text, const QString &caption, unsigned flags) {
        recorder.boxes.append({text, caption, flags});
        // Timer and calibration must both be off before the box opens, not just after the answer,
        // or a tick could start another pass behind it.
        timerStoppedDuringBox = !owner.supporter->TimerRunning() && !owner.supporter->Calibrating();
        return platform::IDCANCEL;
    });
    owner.supporter->CalibrationPass();
    QCOMPARE(owner.begins, 1);
    QCOMPARE(reads, 0);
    QCOMPARE(recorder.boxes.size(), 1);
    QVERIFY(timerStoppedDuringBox);
    QVERIFY(!owner.supporter->Calibrating());
    QVERIFY(!owner.supporter->TimerRunning());
    // The buttons are start buttons again, running the start handler.
    QCOMPARE(owner.button->text(), QStringLiteral("Start"));
    owner.button->click();
    QCOMPARE(owner.startClicks, QList<QObject *>{owner.button});
    QVERIFY(owner.stopClicks.isEmpty());
}

// Retry switches calibration and timer on again after the box. A non-empty text such as "no
// signal" does not make a reading good: only the flag counts.
void tst_Calibration::failureRetryGoesOn()
{
    PlatformRecorder recorder;
    recorder.queueAnswer(platform::IDRETRY);
    CalibOwner owner;
    owner.supporter->OnGetCalibString = [](QObject *, quint8, bool &) { return QStringLiteral("no signal"); };
    owner.supporter->StartCalibration(owner.supporter);
    owner.supporter->CalibrationPass();
    QCOMPARE(recorder.boxes.size(), 1);
    QVERIFY(owner.supporter->Calibrating());
    QVERIFY(owner.supporter->TimerRunning());
    QCOMPARE(owner.button->text(), QStringLiteral("Stop")); // not touched
}

// With ChangeButtons off the supporter neither renames the button nor connects its handlers, so
// the owner's text and click handler survive both the start and the failed pass.
void tst_Calibration::changeButtonsFalseLeavesButtons()
{
    PlatformRecorder recorder;
    recorder.queueAnswer(platform::IDCANCEL);
    CalibOwner owner;
    // Has to come before StartCalibration, which would otherwise turn the button to Stop.
    owner.supporter->SetChangeButtons(false);
    owner.button->setText(QStringLiteral("Halt"));
    int ownHandler = 0;
    connect(owner.button, &QPushButton::clicked, owner.button, [&] { ++ownHandler; });
    owner.supporter->StartCalibration(owner.supporter);
    owner.supporter->OnGetCalibString = [](QObject *, quint8, bool &) { return QString(); };
    owner.supporter->CalibrationPass();
    QVERIFY(!owner.supporter->Calibrating());
    QCOMPARE(owner.button->text(), QStringLiteral("Halt"));
    owner.button->click();
    QCOMPARE(ownHandler, 1);
    QVERIFY(owner.startClicks.isEmpty());
    QVERIFY(owner.stopClicks.isEmpty());
}

// Without displays a pass still reports its begin, reads every channel and opens the failure box,
// so reading does not depend on having somewhere to write.
void tst_Calibration::noDisplayEntries()
{
    PlatformRecorder recorder;
    recorder.queueAnswer(platform::IDCANCEL);
    QWidget window;
    TSetupSupporter supporter(&window);
    int begins = 0;
    int reads = 0;
    supporter.SetOnBeginCalib([&](QObject *) { ++begins; });
    supporter.OnGetCalibString = [&](QObject *, quint8, bool &) {
        ++reads;
        return QStringLiteral("x");
    };
    supporter.CalibrationPass();
    QCOMPARE(begins, 1);
    QCOMPARE(reads, 8); // the default channel count
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].caption, QStringLiteral("Total A/D failure"));
}

// The begin is reported before the missing handler is noticed. The pass then ends before it hides
// the prompt or writes a line, and calibration is switched off with no choice offered.
void tst_Calibration::unassignedReadingHandler()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    owner.prompt->show();
    owner.supporter->StartCalibration(owner.supporter);
    owner.supporter->CalibrationPass();
    QCOMPARE(owner.begins, 1);
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text,
             QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    QCOMPARE(recorder.boxes[0].caption, QStringLiteral("OnGetCalibString Not Assigned"));
    QCOMPARE(recorder.boxes[0].flags, UnassignedFlags);
    QVERIFY(!owner.supporter->Calibrating());
    QVERIFY(!owner.supporter->TimerRunning());
    QCOMPARE(owner.button->text(), QStringLiteral("Start"));
    QVERIFY(!owner.prompt->isHidden()); // nothing is hidden or written
    QCOMPARE(owner.readings->itemText(0), QStringLiteral("empty 0"));
}

// Entries refer to the owner's variables and not to the controls in them: after the swap the new
// box gets "Channel 2\tlate" and the first box keeps "empty 2".
void tst_Calibration::entryFollowsOwnerVariable()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    owner.supporter->OnGetCalibString = [](QObject *, quint8, bool &itsAllBad) {
        itsAllBad = false;
        return QStringLiteral("ok");
    };
    QComboBox *first = owner.readings;
    QComboBox *replacement = owner.newReadingsBox(4);
    owner.readings = replacement;
    owner.supporter->ShowChannel(2, QStringLiteral("late"));
    QCOMPARE(replacement->itemText(2), QStringLiteral("Channel 2\tlate"));
    QCOMPARE(first->itemText(2), QStringLiteral("empty 2"));
    // An emptied variable is passed over.
    owner.readings = nullptr;
    owner.prompt = nullptr;
    // Runs with the box and the prompt both null; the channels are still read and clear the flag,
    // so no failure box opens.
    owner.supporter->CalibrationPass();
    QVERIFY(recorder.boxes.isEmpty());
}

// Follows the button through one round: Start becomes Stop with the stop handler, and
// StopCalibration brings the start handler back.
void tst_Calibration::startCalibrationTurnsButtonsToStop()
{
    CalibOwner owner;
    owner.button->setText(QStringLiteral("Start"));
    owner.supporter->StartCalibration(owner.supporter);
    QVERIFY(owner.supporter->Calibrating());
    QVERIFY(owner.supporter->TimerRunning());
    QCOMPARE(owner.button->text(), QStringLiteral("Stop"));
    // The owner's handler only notes the click, so calibration goes on until StopCalibration is
    // called below.
    owner.button->click();
    QCOMPARE(owner.stopClicks, QList<QObject *>{owner.button});
    owner.supporter->StopCalibration(owner.supporter);
    QVERIFY(!owner.supporter->TimerRunning());
    owner.button->click();
    QCOMPARE(owner.startClicks, QList<QObject *>{owner.button});
    QCOMPARE(owner.stopClicks.size(), 1); // the stop handler was replaced, not added to
}

// Leaves the passes to the timer and checks that each one reads all four channels.
void tst_Calibration::passesRunOnTheTimer()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    int reads = 0;
    owner.supporter->OnGetCalibString = [&](QObject *, quint8, bool &itsAllBad) {
        ++reads;
        itsAllBad = false;
        return QString();
    };
    owner.supporter->StartCalibration(owner.supporter);
    QTRY_VERIFY_WITH_TIMEOUT(owner.begins >= 3, 3000);
    // Holds because a pass runs to its end within one tick: when the wait returns, no pass is half
    // done.
    QCOMPARE(reads, owner.begins * 4);
    owner.supporter->StopCalibration(owner.supporter);
    const int stoppedAt = owner.begins;
    // The event loop has to run here, or a timer that was still active would have no chance to
    // show itself.
    runEventLoop(300);
    QCOMPARE(owner.begins, stoppedAt);
}

// Reaching four boxes takes repeated failures, each answered with Retry, so calibration has to
// start again after each of them. The button keeps the owner's text throughout.
void tst_Calibration::retryManyTimesKeepsCalibrating()
{
    PlatformRecorder recorder; // answers Retry to every failure box
    CalibOwner owner;
    owner.button->setText(QStringLiteral("Measure"));
    owner.supporter->OnGetCalibString = [](QObject *, quint8, bool &) { return QString(); };
    owner.supporter->SetChangeButtons(false);
    owner.supporter->StartCalibration(owner.supporter);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.boxes.size() >= 4, 3000);
    QVERIFY(owner.supporter->Calibrating());
    QVERIFY(owner.supporter->TimerRunning());
    QCOMPARE(owner.button->text(), QStringLiteral("Measure"));
}

// A handler that throws ends its pass; the error goes to the standard exception box and
// calibration goes on once it is closed. While the box is open no pass starts.
void tst_Calibration::errorInPassKeepsCalibratingWithoutPilingUp()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    int reads = 0;
    owner.supporter->OnGetCalibString = [&](QObject *, quint8 channel, bool &itsAllBad) -> QString {
        ++reads;
        // Channel 0 is good and channel 1 throws, so a pass makes exactly two readings and leaves
        // channels 2 and 3 unread.
        if (channel == 1)
            throw std::runtime_error("A/D converter busy");
        itsAllBad = false;
        return QString();
    };
    // Counts the boxes opened; a second one shows that calibration went on after the first was
    // closed.
    int boxes = 0;
    int passesDuringBox = 0;
    platform::setMessageBoxFunction([&](const QString &text, const QString &caption, unsigned flags) {
        recorder.boxes.append({text, caption, flags});
        ++boxes;
        // The user leaves the box open for a while: the loop keeps running meanwhile, and the
        // owner switches calibration off and on again, which starts a new timer.
        owner.supporter->SetCalibrating(false);
        // The new timer ticks while the box is still open, so stopping the old timer alone would
        // not be enough to hold back further passes.
        owner.supporter->SetCalibrating(true);
        // Taken after the switching, so that only passes begun during the wait are counted.
        const int before = owner.begins;
        runEventLoop(350);
        passesDuringBox += owner.begins - before;
        return platform::IDOK;
    });
    owner.supporter->StartCalibration(owner.supporter);
    QTRY_VERIFY_WITH_TIMEOUT(boxes >= 2, 5000);
    QCOMPARE(passesDuringBox, 0);
    // The box adds a full stop to the text of the exception.
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("A/D converter busy."));
    QCOMPARE(recorder.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    QVERIFY(owner.supporter->Calibrating());
    QCOMPARE(reads, owner.begins * 2); // each pass ended at the failing channel
    // Channel 0 was written before the error.
    QCOMPARE(owner.readings->itemText(0), QStringLiteral("Channel 0\t"));
    // The line is written after its reading arrives, so the failing channel leaves its item as it
    // was.
    QCOMPARE(owner.readings->itemText(1), QStringLiteral("empty 1"));
    owner.supporter->StopCalibration(owner.supporter);
}

// Two items face four channels: channels 0 and 1 are written, then channel 2 finds no item and
// throws. Called directly, the pass hands the exception to its caller; run by the timer, the error
// ends up in a message box and calibration stays on.
void tst_Calibration::tooFewItemsIsAnError()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    owner.readings = owner.newReadingsBox(2);
    owner.supporter->OnGetCalibString = [](QObject *, quint8, bool &itsAllBad) {
        itsAllBad = false;
        return QStringLiteral("v");
    };
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, owner.supporter->CalibrationPass());
    QCOMPARE(owner.readings->itemText(1), QStringLiteral("Channel 1\tv"));
    owner.supporter->StartCalibration(owner.supporter);
    QTRY_VERIFY_WITH_TIMEOUT(!recorder.boxes.isEmpty(), 3000);
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("List index out of bounds (2)."));
    QVERIFY(owner.supporter->Calibrating());
    owner.supporter->StopCalibration(owner.supporter);
}

// The check for calibration being on sits in the tick and not in the pass, so a tick that arrives
// after stopping does nothing, not even report a begin.
void tst_Calibration::tickWhileIdleRunsNoPass()
{
    PlatformRecorder recorder;
    CalibOwner owner;
    owner.supporter->TimerTick();
    QCOMPARE(owner.begins, 0);
    QVERIFY(recorder.boxes.isEmpty());
}

// Provides the application object for the widgets and the event loop that the timers depend on.
QTEST_MAIN(tst_Calibration)
#include "tst_calibration.moc"
