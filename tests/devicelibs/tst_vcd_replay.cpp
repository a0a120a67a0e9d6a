// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Replay of Value Change Dumps, its pieces called directly: the reader that checks a whole file
// before anything is played, the plan of which signal plays which channel and when, the
// schedule on a clock of the test's own, and the words of the play command.

#include "PlayCommand.h"
#include "SimCommand.h"
#include "VcdPlayer.h"
#include "VcdReader.h"

#include <QTest>

using namespace ozmiusb;

namespace {

// As sigrok-cli writes its demo device: values on the timestamp's line, a timescale of 10 ms.
const char *const kAnalyserFile = "$date Fri Dec 18 01:49:54 2026 $end\n"
                                  "$version libsigrok 0.5.2 $end\n"
                                  "$comment\n  Acquisition with 2/13 channels at 50 Hz\n$end\n"
                                  "$timescale 10 ms $end\n"
                                  "$scope module libsigrok $end\n"
                                  "$var wire 1 ! D0 $end\n"
                                  "$var wire 1 \" D1 $end\n"
                                  "$upscope $end\n"
                                  "$enddefinitions $end\n"
                                  "#0 1! 0\"\n"
                                  "#2 0! 1\"\n"
                                  "#8 1!\n"
                                  "#10\n";

// A header declaring A0 (code !) and a 4-bit vector "bus" (code #), then the given body.
std::string withHeader(const std::string &body)
{
    return "$timescale 1 us $end\n"
           "$scope module A $end\n"
           "$var wire 1 ! A0 $end\n"
           "$var wire 4 # bus $end\n"
           "$upscope $end\n"
           "$enddefinitions $end\n" +
           body;
}

// A refused text gives a warning but no test failure here, and the trace comes back as readVcd
// left it. The failure then has to show in the caller's own comparisons.
VcdTrace read(const std::string &text)
{
    VcdTrace trace;
    std::string error;
    if (!readVcd(text, trace, error))
        qWarning("%s", error.c_str());
    return trace;
}

// Success gives "(played)", so one string comparison can tell acceptance from refusal. The error
// is planReplay's; a refusal by the reader reaches the log through read() and is not in the
// returned text.
QString planError(const std::string &text, const std::vector<ChannelMapping> &mappings)
{
    ReplayPlan plan;
    std::string error;
    if (planReplay(read(text), mappings, plan, error))
        return QStringLiteral("(played)");
    return QString::fromStdString(error);
}

} // namespace

class TestVcdReplay : public QObject
{
    Q_OBJECT

private slots:
    void readsAnalyserFile();
    void valuesBeforeFirstTimestampBelongToIt();
    void refusedFiles_data();
    void refusedFiles();
    void planMatchesAndMaps();
    void planLevels();
    void refusedPlans_data();
    void refusedPlans();
    void scheduleScalesAndLoops();
    void runStopsWhenInterrupted();
    void factors_data();
    void factors();
    void playArguments_data();
    void playArguments();
};

void TestVcdReplay::readsAnalyserFile()
{
    VcdTrace trace;
    std::string error;
    QVERIFY2(readVcd(kAnalyserFile, trace, error), error.c_str());
    // 10 ms is 10^-2 s, and a femtosecond is 10^-15 s, so a tick is 10^13 fs.
    QCOMPARE(trace.femtosecondsPerTick, uint64_t(10'000'000'000'000));
    QCOMPARE(trace.variables.size(), size_t(2));
    QCOMPARE(trace.variables[1].name, std::string("D1"));
    // Two changes at #0, two at #2 and one at #8. The closing #10 carries no value: it adds no
    // change but moves lastTime, which keeps the length of the recording.
    QCOMPARE(trace.changes.size(), size_t(5));
    QCOMPARE(trace.changes[2].time, uint64_t(2));
    QCOMPARE(trace.changes[2].value, '0');
    QCOMPARE(trace.changes[4].line, size_t(14));
    QCOMPARE(trace.lastTime, uint64_t(10));
}

void TestVcdReplay::valuesBeforeFirstTimestampBelongToIt()
{
    // Both values in $dumpvars come before any timestamp and take the time of the first one, 500.
    // With "1!" after it that makes three changes at 500, still in file order, so the later value
    // of A0 can win.
    const VcdTrace trace = read(withHeader("$dumpvars\n0!\nbxxxx #\n$end\n#500\n1!\n#900\n"));
    QCOMPARE(trace.changes.size(), size_t(3));
    QCOMPARE(trace.changes[0].time, uint64_t(500));
    // The vector's change is marked 'v' instead of carrying a level, even though its digits here
    // are all x.
    QCOMPARE(trace.changes[1].value, 'v');
    QCOMPARE(trace.firstTime, uint64_t(500));
}

void TestVcdReplay::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    // Matching the start alone leaves the rest of a message free to change without touching these
    // rows.
    QTest::addColumn<QString>("error"); // the start of the message

    QTest::newRow("empty") << QByteArray("") << "line 1: the file is empty";
    QTest::newRow("plain text") << QByteArray("hello\nworld\n") << "line 1: not a VCD: \"hello\"";
    // The length is given because the data holds NUL bytes, at which a plain C string would end.
    // The literal is split after \x7f because E is a hex digit and would otherwise be read as part
    // of the escape.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\x00\x00",
                                          9)
                            << "line 1: a NUL byte";
    QTest::newRow("cut inside a declaration") << QByteArray("$date today $end\n$var wire 1 ! A0\n")
                                              << "line 2: the file ends inside $var begun at line 2";
    QTest::newRow("cut before the values")
        << QByteArray("$var wire 1 ! A0 $end\n") << "line 1: the file ends before $enddefinitions";
    QTest::newRow("cut inside $dumpvars") << QByteArray::fromStdString(withHeader("#0\n$dumpvars\n1!\n"))
                                          << "line 9: the file ends inside $dumpvars begun at line 8";
    // Without a line end "#5" could be the beginning of "#50", so the reader refuses it although
    // it parses as a timestamp.
    QTest::newRow("cut in a line") << QByteArray::fromStdString(withHeader("#0\n1!\n#5"))
                                   << "line 9: the last line has no line end";
    QTest::newRow("value cut from its code")
        << QByteArray::fromStdString(withHeader("#0\n1\n")) << "line 8: the value \"1\" names no signal";
    QTest::newRow("vector cut from its code") << QByteArray::fromStdString(withHeader("#0\nb1010\n"))
                                              << "line 8: the value \"b1010\" names no signal";
    QTest::newRow("undeclared code") << QByteArray::fromStdString(withHeader("#0\n1?\n"))
                                     << "line 8: no signal is declared with the code \"?\"";
    QTest::newRow("time going back") << QByteArray::fromStdString(withHeader("#10\n1!\n#5\n"))
                                     << "line 9: the time goes back from #10 to #5";
    QTest::newRow("bad timestamp") << QByteArray::fromStdString(withHeader("#1x\n"))
                                   << "line 7: \"#1x\" is not a timestamp";
    // The standard allows 1, 10 or 100 as the number of a timescale, so 3 is refused although its
    // unit is valid.
    QTest::newRow("bad timescale") << QByteArray("$timescale 3 us $end\n$enddefinitions $end\n")
                                   << "line 1: the timescale is not";
    QTest::newRow("stray word") << QByteArray::fromStdString(withHeader("#0\nhello\n"))
                                << "line 8: \"hello\" is neither a timestamp";
}

void TestVcdReplay::refusedFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    VcdTrace trace;
    std::string message;
    QVERIFY(!readVcd(text.toStdString(), trace, message));
    QVERIFY2(QString::fromStdString(message).startsWith(error), message.c_str());
}

void TestVcdReplay::planMatchesAndMaps()
{
    // D0 is mapped to A0; D1 keeps the channel its name says; bus is a vector; "clk" names none.
    const std::string text = "$timescale 1 ms $end\n"
                             "$scope module x $end\n$var wire 1 ! D0 $end\n$var wire 1 \" D1 $end\n"
                             "$var wire 8 # bus $end\n$var wire 1 % clk $end\n$upscope $end\n"
                             "$enddefinitions $end\n#0 0! 0\" b0 # 1%\n#3 1!\n#7\n";
    ReplayPlan plan;
    std::string error;
    QVERIFY2(planReplay(read(text), {{"D0", 0}}, plan, error), error.c_str());
    // D1 is channel 25: each port has eight channels, so port D starts at 24. D0 would be 24 by
    // name, but the mapping moves it to 0 and bit 24 stays clear.
    QCOMPARE(plan.channels, (1u << 0) | (1u << 25));
    QCOMPARE(plan.notes.size(), size_t(2));
    QVERIFY2(QString::fromStdString(plan.notes[0]).contains("\"bus\" (line 5) is of 8 bits: skipped"),
             plan.notes[0].c_str());
    QVERIFY(QString::fromStdString(plan.notes[1]).contains("\"clk\" (line 6) names no channel"));
    // All values at #0 fold into one step and #3 makes the second. #7 has no value, so it makes no
    // step and counts in lengthNs alone: 7 ticks of 1 ms.
    QCOMPARE(plan.steps.size(), size_t(2));
    QCOMPARE(plan.steps[0].mask, (1u << 0) | (1u << 25));
    QCOMPARE(plan.steps[0].levels, 0u);
    QCOMPARE(plan.steps[1].nanoseconds, uint64_t(3'000'000));
    // The mask names just the channels that change in this step; D1 has no value at #3 and is left
    // out.
    QCOMPARE(plan.steps[1].mask, 1u);
    QCOMPARE(plan.lengthNs, uint64_t(7'000'000));
    // x on a signal nobody plays is no reason to refuse the file.
    QCOMPARE(planError(withHeader("#0\n1!\nbx1 #\n"), {}), QStringLiteral("(played)"));
    // Nothing to play at all.
    QVERIFY(planError("$var wire 1 ! clk $end\n$enddefinitions $end\n#0\n1!\n", {})
                .startsWith("no signal of the file plays"));
    // Mapping x to channel 0 does not push A0 off it: A0 still claims channel 0 by its own name,
    // so the plan is refused.
    QVERIFY(planError("$var wire 1 ! A0 $end\n$var wire 1 \" x $end\n$enddefinitions $end\n", {{"x", 0}})
                .contains("would both play channel"));
}

void TestVcdReplay::planLevels()
{
    // z is an undriven line, which the pull-up holds high; a later change at the same time wins;
    // two names of one code change together; times count from the first timestamp.
    const std::string text = "$timescale 100 ns $end\n$var wire 1 ! A0 $end\n$var wire 1 ! 12 $end\n"
                             "$var wire 1 \" B1 $end\n$enddefinitions $end\n"
                             "#40\n0! 1\"\n#50\nz!\n0\" 1\"\n";
    ReplayPlan plan;
    std::string error;
    QVERIFY2(planReplay(read(text), {}, plan, error), error.c_str());
    QCOMPARE(plan.steps.size(), size_t(2));
    QCOMPARE(plan.steps[0].nanoseconds, uint64_t(0));
    // Code ! is declared as A0 and as 12, so the single "0!" sets bits 0 and 12 together; B1 is
    // bit 9.
    QCOMPARE(plan.steps[0].mask, (1u << 0) | (1u << 12) | (1u << 9));
    QCOMPARE(plan.steps[0].levels, 1u << 9);
    // From #40 to #50 is 10 ticks of 100 ns, which is 1000 ns. Counted from zero instead of from
    // the first timestamp it would be 5000.
    QCOMPARE(plan.steps[1].nanoseconds, uint64_t(1000));
    QCOMPARE(plan.steps[1].levels, (1u << 0) | (1u << 12) | (1u << 9));
}

void TestVcdReplay::refusedPlans_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("mapTo"); // "NAME" mapped to channel 5, or empty
    QTest::addColumn<QString>("error");

    QTest::newRow("x on a played signal") << "#0\n1!\n#4\nx!\n"
                                          << ""
                                          << "line 10: signal \"A0\" (line 3) is x";
    // An unmapped vector is skipped with a note, but one the user asked for by name has to be an
    // error, or the request would be dropped without a failure.
    QTest::newRow("vector mapped") << "#0\n1!\n"
                                   << "bus"
                                   << "--map bus: signal \"bus\" (line 4) is of 4 bits";
    QTest::newRow("mapped name missing") << "#0\n1!\n"
                                         << "B7"
                                         << "--map B7: the file has no signal";
    // The reader lets this pass; the width of a value is checked against its declaration when the
    // plan is made.
    QTest::newRow("bits for a wire") << "#0\nb10 !\n"
                                     << ""
                                     << "line 8: signal \"A0\" (line 3) has 1 bit";
}

void TestVcdReplay::refusedPlans()
{
    QFETCH(QString, body);
    QFETCH(QString, mapTo);
    QFETCH(QString, error);
    std::vector<ChannelMapping> mappings;
    if (!mapTo.isEmpty())
        mappings.push_back({mapTo.toStdString(), 5});
    const QString message = planError(withHeader(body.toStdString()), mappings);
    QVERIFY2(message.startsWith(error), qPrintable(message));
}

void TestVcdReplay::scheduleScalesAndLoops()
{
    ReplayPlan plan;
    plan.steps = {{0, 1, 0}, {3'000'000, 1, 1}};
    plan.lengthNs = 10'000'000;
    // The factor is in millionths, so 2'000'000 is double speed: file times are divided by 2.
    const VcdPlayer twice(plan, 2'000'000, true);
    QCOMPARE(twice.dueNs(1, 0), uint64_t(1'500'000));
    QCOMPARE(twice.dueNs(2, 0), uint64_t(5'000'000)); // the end of the first round
    // Rounds count from 0, so round 3 starts after three lengths: (3 x 10 ms + 3 ms) / 2 = 16.5
    // ms. Scaling the total since the start keeps rounding from adding up over the rounds.
    QCOMPARE(twice.dueNs(1, 3), uint64_t(16'500'000));
    const VcdPlayer slower(plan, 500'000, false);
    QCOMPARE(slower.dueNs(1, 0), uint64_t(6'000'000));

    // Once: every step, then the wait for the file's last time.
    std::vector<uint64_t> waits;
    int applied = 0;
    const auto apply = [&](const ReplayStep &) { return ++applied, true; };
    // Returning true at once stands for a wait that reached its time, so the schedule is checked
    // without real delays. The comma operator records the call before it gives the result.
    const auto wait = [&](uint64_t due) { return waits.push_back(due), true; };
    QCOMPARE(slower.run(apply, wait), VcdPlayer::Ending::Done);
    QCOMPARE(applied, 2);
    // Each wait comes before its step: 0, then 3 ms / 0.5 = 6 ms. The last one, 10 ms / 0.5 = 20
    // ms, has no step after it.
    QCOMPARE(waits, (std::vector<uint64_t>{0, 6'000'000, 20'000'000}));
}

void TestVcdReplay::runStopsWhenInterrupted()
{
    ReplayPlan plan;
    plan.steps = {{0, 1, 0}, {1000, 1, 1}};
    plan.lengthNs = 2000;
    const VcdPlayer looping(plan, 1'000'000, true);
    int applied = 0;
    int waits = 0;
    const auto apply = [&](const ReplayStep &) { return ++applied, true; };
    // Interrupted during the third round's second wait.
    const auto wait = [&](uint64_t) { return ++waits < 8; };
    QCOMPARE(looping.run(apply, wait), VcdPlayer::Ending::Interrupted);
    // A round has three waits, one for each step and one for its end, so the eighth is the second
    // of round three. Two full rounds apply 4 steps and the third applies 1 before the
    // interruption.
    QCOMPARE(applied, 5);
    // A step the board cannot take ends the replay there.
    const auto refuse = [&](const ReplayStep &) { return false; };
    // The wait here always succeeds and the player loops, so a refused step that did not end the
    // run would leave it running forever.
    QCOMPARE(looping.run(refuse, [](uint64_t) { return true; }), VcdPlayer::Ending::Failed);
}

void TestVcdReplay::factors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("millionths"); // -1: refused

    QTest::newRow("whole") << "2" << qint64(2'000'000);
    QTest::newRow("decimal") << "0.5" << qint64(500'000);
    QTest::newRow("six decimals") << "1.000001" << qint64(1'000'001);
    QTest::newRow("hex whole") << "0x10" << qint64(16'000'000);
    // A seventh decimal cannot be held in millionths; it is refused, not rounded.
    QTest::newRow("seven decimals") << "1.0000001" << qint64(-1);
    QTest::newRow("hex with a fraction") << "0x1.5" << qint64(-1);
    QTest::newRow("point alone") << "1." << qint64(-1);
    QTest::newRow("no whole part") << ".5" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("word") << "fast" << qint64(-1);
}

void TestVcdReplay::factors()
{
    QFETCH(QString, text);
    QFETCH(qint64, millionths);
    uint64_t value = 0;
    const bool ok = parseFactor(text.toStdString(), value);
    QCOMPARE(ok, millionths >= 0);
    if (ok)
        QCOMPARE(qint64(value), millionths);
}

void TestVcdReplay::playArguments_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // empty: accepted

    QTest::newRow("file only") << "play a.vcd"
                               << "";
    // Both spellings of an option are taken, with the value as the next word or after "=". In
    // "--map=D1=16" the first "=" ends the option's name and the second belongs to the value. C0
    // is channel 16 as well, which the parser accepts: a clash is found by planReplay, once the
    // file's signals are known.
    QTest::newRow("everything") << "play a.vcd --slot 3 --map D0=C0 --map=D1=16 --speed=2.5 --loop"
                                << "";
    QTest::newRow("no file") << "play --loop"
                             << "play: expected";
    QTest::newRow("two files") << "play a.vcd b.vcd"
                               << "play: one file only";
    QTest::newRow("slot out of range") << "play a.vcd --slot 8"
                                       << "play: --slot \"8\" is not a slot";
    QTest::newRow("map without channel") << "play a.vcd --map D0"
                                         << "play: --map \"D0\" is not NAME=CH";
    QTest::newRow("map to another slot") << "play a.vcd --map D0=1:C0"
                                         << "play: --map \"D0=1:C0\"";
    QTest::newRow("map to channel 32") << "play a.vcd --map D0=32"
                                       << "play: --map \"D0=32\"";
    // Due times are divided by the factor, so zero would give no schedule.
    QTest::newRow("speed zero") << "play a.vcd --speed 0"
                                << "play: --speed \"0\" is not a factor";
    QTest::newRow("speed missing") << "play a.vcd --speed"
                                   << "play: --speed needs a value";
    QTest::newRow("unknown option") << "play a.vcd --fast"
                                    << "play: unknown option \"--fast\"";
}

void TestVcdReplay::playArguments()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    // The words are views that own no text, so this string has to outlive them; a temporary passed
    // to splitWords would be gone before the parser reads them.
    const std::string text = line.toStdString();
    std::vector<std::string_view> words;
    for (const std::string_view word : splitWords(text))
        words.push_back(word);
    QVERIFY(isPlayCommand(words));
    PlayOptions options;
    std::string message;
    const bool ok = parsePlayArguments(words, options, message);
    QVERIFY2(ok == error.isEmpty(), message.c_str());
    if (!ok) {
        QVERIFY2(QString::fromStdString(message).startsWith(error), message.c_str());
        return;
    }
    QCOMPARE(options.path, std::string("a.vcd"));
    // Of the accepted lines just "everything" has --loop, so it selects the row whose options are
    // all set. "play --loop" was refused and has returned above.
    if (line.contains("--loop")) {
        QCOMPARE(options.slot, 3u);
        QCOMPARE(options.mappings.size(), size_t(2));
        QCOMPARE(options.mappings[1].name, std::string("D1"));
        QCOMPARE(options.mappings[1].channel, 16u);
        QCOMPARE(options.speedMillionths, uint64_t(2'500'000));
        QVERIFY(options.loop);
    }
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestVcdReplay)
#include "tst_vcd_replay.moc"
