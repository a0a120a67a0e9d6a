// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The recording side of monitor --vcd, called directly: the file the writer makes, read back by
// the replay's reader (which refuses any file cut short), and the decimal numbers of --duration.

#include "Arguments.h"
#include "Decimal.h"
#include "VcdReader.h"
#include "VcdWriter.h"

#include <QTest>

#include <sstream>

namespace {

// QVERIFY2 cannot be used here, since its bare return does not fit a function with a result. A
// refused text is therefore only logged, and the callers notice it through their own checks on the
// returned trace.
ozmiusb::VcdTrace readBack(const std::string &text)
{
    ozmiusb::VcdTrace trace;
    std::string error;
    if (!ozmiusb::readVcd(text, trace, error))
        qWarning("%s", error.c_str());
    return trace;
}

} // namespace

// Every test builds its own writer over a string stream, or calls a parser directly, so none needs
// a board, a running program or a particular order.
class TestVcdWriter : public QObject
{
    Q_OBJECT

private slots:
    void headerDeclaresEveryChannel();
    void writesOnlyChanges();
    void closingTimestampFollowsLastChange_data();
    void closingTimestampFollowsLastChange();
    void nothingReadIsAnEmptyDump();
    void decimals_data();
    void decimals();
    void monitorArguments_data();
    void monitorArguments();
};

void TestVcdWriter::headerDeclaresEveryChannel()
{
    // The header is built without a writer and must be readable on its own, with no reading after
    // it.
    const std::string header =
        dio::vcdHeader("2026-12-18T01:00:00.000+0000", "orbin32-dio 1.0.0", "device -3");
    QVERIFY(header.find("$version orbin32-dio 1.0.0 $end\n") != std::string::npos);
    QVERIFY(header.find("$timescale 1 us $end\n") != std::string::npos);
    // In "1 1 C0" the first 1 is the width and the second is the identifier code. Codes count up
    // from '!' (33): C0 is channel 16, and 33 + 16 = 49 is the character '1'.
    QVERIFY(header.find("$scope module C $end\n$var wire 1 1 C0 $end\n") != std::string::npos);
    const ozmiusb::VcdTrace trace = readBack(header);
    // One microsecond is 1,000,000,000 femtoseconds.
    QCOMPARE(trace.femtosecondsPerTick, uint64_t(1'000'000'000));
    QCOMPARE(trace.variables.size(), size_t(32));
    QCOMPARE(trace.codes.size(), size_t(32)); // one code each: no two channels change together
    QCOMPARE(trace.variables[0].name, std::string("A0"));
    QCOMPARE(trace.variables[31].name, std::string("D7"));
}

void TestVcdWriter::writesOnlyChanges()
{
    std::ostringstream out;
    dio::VcdWriter writer(out);
    writer.header("now", "orbin32-dio 1.0.0", "");
    // The first reading is written whole, all 32 channels, because there is no earlier level to
    // compare with. Here only A0 is low.
    writer.reading(0, 0xFFFFFFFEu);
    writer.reading(1000, 0xFFFFFFFEu); // nothing changed: nothing written
    writer.reading(2500, 0x7FFFFFFFu); // A0 rises, D7 falls
    writer.reading(2400, 0x7FFFFFFEu); // stamped before the last one: joins its timestamp
    writer.finish(4000);
    QVERIFY(writer.good());
    const std::string text = out.str();
    QVERIFY(text.find("#0\n$dumpvars\n0!\n1\"\n") != std::string::npos);
    // D7 has the code '@' (33 + 31 = 64). The reading stamped 2400 adds its 0! under #2500,
    // because timestamps in a VCD must not run backwards.
    QVERIFY(text.find("#2500\n1!\n0@\n0!\n#4000\n") != std::string::npos);
    QVERIFY(text.find("#1000") == std::string::npos);

    const ozmiusb::VcdTrace trace = readBack(text);
    // The first dump holds 32 values; the two changes at 2500 and the late one make three more.
    QCOMPARE(trace.changes.size(), size_t(32 + 3));
    QCOMPARE(trace.lastTime, uint64_t(4000));
}

// The closing time is the end given, unless that does not lie after the last change; then it is
// one tick later, so 700 and 700 give 701.
void TestVcdWriter::closingTimestampFollowsLastChange_data()
{
    QTest::addColumn<quint64>("lastChange");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<quint64>("closing");

    QTest::newRow("later") << quint64(700) << quint64(900) << quint64(900);
    QTest::newRow("same microsecond") << quint64(700) << quint64(700) << quint64(701);
    QTest::newRow("first reading only") << quint64(0) << quint64(0) << quint64(1);
}

void TestVcdWriter::closingTimestampFollowsLastChange()
{
    QFETCH(quint64, lastChange);
    QFETCH(quint64, end);
    QFETCH(quint64, closing);
    std::ostringstream out;
    dio::VcdWriter writer(out);
    writer.header("now", "v", "");
    writer.reading(0, 0);
    // A lastChange of 0 means the first reading stays the only one. Otherwise the word goes from 0
    // to 1, which is a single change on A0.
    if (lastChange > 0)
        writer.reading(lastChange, 1);
    writer.finish(end);
    // Viewers draw a level up to the next timestamp: without one after the last change, the
    // last change would not show.
    const ozmiusb::VcdTrace trace = readBack(out.str());
    QCOMPARE(quint64(trace.lastTime), closing);
    QVERIFY(trace.changes.back().time < trace.lastTime);
}

// When the recording ends before any reading, finish() must not add a timestamp: the file still
// declares its channels and is readable, but holds no changes and no time, even though 5000 was
// passed.
void TestVcdWriter::nothingReadIsAnEmptyDump()
{
    std::ostringstream out;
    dio::VcdWriter writer(out);
    writer.header("now", "v", "");
    writer.finish(5000);
    const ozmiusb::VcdTrace trace = readBack(out.str());
    QCOMPARE(trace.variables.size(), size_t(32));
    QVERIFY(trace.changes.empty());
    QVERIFY(!trace.timed);
}

// The expected numbers are the text times a million: 2.5 gives 2,500,000. The whole part must fit
// 32 bits, at most six decimals are allowed, and a point needs digits on both sides. Hex is taken
// for whole numbers only.
void TestVcdWriter::decimals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("micros"); // -1: refused

    QTest::newRow("whole") << "10" << qint64(10'000'000);
    QTest::newRow("decimal") << "2.5" << qint64(2'500'000);
    QTest::newRow("microsecond") << "0.000001" << qint64(1);
    QTest::newRow("hex whole, as --interval takes") << "0x10" << qint64(16'000'000);
    QTest::newRow("largest whole") << "4294967295" << qint64(4'294'967'295'000'000);
    QTest::newRow("past 32 bits") << "4294967296" << qint64(-1);
    QTest::newRow("too many decimals") << "0.0000001" << qint64(-1);
    QTest::newRow("hex and fraction") << "0x1.5" << qint64(-1);
    QTest::newRow("point alone") << "3." << qint64(-1);
    QTest::newRow("fraction alone") << ".5" << qint64(-1);
    QTest::newRow("two points") << "1.2.3" << qint64(-1);
    QTest::newRow("sign") << "+1" << qint64(-1);
    QTest::newRow("unit") << "10s" << qint64(-1);
}

void TestVcdWriter::decimals()
{
    QFETCH(QString, text);
    QFETCH(qint64, micros);
    uint64_t value = 0;
    // The 6 is the number of decimal places kept, which turns seconds into whole microseconds.
    const bool ok = dio::parseDecimal(text.toStdString(), 6, value);
    QCOMPARE(ok, micros >= 0);
    // After a refusal only the result of the call is checked, not what is left in value.
    if (ok)
        QCOMPARE(qint64(value), micros);
}

// The error column holds the beginning of the message, so the wording after it may change freely.
// A line without --duration is expected to leave durationUs at 0.
void TestVcdWriter::monitorArguments_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::addColumn<QString>("vcdPath");
    QTest::addColumn<qint64>("durationUs");

    QTest::newRow("file and duration") << "monitor --vcd out.vcd --duration 2.5"
                                       << ""
                                       << "out.vcd" << qint64(2'500'000);
    QTest::newRow("standard output") << "monitor --vcd -"
                                     << ""
                                     << "-" << qint64(0);
    QTest::newRow("joined value") << "monitor --vcd=a.vcd --duration=10"
                                  << ""
                                  << "a.vcd" << qint64(10'000'000);
    QTest::newRow("empty file name") << "monitor --vcd="
                                     << "--vcd needs a file name"
                                     << "" << qint64(0);
    // A zero given by hand is refused, although 0 is also the value when the option is absent.
    QTest::newRow("zero duration") << "monitor --duration 0"
                                   << "'0' is not a duration"
                                   << "" << qint64(0);
    QTest::newRow("duration with unit") << "monitor --duration 5s"
                                        << "'5s' is not a duration"
                                        << "" << qint64(0);
    QTest::newRow("two formats") << "monitor --json --vcd a.vcd"
                                 << "--json and --vcd"
                                 << "" << qint64(0);
    // The option is known but belongs to another command, and the message says so instead of
    // calling it unknown.
    QTest::newRow("vcd of another command") << "read --vcd a.vcd"
                                            << "option '--vcd' does not apply to read"
                                            << "" << qint64(0);
}

void TestVcdWriter::monitorArguments()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    QFETCH(QString, vcdPath);
    QFETCH(qint64, durationUs);
    // The words are views into this string, so it has to stay alive and unchanged until parsing is
    // done.
    const std::string text = line.toStdString();
    std::vector<std::string_view> words;
    for (size_t start = 0; start < text.size();) {
        // find() returns npos for the last word, and min() turns that into the text's length. In
        // "monitor --vcd -" the words end at 7, 13 and 15; the next start, 16, is past the end and
        // stops the loop.
        const size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(std::string_view(text).substr(start, end - start));
        start = end + 1;
    }
    dio::Invocation invocation;
    std::string message;
    const bool ok = dio::parseArguments(words, invocation, message);
    // Acceptance must agree with the row first; the message is printed if it does not. The path
    // and duration are compared only for accepted lines.
    QVERIFY2(ok == error.isEmpty(), message.c_str());
    if (!ok) {
        QVERIFY2(QString::fromStdString(message).startsWith(error), message.c_str());
        return;
    }
    QCOMPARE(QString::fromStdString(invocation.vcdPath), vcdPath);
    QCOMPARE(qint64(invocation.durationUs), durationUs);
}

QTEST_GUILESS_MAIN(TestVcdWriter)
#include "tst_vcd_writer.moc"
