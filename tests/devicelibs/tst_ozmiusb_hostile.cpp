// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The simulated board against a misbehaving world: its state file damaged, removed or replaced
// while a program runs, its lock held by a program that is stopped or killed, and scenario files
// that are no files or are full of wrong lines. Every call has a time limit, so a hang fails.

#include "LockHolder.h"
#include "SimSandbox.h"
#include "SimState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

namespace {

// Library calls wait a few milliseconds for a held lock; the limits leave room for a loaded machine.
constexpr int kCallLimitMs = 2000;
constexpr int kToolLimitMs = 5000;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes into the file that is there, keeping it (same file, same mode).
bool overwrite(const QString &path, const QByteArray &bytes, qint64 at = 0)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return file.seek(at) && file.write(bytes) == bytes.size();
}

QByteArray fieldBytes(quint32 value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

} // namespace

class TestOzmiusbHostile : public QObject
{
    Q_OBJECT

private slots:
    void damagedWhileRunning_data();
    void damagedWhileRunning();
    void heldLock_data();
    void heldLock();
    void hostileScenario_data();
    void hostileScenario();
    void standardStreamsClosed_data();
    void standardStreamsClosed();
    void bodyOutOfRange_data();
    void bodyOutOfRange();
    void unwritableOutput_data();
    void unwritableOutput();
};

void TestOzmiusbHostile::damagedWhileRunning_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("read"); // the running reader's answer to "read 0" after it
    QTest::addColumn<int>("toolExit"); // `ozmiusb-sim set A0 low` after it
    QTest::addColumn<QString>("toolMessage");
    QTest::addColumn<QString>("readAfterSet");
    QTest::addColumn<QString>("repair"); // what makes the file sound again

    QTest::newRow("truncated to nothing") << "truncate0"
                                          << "6 DEADBEEF" << 1 << "wrong size"
                                          << "6 DEADBEEF"
                                          << "restore";
    QTest::newRow("cut in half") << "half"
                                 << "6 DEADBEEF" << 1 << "wrong size"
                                 << "6 DEADBEEF"
                                 << "restore";
    QTest::newRow("grown") << "grow"
                           << "6 DEADBEEF" << 1 << "wrong size"
                           << "6 DEADBEEF"
                           << "restore";
    QTest::newRow("header overwritten") << "magic"
                                        << "6 DEADBEEF" << 1 << "not a simulation state"
                                        << "6 DEADBEEF"
                                        << "restore";
    // The layout before this one kept a mutex in the file; one whose lock word names a thread
    // that no longer exists must not be waited on.
    QTest::newRow("old layout, lock word of a dead thread") << "oldlock"
                                                            << "6 DEADBEEF" << 1 << "another version"
                                                            << "6 DEADBEEF"
                                                            << "restore";
    QTest::newRow("opened to others") << "chmod"
                                      << "6 DEADBEEF" << 1 << "mode must be 0600"
                                      << "6 DEADBEEF"
                                      << "chmod";
    QTest::newRow("replaced by a symbolic link") << "symlink"
                                                 << "6 DEADBEEF" << 1 << "symbolic link"
                                                 << "6 DEADBEEF"
                                                 << "remove";
    QTest::newRow("replaced by a FIFO") << "fifo"
                                        << "6 DEADBEEF" << 1 << "not a regular file"
                                        << "6 DEADBEEF"
                                        << "remove";
    QTest::newRow("replaced by a folder") << "folder"
                                          << "6 DEADBEEF" << 1 << "cannot open it"
                                          << "6 DEADBEEF"
                                          << "remove";
    // Followed at its path: the tool and the running program meet on the new board.
    QTest::newRow("removed") << "remove"
                             << "0 FFFFFFFF" << 0 << ""
                             << "0 FFFFFFFE"
                             << "";
    QTest::newRow("replaced by another board") << "replace"
                                               << "0 FFFFFFFD" << 0 << ""
                                               << "0 FFFFFFFC"
                                               << "";
}

void TestOzmiusbHostile::damagedWhileRunning()
{
    QFETCH(QString, damage);
    QFETCH(QString, read);
    QFETCH(int, toolExit);
    QFETCH(QString, toolMessage);
    QFETCH(QString, readAfterSet);
    QFETCH(QString, repair);
    SimSandbox sandbox;
    const QString path = sandbox.statePath();
    const QByteArray path8 = QFile::encodeName(path);
    auto reader = sandbox.startReader();
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
    const QByteArray sound = readAll(path);
    QVERIFY(sound.size() > 64);

    if (damage == "truncate0") {
        QCOMPARE(truncate(path8.constData(), 0), 0);
    } else if (damage == "half") {
        QCOMPARE(truncate(path8.constData(), sound.size() / 2), 0);
    } else if (damage == "grow") {
        QVERIFY(overwrite(path, "more", sound.size()));
    } else if (damage == "magic") {
        QVERIFY(overwrite(path, "junk"));
    } else if (damage == "oldlock") {
        // Version 1, and where its mutex lay (after the 24 header bytes) a lock word and the
        // owner's thread id of a process that has ended.
        const pid_t gone = fork();
        if (gone == 0)
            _exit(0);
        QCOMPARE(waitpid(gone, nullptr, 0), gone);
        QVERIFY(overwrite(path, fieldBytes(1), 4));
        QVERIFY(overwrite(path, fieldBytes(quint32(gone)) + fieldBytes(0) + fieldBytes(quint32(gone)), 24));
    } else if (damage == "chmod") {
        QCOMPARE(chmod(path8.constData(), 0644), 0);
    } else if (damage == "symlink") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(sandbox.dirPath() + "/elsewhere", path));
    } else if (damage == "fifo") {
        QVERIFY(QFile::remove(path));
        QCOMPARE(mkfifo(path8.constData(), 0600), 0);
    } else if (damage == "folder") {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else if (damage == "remove") {
        QVERIFY(QFile::remove(path));
    } else if (damage == "replace") {
        SimSandbox other;
        QCOMPARE(other.runTool({"set", "A1", "low"}, kToolLimitMs).exitCode, 0);
        QVERIFY(QFile::rename(other.statePath(), path + ".new"));
        QCOMPARE(::rename(QFile::encodeName(path + ".new").constData(), path8.constData()), 0);
    }

    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), read);
    // The program goes on answering, also calls that change the board.
    QCOMPARE(SimSandbox::ask(*reader, "write 0 0", kCallLimitMs), read.left(1));
    const ToolRun tool = sandbox.runTool({"set", "A0", "low"}, kToolLimitMs);
    QVERIFY2(tool.finished, "the tool did not end");
    QCOMPARE(tool.exitCode, toolExit);
    if (toolExit == 0) {
        QCOMPARE(tool.err, QString());
    } else {
        QVERIFY2(tool.err.contains(toolMessage), qPrintable(tool.err));
        QVERIFY2(tool.err.contains(path), qPrintable(tool.err));
        QCOMPARE(tool.out, QString());
    }
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), readAfterSet);
    QVERIFY(!QFileInfo::exists(sandbox.dirPath() + "/elsewhere"));

    // Once the file is sound again the program reads the board again, by itself.
    if (repair == "restore") {
        QCOMPARE(truncate(path8.constData(), 0), 0);
        QVERIFY(overwrite(path, sound));
        QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
    } else if (repair == "chmod") {
        QCOMPARE(chmod(path8.constData(), 0600), 0);
        QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
    } else if (repair == "remove") {
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
        QCOMPARE(sandbox.runTool({"set", "A2", "low"}, kToolLimitMs).exitCode, 0);
        QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFB");
    }
    QCOMPARE(reader->state(), QProcess::Running);
}

void TestOzmiusbHostile::heldLock_data()
{
    QTest::addColumn<QString>("situation");

    QTest::newRow("holder stopped, then continued") << "stop-continue";
    QTest::newRow("holder stopped, then killed") << "stop-kill";
    QTest::newRow("holder killed") << "kill";
}

void TestOzmiusbHostile::heldLock()
{
    QFETCH(QString, situation);
    SimSandbox sandbox;
    auto reader = sandbox.startReader();
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
    LockHolder holder;
    QVERIFY(holder.start(sandbox.environment(), sandbox.statePath(), situation == "kill" ? "wait" : "stop"));

    if (situation == "kill") {
        holder.signal(SIGKILL);
        QVERIFY(holder.process().waitForFinished(5000));
    } else {
        QVERIFY(holder.waitStopped());
        // Every call ends with the busy code in a bounded time, again and again.
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "7 DEADBEEF");
            QVERIFY2(timer.elapsed() < kCallLimitMs, qPrintable(QString::number(timer.elapsed())));
        }
        QCOMPARE(SimSandbox::ask(*reader, "configure 0 1 0", kCallLimitMs), "7");
        QCOMPARE(SimSandbox::ask(*reader, "devices", kCallLimitMs), "00000000");
        const ToolRun tool = sandbox.runTool({"set", "A0", "low"}, kToolLimitMs);
        QVERIFY2(tool.finished, "the tool did not end");
        QCOMPARE(tool.exitCode, 1);
        QVERIFY2(tool.err.contains("is busy") && tool.err.contains("nothing was changed"),
                 qPrintable(tool.err));
        holder.signal(situation == "stop-continue" ? SIGCONT : SIGKILL);
        QVERIFY(holder.process().waitForFinished(5000));
    }
    // The lock is free again: the board answers as it was, and changes take.
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
    QCOMPARE(sandbox.runTool({"set", "A0", "low"}, kToolLimitMs).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFE");
}

void TestOzmiusbHostile::hostileScenario_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("messages"); // each once on the reader's standard error
    QTest::addColumn<int>("errLines");

    QTest::newRow("a FIFO") << "fifo" << QStringList{"cannot read the scenario", "not a regular file"} << 1;
    QTest::newRow("a folder") << "folder" << QStringList{"not a regular file"} << 1;
    QTest::newRow("a device") << "device" << QStringList{"not a regular file"} << 1;
    QTest::newRow("missing") << "missing" << QStringList{"No such file"} << 1;
    QTest::newRow("over 1 MiB") << "large" << QStringList{"larger than 1 MiB"} << 1;
    // 500,000 wrong lines: the first ten with their numbers, then how many more.
    // A word of a whole MiB is quoted by its start only.
    QTest::newRow("one word of a MiB")
        << "hugeword"
        << QStringList{"board.sim:1: unknown command \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\" (cut, "
                       "1048576 bytes)",
                       "simulating the default board instead"}
        << 2;
    QTest::newRow("half a million wrong lines")
        << "wrong"
        << QStringList{"board.sim:1: unknown command \"x\"", "board.sim:10: unknown command \"x\"",
                       "board.sim: and 499990 more wrong lines", "simulating the default board instead"}
        << 12;
}

void TestOzmiusbHostile::hostileScenario()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, messages);
    QFETCH(int, errLines);
    SimSandbox sandbox;
    sandbox.setScenario("set A0 low\n");
    const QString scenario = sandbox.dirPath() + "/board.sim";
    const QByteArray scenario8 = QFile::encodeName(scenario);
    QVERIFY(QFile::remove(scenario));
    QProcessEnvironment environment = sandbox.environment();
    if (kind == "fifo") {
        QCOMPARE(mkfifo(scenario8.constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(scenario));
    } else if (kind == "device") {
        environment.insert("OZMIUSB_SIM", "/dev/zero");
    } else if (kind == "large") {
        QVERIFY(overwrite(scenario, QByteArray((1 << 20) + 1, '#')));
    } else if (kind == "hugeword") {
        QVERIFY(overwrite(scenario, QByteArray(1 << 20, 'z')));
    } else if (kind == "wrong") {
        QByteArray lines;
        for (int i = 0; i < 500000; ++i)
            lines += "x\n";
        QVERIFY(overwrite(scenario, lines));
    }

    // A program started with it: the default board, without waiting, each problem once.
    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral(OZMIUSB_READER), {});
    reader.write("devices\nread 0\n");
    reader.closeWriteChannel();
    QVERIFY2(reader.waitForFinished(10000), "the reader did not end");
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), "00000001\n0 FFFFFFFF\n");
    const QString err = QString::fromUtf8(reader.readAllStandardError());
    for (const QString &message : messages)
        QVERIFY2(err.count(message) == 1, qPrintable(err));
    QCOMPARE(err.count('\n'), errLines);

    // `reset` with it reports the same, resets to the default board and says so by its status;
    // each problem once although it creates the state file (seeding it) and then seeds it again.
    QVERIFY(QFile::remove(sandbox.statePath()));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(OZMIUSB_SIM_TOOL), {"reset"});
    QVERIFY2(tool.waitForFinished(10000), "the tool did not end");
    QCOMPARE(tool.exitCode(), 3);
    const QString toolErr = QString::fromUtf8(tool.readAllStandardError());
    for (const QString &message : messages)
        QVERIFY2(toolErr.count(message) == 1, qPrintable(toolErr.left(2000)));
    QVERIFY2(toolErr.size() < 4096, qPrintable(toolErr.left(2000)));
    QVERIFY2(QString::fromUtf8(tool.readAllStandardOutput()).contains("reset to the default board"),
             qPrintable(toolErr));
}

// A program started without a standard stream gets the next file it opens on that descriptor.
// The state file never lands there: neither the tool's own text nor the library's warning may be
// written over the board, which stays sound for every program.
void TestOzmiusbHostile::standardStreamsClosed_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("redirections");
    QTest::addColumn<QString>("input"); // the reader's commands
    QTest::newRow("tool status, output closed") << OZMIUSB_SIM_TOOL << QStringList{"status"} << ">&-"
                                                << "";
    QTest::newRow("tool unplug of an empty slot, errors closed")
        << OZMIUSB_SIM_TOOL << QStringList{"unplug", "5"} << "2>&-"
        << "";
    QTest::newRow("tool, all three closed")
        << OZMIUSB_SIM_TOOL << QStringList{"set", "A0", "low"} << "<&- >&- 2>&-"
        << "";
    // A program joining a board seeded from another scenario warns on its standard error.
    QTest::newRow("library warning, errors closed") << OZMIUSB_READER << QStringList{} << "2>&-"
                                                    << "read 0\nwrite 0 0\n";
    QTest::newRow("library, output closed") << OZMIUSB_READER << QStringList{} << ">&-"
                                            << "read 0\nwrite 0 0\nread 0\n";
}

void TestOzmiusbHostile::standardStreamsClosed()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, redirections);
    QFETCH(QString, input);
    SimSandbox sandbox;
    sandbox.setScenario("set A1 low\n");
    QCOMPARE(sandbox.runTool({"reset"}, kToolLimitMs).exitCode, 0);
    const QByteArray sound = readAll(sandbox.statePath());
    sandbox.setScenario("set A2 low\n"); // another scenario: the reader warns

    QString shellInput = redirections;
    if (!input.isEmpty())
        shellInput = "<<'END' " + redirections + "\n" + input + "END\n";
    const ToolRun run = sandbox.runRedirected(program, arguments, shellInput, kToolLimitMs);
    QVERIFY2(run.finished, "it did not end");

    const ToolRun status = sandbox.runTool({"status"}, kToolLimitMs);
    QVERIFY2(status.exitCode == 0, qPrintable(status.err));
    const QByteArray after = readAll(sandbox.statePath());
    QCOMPARE(after.size(), sound.size());
    QCOMPARE(after.left(12), sound.left(12)); // magic, version, size
}

// A state whose header is sound is no proof of its body: every count and index in it is checked
// before it is used, and an out-of-range body answers 6 like any other damage. The tool's `wire`
// then writes nothing, where it once wrote past the end of the wire table into the name.
void TestOzmiusbHostile::bodyOutOfRange_data()
{
    using ozmiusb::SimDevice;
    using ozmiusb::SimState;
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QByteArray>("bytes");
    const qint64 device0 = qint64(offsetof(SimState, devices));
    const qint64 nets = device0 + qint64(offsetof(SimDevice, nets));
    QByteArray singles; // 16 wires of one channel each: the table full, A0 and B0 on none
    for (quint32 channel = 16; channel < 32; ++channel)
        singles += fieldBytes(1u << channel);
    QTest::newRow("wire table full of one-channel wires") << nets << singles;
    QByteArray overlapping;
    for (int i = 0; i < 16; ++i)
        overlapping += fieldBytes(0xC0000000u);
    QTest::newRow("wire table full of one wire") << nets << overlapping;
    QTest::newRow("gap in the wire table") << nets << fieldBytes(0) + fieldBytes(0x3u);
    QTest::newRow("slot state out of range") << device0 + qint64(offsetof(SimDevice, slot)) << fieldBytes(7);
    QTest::newRow("name without its end")
        << device0 + qint64(offsetof(SimDevice, name)) << QByteArray(ozmiusb::kNameCapacity, 'n');
    QTest::newRow("reserved setting out of range")
        << qint64(offsetof(SimState, refuseReserved)) << fieldBytes(0x100);
}

void TestOzmiusbHostile::bodyOutOfRange()
{
    QFETCH(qint64, offset);
    QFETCH(QByteArray, bytes);
    SimSandbox sandbox;
    auto reader = sandbox.startReader();
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "0 FFFFFFFF");
    QVERIFY(overwrite(sandbox.statePath(), bytes, offset));
    const QByteArray damaged = readAll(sandbox.statePath());

    const ToolRun wire = sandbox.runTool({"wire", "A0", "B0"}, kToolLimitMs);
    QCOMPARE(wire.exitCode, 1);
    QVERIFY2(wire.err.contains("out of range"), qPrintable(wire.err));
    QCOMPARE(readAll(sandbox.statePath()), damaged);
    QCOMPARE(SimSandbox::ask(*reader, "devices", kCallLimitMs), "00000000");
    QCOMPARE(SimSandbox::ask(*reader, "read 0", kCallLimitMs), "6 DEADBEEF");
    QCOMPARE(SimSandbox::ask(*reader, "write 0 1", kCallLimitMs), "6");
    QCOMPARE(readAll(sandbox.statePath()), damaged);
    reader->closeWriteChannel();
    QVERIFY(reader->waitForFinished(kToolLimitMs));
}

// An output that cannot be written is a failure, as in every tool of the system: a status written
// into a full disk must not pass for one.
void TestOzmiusbHostile::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("redirections");
    QTest::newRow("status into a full device") << QStringList{"status"} << ">/dev/full";
    QTest::newRow("help into a full device") << QStringList{"--help"} << ">/dev/full";
    QTest::newRow("a change, output closed") << QStringList{"set", "A0", "low"} << ">&-";
}

void TestOzmiusbHostile::unwritableOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, redirections);
    SimSandbox sandbox;
    const ToolRun run = sandbox.runRedirected(OZMIUSB_SIM_TOOL, arguments, redirections, kToolLimitMs);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("ozmiusb-sim: cannot write the output"), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestOzmiusbHostile)
#include "tst_ozmiusb_hostile.moc"
