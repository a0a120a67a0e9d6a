// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio where the world is hostile, each case from outside with the real thing: standard
// streams closed or full, a state file damaged in every way a one-shot tool meets it, a lock
// held by a stopped or slow program, a restore that fails, a library search path with an empty
// entry, and names that are no text. Every run has a time limit, so a hang fails.

#include "LockHolder.h"
#include "SimSandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kLimitMs = 10000;
const QString kDio = QStringLiteral(ORBIN32_DIO);

ToolRun dio(const SimSandbox &sandbox, const QString &line, const QString &redirections = QString())
{
    return sandbox.runRedirected(kDio, line.split(' ', Qt::SkipEmptyParts), redirections, kLimitMs);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The board is sound for every program: the tool's status and a read of the tool both work.
void verifyBoardSound(const SimSandbox &sandbox)
{
    const ToolRun status = sandbox.runTool({"status"}, kLimitMs);
    QVERIFY2(status.exitCode == 0, qPrintable(status.err));
    const ToolRun read = dio(sandbox, "read");
    QVERIFY2(read.exitCode == 0, qPrintable(read.err));
}

} // namespace

class TestDioHostile : public QObject
{
    Q_OBJECT

private slots:
    void standardStreamsClosed_data();
    void standardStreamsClosed();
    void fullOutput_data();
    void fullOutput();
    void damagedStateFile_data();
    void damagedStateFile();
    void busyBoard_data();
    void busyBoard();
    void monitorOutlivesABusyMoment();
    void listTellsAnEmptyBus();
    void failedRestore();
    void emptyLibraryPathEntry();
    void rawNames();
};

// A program started without a standard stream gets the next file it opens on that descriptor:
// the state file must never land there, and a result that could not be written is a failure.
void TestDioHostile::standardStreamsClosed_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("redirections");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("read, output closed") << "read"
                                         << ">&-" << 1;
    QTest::newRow("list --json, output closed") << "list --json"
                                                << ">&-" << 1;
    QTest::newRow("monitor, output closed") << "monitor --interval 5 --count 1"
                                            << ">&-" << 1;
    QTest::newRow("read of an empty slot, errors closed") << "read -d 1"
                                                          << "2>&-" << 1;
    QTest::newRow("write, errors closed") << "write 0xff"
                                          << "2>&-" << 0;
    QTest::newRow("set, all three closed") << "set --mask 0 A0=low"
                                           << "<&- >&- 2>&-" << 1;
}

void TestDioHostile::standardStreamsClosed()
{
    QFETCH(QString, line);
    QFETCH(QString, redirections);
    QFETCH(int, exitCode);
    SimSandbox sandbox;
    QCOMPARE(sandbox.runTool({"reset"}, kLimitMs).exitCode, 0);
    const QByteArray sound = readAll(sandbox.statePath());
    const ToolRun run = dio(sandbox, line, redirections);
    QVERIFY2(run.finished, "it did not end");
    QCOMPARE(run.exitCode, exitCode);
    if (redirections == ">&-")
        QVERIFY2(run.err.contains("orbin32-dio: cannot write the output: Bad file descriptor"),
                 qPrintable(run.err));
    QCOMPARE(readAll(sandbox.statePath()).left(12), sound.left(12)); // magic, version, size
    verifyBoardSound(sandbox);
}

void TestDioHostile::fullOutput_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("read") << "read" << 1;
    QTest::newRow("list") << "list" << 1;
    QTest::newRow("list --json") << "list --json" << 1;
    QTest::newRow("--help") << "--help" << 1;
    QTest::newRow("--version") << "--version" << 1;
    QTest::newRow("set") << "set --mask 0 A0=low" << 1;
    QTest::newRow("monitor") << "monitor --interval 5" << 1;
    // No cable: the failed pairs keep their own status.
    QTest::newRow("loopback-test") << "loopback-test A B" << 3;
}

void TestDioHostile::fullOutput()
{
    QFETCH(QString, line);
    QFETCH(int, exitCode);
    SimSandbox sandbox;
    const ToolRun run = dio(sandbox, line, ">/dev/full");
    QVERIFY2(run.finished, "it did not end");
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains("orbin32-dio: cannot write the output: No space left on device"),
             qPrintable(run.err));
}

// For a one-shot tool a board of its own is never what the user meant: every damage of the
// state file fails the command with the library's reason. A program that runs for long (the
// reader, as the sample) keeps simulating a board of its own, with its warning.
void TestDioHostile::damagedStateFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("truncated") << "truncate"
                               << "wrong size";
    QTest::newRow("grown") << "grow"
                           << "wrong size";
    QTest::newRow("sparse, a TB") << "sparse"
                                  << "wrong size";
    QTest::newRow("mode 644") << "chmod"
                              << "mode must be 0600";
    QTest::newRow("garbage") << "garbage"
                             << "not a simulation state";
    QTest::newRow("a symbolic link") << "symlink"
                                     << "symbolic link";
    QTest::newRow("a FIFO") << "fifo"
                            << "not a regular file";
    QTest::newRow("a folder") << "folder"
                              << "cannot open it";
    QTest::newRow("another user's") << "chown"
                                    << "belongs to another user";
    QTest::newRow("a folder that cannot be made") << "nofolder"
                                                  << "cannot create a file";
}

void TestDioHostile::damagedStateFile()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    SimSandbox sandbox;
    QCOMPARE(sandbox.runTool({"reset"}, kLimitMs).exitCode, 0);
    const QString path = sandbox.statePath();
    const QByteArray path8 = QFile::encodeName(path);
    QFile file(path);
    if (damage == "truncate") {
        QVERIFY(file.resize(10));
    } else if (damage == "grow") {
        QVERIFY(file.resize(file.size() + 1));
    } else if (damage == "sparse") {
        QVERIFY(file.resize(qint64(1) << 40));
    } else if (damage == "chmod") {
        QCOMPARE(chmod(path8.constData(), 0644), 0);
    } else if (damage == "garbage") {
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(QByteArray(file.size(), '\xa5')), file.size());
        file.close();
    } else if (damage == "symlink") {
        QVERIFY(QFile::rename(path, path + ".real"));
        QCOMPARE(symlink((path8 + ".real").constData(), path8.constData()), 0);
    } else if (damage == "fifo") {
        QVERIFY(file.remove());
        QCOMPARE(mkfifo(path8.constData(), 0600), 0);
    } else if (damage == "folder") {
        QVERIFY(file.remove());
        QVERIFY(QDir().mkdir(path));
    } else if (damage == "chown") {
        if (geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QCOMPARE(chown(path8.constData(), 65534, 65534), 0);
    }
    QProcessEnvironment environment = sandbox.environment();
    if (damage == "nofolder")
        environment.insert("OZMIUSB_STATE", sandbox.dirPath() + "/no/such/folder/board.state");

    for (const QString line : {"read", "list", "list --json", "write 0", "monitor --count 1"}) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(kDio, line.split(' '));
        QVERIFY2(tool.waitForFinished(kLimitMs), "it did not end");
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(tool.exitCode() == 1, qPrintable(line + ": " + err));
        QVERIFY2(err.contains("ozmiusb: cannot use the state file") && err.contains(reason), qPrintable(err));
        QVERIFY2(err.contains("failed with code 6"), qPrintable(err));
        QVERIFY2(!err.contains("board of its own"), qPrintable(err));
        QVERIFY2(tool.readAllStandardOutput().isEmpty(), qPrintable(line));
    }

    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral(OZMIUSB_READER), {});
    reader.write("read 0\n");
    reader.closeWriteChannel();
    QVERIFY(reader.waitForFinished(kLimitMs));
    QCOMPARE(reader.readAllStandardOutput(), QByteArray("0 FFFFFFFF\n"));
    QVERIFY(QString::fromUtf8(reader.readAllStandardError()).contains("simulates a board of its own"));
}

// A lock held by a stopped program: every command fails with code 7 once it has waited about a
// second, as long as ozmiusb-sim waits; `list` too, instead of reporting an empty bus.
void TestDioHostile::busyBoard_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("read") << "read";
    QTest::newRow("list") << "list";
    QTest::newRow("write") << "write 1";
    QTest::newRow("monitor") << "monitor";
}

void TestDioHostile::busyBoard()
{
    QFETCH(QString, line);
    SimSandbox sandbox;
    QCOMPARE(sandbox.runTool({"reset"}, kLimitMs).exitCode, 0);
    LockHolder holder;
    QVERIFY(holder.start(sandbox.environment(), sandbox.statePath(), "stop"));
    QVERIFY(holder.waitStopped());
    QElapsedTimer timer;
    timer.start();
    const ToolRun run = dio(sandbox, line);
    const qint64 waited = timer.elapsed();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("failed with code 7"), qPrintable(run.err));
    QVERIFY2(!run.out.contains("no device"), qPrintable(run.out));
    QVERIFY2(waited >= 900 && waited < 5000, qPrintable(QString::number(waited)));
}

// One busy moment is no failure: a monitor at 1 ms, with the board held for a third of a second,
// goes on and sees the next change.
void TestDioHostile::monitorOutlivesABusyMoment()
{
    SimSandbox sandbox;
    QCOMPARE(sandbox.runTool({"reset"}, kLimitMs).exitCode, 0);
    QProcess monitor;
    monitor.setProcessEnvironment(sandbox.environment());
    monitor.start(kDio, {"monitor", "--interval", "1", "--count", "1"});
    QVERIFY(SimSandbox::answer(monitor, kLimitMs).endsWith("start"));
    {
        LockHolder holder;
        QVERIFY(holder.start(sandbox.environment(), sandbox.statePath(), "wait"));
        QTest::qWait(300);
        QVERIFY(holder.release());
    }
    QCOMPARE(monitor.state(), QProcess::Running);
    QCOMPARE(sandbox.runTool({"set", "A0", "low"}, kLimitMs).exitCode, 0);
    QVERIFY(monitor.waitForFinished(kLimitMs));
    QCOMPARE(monitor.exitCode(), 0);
    QVERIFY(QString::fromUtf8(monitor.readAllStandardOutput()).contains("A0=0"));
    QCOMPARE(monitor.readAllStandardError(), QByteArray());
}

// An empty bus is an answer, not a failure.
void TestDioHostile::listTellsAnEmptyBus()
{
    SimSandbox sandbox;
    QCOMPARE(sandbox.runTool({"unplug", "0"}, kLimitMs).exitCode, 0);
    const ToolRun run = dio(sandbox, "list");
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("no device at indexes 0-7"), qPrintable(run.out));
    QCOMPARE(run.err, QString());
}

// The man page promises inputs after a loopback test: when the last configuration fails, the
// user is told, after the report, and the status says so.
void TestDioHostile::failedRestore()
{
    SimSandbox sandbox;
    QProcessEnvironment environment = sandbox.environment();
    environment.insert("LD_LIBRARY_PATH", QStringLiteral(OZMIUSB_RESTORE_FAILING_DIR));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(kDio, {"loopback-test", "A", "B"});
    QVERIFY(tool.waitForFinished(kLimitMs));
    QCOMPARE(tool.exitCode(), 1);
    QVERIFY(QString::fromUtf8(tool.readAllStandardOutput()).contains("8 of 8 pairs good"));
    QCOMPARE(QString::fromUtf8(tool.readAllStandardError()),
             "orbin32-dio: DIO_Configure(device -3) failed with code 12 (0x0000000c): port A may still drive "
             "the cable\n");
}

// An empty entry makes the loader search the current folder: the program says so, as the two
// window programs do.
void TestDioHostile::emptyLibraryPathEntry()
{
    SimSandbox sandbox;
    QTemporaryDir elsewhere;
    QProcessEnvironment environment = sandbox.environment();
    environment.insert("LD_LIBRARY_PATH", "/nonexistent::");
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(elsewhere.path());
    tool.start(kDio, {"read"});
    QVERIFY(tool.waitForFinished(kLimitMs));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(
        QString::fromUtf8(tool.readAllStandardError()),
        "orbin32-dio: warning: LD_LIBRARY_PATH has an empty entry, so libraries are also looked for in the "
        "current folder\n");
}

// A name is whatever bytes the device gives: JSON stays valid UTF-8 for a strict parser and text
// carries no byte a terminal acts on.
void TestDioHostile::rawNames()
{
    SimSandbox sandbox;
    sandbox.setScenario(QString());
    QFile scenario(sandbox.dirPath() + "/board.sim"); // raw bytes, not text
    QVERIFY(scenario.open(QIODevice::WriteOnly | QIODevice::Truncate));
    scenario.write("device 0 0x8004 USB-Orbin-32\ndevice 1 0x8004 Carte\xe9\x9b[2J\n");
    scenario.close();
    const ToolRun reset = sandbox.runTool({"reset"}, kLimitMs);
    QVERIFY2(reset.exitCode == 0, qPrintable(reset.err));
    const ToolRun text = dio(sandbox, "list");
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains("Carte\\xe9\\x9b[2J\n"), qPrintable(text.out));
    QProcess json;
    json.setProcessEnvironment(sandbox.environment());
    json.start(kDio, {"list", "--json"});
    QVERIFY(json.waitForFinished(kLimitMs));
    const QByteArray document = json.readAllStandardOutput();
    QVERIFY2(QString::fromUtf8(document).toUtf8() == document, "not UTF-8");
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(parsed.object().value("devices").toArray().at(1).toObject().value("name").toString(),
             QString::fromLatin1("Carte\xe9\x9b[2J"));
}

QTEST_GUILESS_MAIN(TestDioHostile)
#include "tst_dio_hostile.moc"
