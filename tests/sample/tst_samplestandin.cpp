// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The port control window against the simulated board: the stand-in library, on a board of
// this test's own, changed from outside with the ozmiusb-sim tool as a user would.

#include "Image.h"
#include "MainUnit.h"
#include "PlatformRecorder.h"
#include "SampleProbe.h"
#include "SimSandbox.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

namespace {

// The words of slot 0 as the tool reports them.
struct BoardWords
{
    uint32_t directions = 0;
    uint32_t latch = 0;
    uint32_t levels = 0;
};

} // namespace

class TestSampleStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void aReplugComesBackAsInputs_data();
    void aReplugComesBackAsInputs();

private:
    void sim(const QStringList &arguments);
    BoardWords board();

    std::unique_ptr<SimSandbox> FSandbox;
};

void TestSampleStandIn::initTestCase()
{
    FSandbox = std::make_unique<SimSandbox>();
    // The library reads its state file's name once, at its first call: from now on this
    // process and the tool share the sandbox's board.
    qputenv("OZMIUSB_STATE", FSandbox->statePath().toLocal8Bit());
    qunsetenv("OZMIUSB_SIM");
}

void TestSampleStandIn::init()
{
    sim({QStringLiteral("reset")});
}

void TestSampleStandIn::sim(const QStringList &arguments)
{
    const ToolRun run = FSandbox->runTool(arguments);
    if (run.exitCode != 0)
        QFAIL(qPrintable(QStringLiteral("ozmiusb-sim %1: %2").arg(arguments.join(' '), run.err)));
}

BoardWords TestSampleStandIn::board()
{
    const ToolRun run = FSandbox->runTool({QStringLiteral("status")});
    static const QRegularExpression words(QStringLiteral(
        R"(directions \$([0-9A-F]{8})\s+latch \$([0-9A-F]{8})\s+outside \$[0-9A-F]{8}\s+levels \$([0-9A-F]{8}))"));
    const QRegularExpressionMatch match = words.match(run.out);
    if (!match.hasMatch())
        qWarning("no words of slot 0 in the status: %s", qPrintable(run.out));
    return {match.captured(1).toUInt(nullptr, 16), match.captured(2).toUInt(nullptr, 16),
            match.captured(3).toUInt(nullptr, 16)};
}

void TestSampleStandIn::aReplugComesBackAsInputs_data()
{
    QTest::addColumn<bool>("mend");
    // Without the mend the tick does not know that reads failed: it only reads, as the
    // program did before it configured a returning device again.
    QTest::newRow("without the mend: the board stays all inputs") << false;
    QTest::newRow("with the mend: the outputs drive again") << true;
}

void TestSampleStandIn::aReplugComesBackAsInputs()
{
    QFETCH(bool, mend);
    PlatformRecorder recorder;
    TMainForm form;
    form.ReadTime->stop();
    const auto tick = [&form] { form.ReadTimeTimer(form.ReadTime); };
    const auto status = [&form] { return form.StatusLabel->text(); };

    // Channel 3 (A3) a low output, channel 9 (B1) a high one; every line is pulled up.
    tick();
    QTest::mouseClick(image(form, 3, 'L'), Qt::LeftButton);
    QTest::mouseClick(image(form, 9, 'H'), Qt::LeftButton);
    tick();
    const uint32_t outputs = (1u << 3) | (1u << 9);
    QCOMPARE(board().directions, outputs);
    QCOMPARE(board().levels, ~(1u << 3));
    QCOMPARE(look(3), QStringLiteral("HighDim InputDim LowLit"));

    // Unplugged: the reserved index finds no board.
    sim({QStringLiteral("unplug"), QStringLiteral("0")});
    tick();
    QCOMPARE(status(), QStringLiteral("Error 3"));

    // Plugged in again, the board has powered up with every channel an input.
    sim({QStringLiteral("plug"), QStringLiteral("0")});
    QCOMPARE(board().directions, 0u);
    QCOMPARE(board().levels, 0xFFFFFFFFu);
    if (!mend)
        ReconfigureNeeded = false;
    tick();
    QCOMPARE(status(), QStringLiteral("OK"));
    // The window goes on treating both channels as outputs.
    QCOMPARE(OutputMask, outputs);

    const BoardWords after = board();
    if (!mend) {
        // The fault: the board is all inputs, channel 3 floats up to high, and the window
        // shows it as an output driven high that nobody asked for.
        QCOMPARE(after.directions, 0u);
        QCOMPARE(after.levels, 0xFFFFFFFFu);
        QCOMPARE(look(3), QStringLiteral("HighLit InputDim LowDim"));
        // A click on Out Low writes to a channel that no longer drives.
        QTest::mouseClick(image(form, 3, 'L'), Qt::LeftButton);
        QCOMPARE(board().levels, 0xFFFFFFFFu);
        return;
    }
    // The mend: the directions and the levels the window showed are the board's again.
    QCOMPARE(after.directions, outputs);
    QCOMPARE(after.latch & outputs, 1u << 9);
    QCOMPARE(after.levels, ~(1u << 3));
    QCOMPARE(DataBits, after.levels);
    QCOMPARE(look(3), QStringLiteral("HighDim InputDim LowLit"));
    QCOMPARE(look(9), QStringLiteral("HighLit InputDim LowDim"));
    QCOMPARE(look(4), QStringLiteral("HighDim HighLit LowDim"));
    // Clicks drive the board again: Out High on channel 3 is a write that takes.
    QTest::mouseClick(image(form, 3, 'H'), Qt::LeftButton);
    QCOMPARE(board().levels, 0xFFFFFFFFu);
    QCOMPARE(board().directions, outputs);
    QCOMPARE(board().latch & outputs, outputs);
    QVERIFY(recorder.boxes.isEmpty());
}

QTEST_MAIN(TestSampleStandIn)
#include "tst_samplestandin.moc"
