// The simulated board against a misbehaving world: its state file damaged, removed or replaced
// while a program runs, its lock held by a program that is stopped or killed, and scenario files
// that are no files or are full of wrong lines. Every call has a time limit, so a hang fails.

#include "SimSandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A lock holder running in a process of its own.
struct Holder
{
    QProcess process;
    bool start(const QProcessEnvironment &environment, const QString &state, const QString &mode)
    {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(OZMIUSB_LOCK_HOLDER), {state, mode});
        return SimSandbox::answer(process, 10000) == "held";
    }
    // Waits until the holder has stopped itself.
    bool waitStopped()
    {
        for (int i = 0; i < 200; ++i) {
            QFile status(QStringLiteral("/proc/%1/stat").arg(process.processId()));
            if (status.open(QIODevice::ReadOnly) && status.readAll().contains(") T "))
                return true;
            QTest::qWait(10);
        }
        return false;
    }
    void signal(int number) { ::kill(pid_t(process.processId()), number); }
    ~Holder()
    {
        if (process.state() != QProcess::NotRunning) {
            signal(SIGKILL);
            process.waitForFinished(5000);
        }
    }
};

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
    Holder holder;
    QVERIFY(holder.start(sandbox.environment(), sandbox.statePath(), situation == "kill" ? "wait" : "stop"));

    if (situation == "kill") {
        holder.signal(SIGKILL);
        QVERIFY(holder.process.waitForFinished(5000));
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
        QVERIFY(holder.process.waitForFinished(5000));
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

    // `reset` with it reports the same, resets to the default board and says so by its status.
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(OZMIUSB_SIM_TOOL), {"reset"});
    QVERIFY2(tool.waitForFinished(10000), "the tool did not end");
    QCOMPARE(tool.exitCode(), 3);
    const QString toolErr = QString::fromUtf8(tool.readAllStandardError());
    for (const QString &message : messages)
        QVERIFY2(toolErr.count(message) == 1, qPrintable(toolErr));
    QVERIFY2(QString::fromUtf8(tool.readAllStandardOutput()).contains("reset to the default board"),
             qPrintable(toolErr));
}

QTEST_GUILESS_MAIN(TestOzmiusbHostile)
#include "tst_ozmiusb_hostile.moc"
