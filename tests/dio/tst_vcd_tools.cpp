// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Capture and replay as a script runs them: orbin32-dio monitor --vcd and ozmiusb-sim play, the
// real programs on a board of each test's own, their files read back by the replay's reader.

#include "SimSandbox.h"
#include "VcdReader.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <signal.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

ToolRun runDio(const SimSandbox &sandbox, const QStringList &arguments)
{
    QProcess dio;
    dio.setProcessEnvironment(sandbox.environment());
    dio.start(QStringLiteral(ORBIN32_DIO), arguments);
    ToolRun run;
    run.finished = dio.waitForFinished(30000);
    if (!run.finished) {
        dio.kill();
        dio.waitForFinished();
    }
    run.exitCode = run.finished && dio.exitStatus() == QProcess::NormalExit ? dio.exitCode() : -1;
    run.out = QString::fromUtf8(dio.readAllStandardOutput());
    run.err = QString::fromUtf8(dio.readAllStandardError());
    return run;
}

// Polls until the condition holds; false when it has not within 10 s.
template <typename Condition> bool eventually(Condition condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 10000)
            return false;
        QThread::msleep(3);
    }
    return true;
}

// The word orbin32-dio reads from the sandbox's board.
QString readWord(const SimSandbox &sandbox)
{
    return runDio(sandbox, {"read"}).out.section('\n', 0, 0);
}

const QByteArray kHeader = "$timescale 1 ms $end\n"
                           "$scope module rig $end\n"
                           "$var wire 1 ! A0 $end\n"
                           "$var wire 1 \" B0 $end\n"
                           "$var wire 1 # B1 $end\n"
                           "$var wire 1 % clk $end\n"
                           "$upscope $end\n"
                           "$enddefinitions $end\n";

} // namespace

class TestVcdTools : public QObject
{
    Q_OBJECT

private slots:
    void recordingEndsComplete_data();
    void recordingEndsComplete();
    void recordingToStandardOutput();
    void recordingToUnwritableFile();
    void playDrivesOutsideLevelsOnly();
    void playRefusesBeforeAnyChange_data();
    void playRefusesBeforeAnyChange();
    void playStopsOnSignal_data();
    void playStopsOnSignal();
};

void TestVcdTools::recordingEndsComplete_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("ending"); // "" (by itself), "SIGINT", "SIGTERM" or "read failure"
    QTest::addColumn<int>("exitCode");

    QTest::newRow("count") << QStringList{"--count", "2"} << "" << 0;
    QTest::newRow("duration") << QStringList{"--duration", "1.5"} << "" << 0;
    QTest::newRow("SIGINT") << QStringList{} << "SIGINT" << 0;
    QTest::newRow("SIGTERM") << QStringList{} << "SIGTERM" << 0;
    QTest::newRow("read failure") << QStringList{} << "read failure" << 1;
}

// However the recording ends, the file is a whole VCD holding the changes made before the end,
// closed by a timestamp after the last of them.
void TestVcdTools::recordingEndsComplete()
{
    QFETCH(QStringList, options);
    QFETCH(QString, ending);
    QFETCH(int, exitCode);
    SimSandbox sandbox;
    const QString path = sandbox.dirPath() + "/capture.vcd";
    QProcess monitor;
    monitor.setProcessEnvironment(sandbox.environment());
    monitor.start(QStringLiteral(ORBIN32_DIO),
                  QStringList{"monitor", "--interval", "1", "--vcd", path} + options);
    QVERIFY(monitor.waitForStarted());
    QVERIFY(eventually([&] { return contents(path).contains("$dumpvars"); }));
    QCOMPARE(sandbox.runTool({"set", "A1", "low"}).exitCode, 0);
    QVERIFY(eventually([&] { return contents(path).contains("\n0\"\n"); }));
    QCOMPARE(sandbox.runTool({"set", "B2", "low"}).exitCode, 0);
    QVERIFY(eventually([&] { return contents(path).contains("\n0+\n"); }));
    if (ending == "SIGINT")
        ::kill(pid_t(monitor.processId()), SIGINT);
    else if (ending == "SIGTERM")
        ::kill(pid_t(monitor.processId()), SIGTERM);
    else if (ending == "read failure")
        QCOMPARE(sandbox.runTool({"fail-reads", "0", "9"}).exitCode, 0);
    QVERIFY(monitor.state() == QProcess::NotRunning || monitor.waitForFinished(10000));
    QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(monitor.exitCode(), exitCode);
    if (exitCode == 1)
        QVERIFY(monitor.readAllStandardError().contains("DIO_ReadAll(device -3) failed with code 9"));

    ozmiusb::VcdTrace trace;
    std::string error;
    QVERIFY2(ozmiusb::readVcd(contents(path).toStdString(), trace, error), error.c_str());
    QCOMPARE(trace.changes.size(), size_t(32 + 2));
    QCOMPARE(trace.changes[32].value, '0');
    QCOMPARE(trace.codes[trace.changes[33].code], std::string("+")); // B2
    QVERIFY(trace.lastTime > trace.changes.back().time);
}

void TestVcdTools::recordingToStandardOutput()
{
    SimSandbox sandbox;
    const ToolRun run = runDio(sandbox, {"monitor", "--interval", "1", "--duration", "0.2", "--vcd", "-"});
    QCOMPARE(run.exitCode, 0);
    ozmiusb::VcdTrace trace;
    std::string error;
    QVERIFY2(ozmiusb::readVcd(run.out.toStdString(), trace, error), error.c_str());
    QCOMPARE(trace.changes.size(), size_t(32));
    QVERIFY(trace.lastTime >= 150000); // the closing timestamp, near the end of the 0.2 s
    // The header names the version the tool reports.
    const QString version = runDio(sandbox, {"--version"}).out.trimmed();
    QVERIFY2(run.out.contains("\n$version " + version + " $end\n"), qPrintable(run.out.left(200)));
}

// A file that cannot be made ends the monitor before it reads, with status 1 and the file named.
void TestVcdTools::recordingToUnwritableFile()
{
    SimSandbox sandbox;
    const QString path = sandbox.dirPath() + "/no such folder/capture.vcd";
    const ToolRun run = runDio(sandbox, {"monitor", "--vcd", path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, "orbin32-dio: cannot create " + path + "\n");
}

// The file drives the outside levels: an input reads them, an output keeps driving its own, and
// a signal that names no channel is named and skipped.
void TestVcdTools::playDrivesOutsideLevelsOnly()
{
    SimSandbox sandbox;
    const QString path = sandbox.dirPath() + "/rig.capture"; // the content makes a VCD, not the name
    writeFile(path, kHeader + "#0\n1! 0\" 1# 1%\n#20\n0# 0%\n#30\n");
    QCOMPARE(runDio(sandbox, {"configure", "0x1", "0x0"}).exitCode, 0); // A0 an output, driving low
    const ToolRun play = sandbox.runTool({"play", path});
    QCOMPARE(play.exitCode, 0);
    QVERIFY2(play.err.contains("signal \"clk\" (line 6) names no channel"), qPrintable(play.err));
    QCOMPARE(readWord(sandbox), QStringLiteral("word 0xfffffcfe")); // A0 driven low, B0 and B1 low
}

void TestVcdTools::playRefusesBeforeAnyChange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("not a VCD") << QByteArray("A0 B0\n0 1\n") << "line 1: not a VCD";
    QTest::newRow("cut short") << QByteArray(kHeader + "#0\n$dumpvars\n0!\n0\"\n")
                               << "line 12: the file ends inside $dumpvars begun at line 10";
    QTest::newRow("x late in the file")
        << QByteArray(kHeader + "#0\n0! 0\"\n#5000\nx\"\n") << "line 12: signal \"B0\"";
}

// A file that cannot be played to its end is refused whole, before any level changes.
void TestVcdTools::playRefusesBeforeAnyChange()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    SimSandbox sandbox;
    const QString path = sandbox.dirPath() + "/take.vcd";
    writeFile(path, text);
    const QString before = readWord(sandbox);
    const ToolRun play = sandbox.runTool({"play", path});
    QCOMPARE(play.exitCode, 2);
    QVERIFY2(play.err.contains(message), qPrintable(play.err));
    QCOMPARE(readWord(sandbox), before);
}

void TestVcdTools::playStopsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// --loop plays until interrupted, and the interruption ends it at once with status 0.
void TestVcdTools::playStopsOnSignal()
{
    QFETCH(int, signal);
    SimSandbox sandbox;
    const QString path = sandbox.dirPath() + "/loop.vcd";
    writeFile(path, kHeader + "#0\n0!\n#10\n1!\n#20\n");
    QProcess play;
    play.setProcessEnvironment(sandbox.environment());
    play.start(QStringLiteral(OZMIUSB_SIM_TOOL), {"play", path, "--loop", "--speed", "0.5"});
    QVERIFY(play.waitForStarted());
    // The loop keeps changing A0 well past the file's 20 ms.
    QVERIFY(eventually([&] { return readWord(sandbox) == "word 0xfffffffe"; }));
    QTest::qWait(100);
    QCOMPARE(play.state(), QProcess::Running);
    ::kill(pid_t(play.processId()), signal);
    QVERIFY(play.state() == QProcess::NotRunning || play.waitForFinished(10000));
    QCOMPARE(play.exitStatus(), QProcess::NormalExit);
    QCOMPARE(play.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestVcdTools)
#include "tst_vcd_tools.moc"
