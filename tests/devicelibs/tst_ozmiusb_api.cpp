// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The five functions of libOZMIUSB.so as a program sees them: each case runs the reader program
// in a sandbox of its own, with or without a scenario, and compares every answer.

#include "SimSandbox.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A step is "command => expected answer" (see ozmiusb_reader.cpp for both).
void splitSteps(const QStringList &steps, QStringList &commands, QStringList &answers)
{
    // A step without the separator gets an empty expected answer from value(1), so both lists stay
    // as long as steps.
    for (const QString &step : steps) {
        const QStringList parts = step.split(" => ");
        commands << parts.value(0);
        answers << parts.value(1);
    }
}

int occurrences(const QString &text, const QString &part)
{
    return text.count(part);
}

} // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row it added, and the test fetches that row's columns by name. The slot without a table runs
// once.
class TestOzmiusbApi : public QObject
{
    Q_OBJECT

private slots:
    void behaviour_data();
    void behaviour();
    void malformedScenario_data();
    void malformedScenario();
    void unusableStateFile_data();
    void unusableStateFile();
    void existingStateWinsOverScenario();
};

// A table of cases, a row each: its length is the number of cases, not the size of any logic.
// NOLINTNEXTLINE(readability-function-size)
void TestOzmiusbApi::behaviour_data()
{
    // A null scenario leaves OZMIUSB_SIM unset, so the row runs on the default board. The steps of
    // a row go to one reader process in order, so each sees what the earlier ones did to the
    // board.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("steps");

    // The info answer reads: result 0, product 8004, a name of 12 characters, then the buffer with
    // its NUL and the untouched rest. Slot 1 holds no board, so its read gives result 1 and leaves
    // the reader's preset DEADBEEF in place.
    QTest::newRow("default board") << QString()
                                   << QStringList{
                                          "devices => 00000001",
                                          "info 0 256 => 0 8004 12 USB-Orbin-32|*",
                                          "read 0 => 0 FFFFFFFF",
                                          "read 1 => 1 DEADBEEF",
                                      };
    // Mask 0xFF turns the low eight channels into outputs driving 0x5A; the other 24 stay inputs
    // and read high, which gives FFFFFF5A. Reading through 0 and through -3 shows that both reach
    // the same board.
    QTest::newRow("-3 selects the default board") << QString()
                                                  << QStringList{
                                                         "configure -3 0xFF 0x5A => 0",
                                                         "read 0 => 0 FFFFFF5A",
                                                         "read -3 => 0 FFFFFF5A",
                                                         "info -3 256 => 0 8004 12 USB-Orbin-32|*",
                                                     };
    // Slots 1, 3 and 5 set bits 0x02, 0x08 and 0x20, together 2A. 32772 is 0x8004 in decimal, so
    // slots 3 and 5 both qualify and the lower one must win; slot 5 still reading FFFFFFFF shows
    // that the configure did not reach it.
    QTest::newRow("-3 selects the first plugged $8004 board")
        << "device 1 0x1234 Other board\n"
           "device 3 $8004 USB-Orbin-32\n"
           "device 5 32772 Second board\n"
        << QStringList{
               "devices => 0000002A",
               "configure -3 0xFF 0x0F => 0",
               "read 3 => 0 FFFFFF0F",
               "read 5 => 0 FFFFFFFF",
               "info -3 256 => 0 8004 12 USB-Orbin-32|*",
               "info 1 256 => 0 1234 11 Other board|*",
           };
    QTest::newRow("-3 skips an unplugged $8004 board")
        << "device 0 0x8004 First\ndevice 2 0x8004 Second\nunplug 0\n"
        << QStringList{"info -3 256 => 0 8004 6 Second|*", "devices => 00000004"};
    // Result 3 means that -3 found no matching board, though slot 0 is plugged in. A failed info
    // still overwrites the reader's presets: product and length become 0 and the name an empty
    // string. A failed read leaves its data alone.
    QTest::newRow("-3 without a $8004 board")
        << "device 0 0x1234 Other\n"
        << QStringList{
               "read -3 => 3 DEADBEEF", "configure -3 1 1 => 3", "write -3 1 => 3",
               "info -3 4 => 3 0 0 |*", "read 0 => 0 FFFFFFFF",
           };
    // The default board would match here, so result 4 shows a refusal, as opposed to the 3 of a
    // search that finds nothing. Plain index 0 keeps working.
    QTest::newRow("-3 refused") << "refuse-reserved\n"
                                << QStringList{
                                       "read -3 => 4 DEADBEEF",
                                       "configure -3 1 1 => 4",
                                       "read 0 => 0 FFFFFFFF",
                                   };
    // Mask 0x0000FFFF makes the low half outputs, so only 5678 of the data shows, while the upper
    // half reads high as inputs: FFFF5678.
    QTest::newRow("directions and latch apart")
        << QString()
        << QStringList{
               "configure 0 0x0000FFFF 0x12345678 => 0",
               "read 0 => 0 FFFF5678",
               // The latch stays while the channels are inputs, and drives again once they are outputs.
               "configure 0 0 0x12345678 => 0",
               "read 0 => 0 FFFFFFFF",
               "configure 0 0xFFFFFFFF 0 => 0",
               "read 0 => 0 00000000",
               "write 0 0xA5A5A5A5 => 0",
               "read 0 => 0 A5A5A5A5",
           };
    // Only the four low channels are outputs. Writing 0 therefore clears just the last digit, and
    // the 28 inputs stay high.
    QTest::newRow("writes to inputs ignored")
        << QString()
        << QStringList{
               "configure 0 0x0F 0x0F => 0", "write 0 0 => 0",       "read 0 => 0 FFFFFFF0",
               "write 0 0xFFFFFFFF => 0",    "read 0 => 0 FFFFFFFF",
           };
    // A0 is bit 0 and each letter covers eight channels, so A3 is bit 3 and D7 bit 31; 0:16 names
    // slot 0, channel 16. Clearing those three gives 7FFEFFF7. Once A3 is an output driving high,
    // its bit reads the drive and no longer the low level set from outside.
    QTest::newRow("inputs set low, outputs read their drive") << "set A3 low\nset D7 low\nset 0:16 low\n"
                                                              << QStringList{
                                                                     "read 0 => 0 7FFEFFF7",
                                                                     "configure 0 0x8 0x8 => 0",
                                                                     "read 0 => 0 7FFEFFFF",
                                                                 };
    // A0 and B0 are bits 0 and 8, so a low on the wire clears both: FEFE. The last configure makes
    // B0 the only output, and A0 follows it in turn.
    QTest::newRow("input follows the wired output") << "wire A0 B0\n"
                                                    << QStringList{
                                                           "read 0 => 0 FFFFFFFF",
                                                           "configure 0 0x1 0x0 => 0",
                                                           "read 0 => 0 FFFFFEFE",
                                                           "write 0 0x1 => 0",
                                                           "read 0 => 0 FFFFFFFF",
                                                           // Either end may drive.
                                                           "configure 0 0x100 0 => 0",
                                                           "read 0 => 0 FFFFFEFE",
                                                       };
    // The two wires meet at A1 and form one group, so A2 driving low pulls bits 0 to 2 down: F8.
    QTest::newRow("a wired group of three") << "wire A0 A1\nwire A2 A1\n"
                                            << QStringList{
                                                   "configure 0 0x4 0 => 0",
                                                   "read 0 => 0 FFFFFFF8",
                                               };
    QTest::newRow("wired inputs share a low line") << "wire C0 C1\nset C1 low\n"
                                                   << QStringList{
                                                          "read 0 => 0 FFFCFFFF",
                                                      };
    // A0 drives high and A1 low on one wire. Each output reads its own drive, so bit 0 stays 1 and
    // bit 1 is 0, while the input A2 sees the wire, which is low: the last digit is binary 1001,
    // or 9.
    QTest::newRow("outputs in disagreement pull their wire low") << "wire A0 A1\nwire A1 A2\n"
                                                                 << QStringList{
                                                                        "configure 0 0x3 0x1 => 0",
                                                                        "read 0 => 0 FFFFFFF9",
                                                                    };
    QTest::newRow("unwired input is pulled up again") << "wire A0 B0\nunwire B0\n"
                                                      << QStringList{
                                                             "configure 0 0x1 0 => 0",
                                                             "read 0 => 0 FFFFFFFE",
                                                         };
    // An unplugged slot answers 1 when named by its index, but 3 through -3, where the search
    // finds no board.
    QTest::newRow("unplugged device")
        << "unplug 0\n"
        << QStringList{
               "devices => 00000000", "read 0 => 1 DEADBEEF", "configure 0 1 1 => 1",
               "write 0 1 => 1",      "info 0 4 => 1 0 0 |*", "read -3 => 3 DEADBEEF",
           };
    // Indexes 0 to 7 are slots, and beyond them only -3 has a meaning. Its neighbours -2 and -4
    // are tried so that a loose range check would show up, as result 2 differs from the 1 of an
    // empty slot.
    QTest::newRow("indexes out of range")
        << QString()
        << QStringList{
               "read 8 => 2 DEADBEEF",  "read -1 => 2 DEADBEEF",  "read -2 => 2 DEADBEEF",
               "read -4 => 2 DEADBEEF", "configure 100 1 1 => 2", "write 0x80000000 1 => 2",
               "info 9 4 => 2 0 0 |*",
           };
    // The length is the full 12 whatever the capacity. The reader shows two bytes past the
    // capacity, so the '*' after "USB-O" proves that nothing was written beyond the fifth byte,
    // not even a NUL. Capacity 12 holds the name without its NUL, and 13 is the first to fit both.
    QTest::newRow("name cut to a short capacity") << QString()
                                                  << QStringList{
                                                         "info 0 5 => 0 8004 12 USB-O*",
                                                         "info 0 12 => 0 8004 12 USB-Orbin-32*",
                                                         "info 0 13 => 0 8004 12 USB-Orbin-32|*",
                                                         "info 0 0 => 0 8004 12 *",
                                                         "info 0 - => 0 8004 12 ",
                                                     };
    // Each null pointer gives result 5. The closing read shows that the refused calls changed no
    // channel.
    QTest::newRow("null pointers") << QString()
                                   << QStringList{
                                          "read 0 - => 5 DEADBEEF", "configure 0 - 1 => 5",
                                          "configure 0 1 - => 5",   "write 0 - => 5",
                                          "read 0 => 0 FFFFFFFF",
                                      };
    // The injected code 7 comes back as the result and applies to the board itself, so a read
    // through -3 fails as well.
    QTest::newRow("reads fail every time") << "fail-reads 0 7\n"
                                           << QStringList{
                                                  "read 0 => 7 DEADBEEF",
                                                  "read -3 => 7 DEADBEEF",
                                                  // Only reads fail.
                                                  "configure 0 1 0 => 0",
                                                  "info 0 256 => 0 8004 12 USB-Orbin-32|*",
                                              };
    // The count includes the reads that succeed: two pass, and the third and later ones fail. The
    // code takes up all 32 bits and must come through unchanged.
    QTest::newRow("reads fail from the third on") << "fail-reads 0 0xFFFFFFFF from 3\n"
                                                  << QStringList{
                                                         "read 0 => 0 FFFFFFFF",
                                                         "read 0 => 0 FFFFFFFF",
                                                         "read 0 => FFFFFFFF DEADBEEF",
                                                         "read 0 => FFFFFFFF DEADBEEF",
                                                     };
}

void TestOzmiusbApi::behaviour()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, steps);
    SimSandbox sandbox;
    // This tests for null, not for empty: an empty scenario would still be written and handed to
    // the reader.
    if (!scenario.isNull())
        sandbox.setScenario(scenario);
    QStringList commands;
    QStringList expected;
    splitSteps(steps, commands, expected);
    const ReaderRun run = sandbox.runReader(commands);
    // A valid scenario must load without a word, so any complaint fails the row before the answers
    // are compared.
    QCOMPARE(run.err, QString());
    // The command is put on both sides so that a failure names its step. value(i) turns a missing
    // answer into an empty one instead of reading past the list, and trimming drops the space that
    // ends an info answer with no buffer.
    for (qsizetype i = 0; i < commands.size(); ++i)
        QCOMPARE(commands[i] + " => " + run.answers.value(i).trimmed(),
                 commands[i] + " => " + expected[i].trimmed());
    // Checked last, so that a wrong step is reported first; what remains to catch here is a
    // surplus of answers.
    QCOMPARE(run.answers.size(), commands.size());
}

void TestOzmiusbApi::malformedScenario_data()
{
    // Each problem starts with ":line:" and is looked up right behind the file name board.sim. The
    // texts need only be the beginning of the message.
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("problems");

    QTest::newRow("unknown command") << "set A1 low\n\nfrobnicate 3\n"
                                     << QStringList{":3: unknown command \"frobnicate\""};
    QTest::newRow("two bad lines") << "# a comment\nset A9 low\nwire A0 A0\nset A1 low  # fine\n"
                                   << QStringList{":2: channel \"A9\"",
                                                  ":3: wire: a channel cannot be wired to itself"};
    QTest::newRow("missing argument") << "fail-reads 0\n" << QStringList{":1: fail-reads: expected"};
    QTest::newRow("injected code 0") << "fail-reads 0 0\n" << QStringList{":1: fail-reads: code \"0\""};
    QTest::newRow("slot out of range") << "device 8 0x8004 Board\n" << QStringList{":1: device index \"8\""};
    QTest::newRow("level word") << "set B2 maybe\n" << QStringList{":1: set: level \"maybe\""};
    // The line is well formed, but no device line filled slot 1, so it fails on the state of the
    // board and not on its syntax.
    QTest::newRow("change of an empty slot") << "device 0 0x8004 A\nset 1:A0 low\n"
                                             << QStringList{":2: slot 1 is empty"};
    QTest::newRow("tool-only command") << "status\n" << QStringList{":1: status is a command of the tool"};
    QTest::newRow("binary junk") << QString::fromLatin1("\x01\x02\xff\n")
                                 << QStringList{":1: unknown command"};
}

void TestOzmiusbApi::malformedScenario()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, problems);
    SimSandbox sandbox;
    // Every line that is right on its own would change the board if it applied.
    sandbox.setScenario(scenario + "unplug 0\n");
    // Several calls in one process, so that a complaint repeated on every call would break the
    // counts below.
    const ReaderRun run = sandbox.runReader({"devices", "read 0", "info 0 256", "read 0"});
    // The answers are those of the untouched default board: slot 0 is still plugged in although
    // the scenario ends with "unplug 0", so one bad line voids the whole scenario.
    QCOMPARE(run.answers, (QStringList{"00000001", "0 FFFFFFFF", "0 8004 12 USB-Orbin-32|*", "0 FFFFFFFF"}));
    for (const QString &problem : problems) {
        QVERIFY2(occurrences(run.err, "board.sim" + problem) == 1, qPrintable(run.err));
    }
    QCOMPARE(occurrences(run.err, "simulating the default board instead"), 1);
    // One line for each problem and one for the fallback, and nothing else.
    QCOMPARE(run.err.count('\n'), problems.size() + 1);
}

void TestOzmiusbApi::unusableStateFile_data()
{
    // The kind selects how the test spoils the state path; the message must turn up in the errors
    // of the library, and of the tool where it is run.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("symbolic link") << "symlink"
                                   << "it is a symbolic link";
    QTest::newRow("wrong size") << "short"
                                << "wrong size";
    QTest::newRow("empty file") << "empty"
                                << "wrong size";
    QTest::newRow("foreign content") << "garbage"
                                     << "not a simulation state";
    QTest::newRow("open to others") << "mode"
                                    << "mode must be 0600";
    QTest::newRow("a folder") << "folder"
                              << "cannot open it";
    QTest::newRow("another user's file") << "owner"
                                         << "belongs to another user";
    QTest::newRow("missing folder") << "nofolder"
                                    << "cannot create";
}

void TestOzmiusbApi::unusableStateFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    SimSandbox sandbox;
    // A copy, so the change made for "nofolder" reaches only the reader started below and not the
    // sandbox's own runs.
    QProcessEnvironment environment = sandbox.environment();
    const QString path = sandbox.statePath();
    const QString elsewhere = sandbox.dirPath() + "/elsewhere";
    QByteArray original;
    // The link points to a name that does not exist, so a program that followed it would create
    // the file there, which the check on elsewhere would catch.
    if (kind == "symlink") {
        QVERIFY(QFile::link(elsewhere, path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind != "nofolder") {
        // "owner" starts as a valid state, so only its owner is wrong.
        // The size of a real state, found by letting the tool make one elsewhere.
        SimSandbox probe;
        QCOMPARE(probe.runTool({"status"}).exitCode, 0);
        const qint64 size = QFileInfo(probe.statePath()).size();
        QVERIFY(size > 0);
        // The garbage has exactly the size of a real state, so it gets past a size check and must
        // be refused for its content, while the short one is only 4 bytes off. For "mode" and
        // "owner" this value is replaced by the copied state.
        original = kind == "short"   ? QByteArray(int(size - 4), 'x')
                   : kind == "empty" ? QByteArray()
                                     : QByteArray(int(size), 'x');
        if (kind == "mode" || kind == "owner") {
            QFile::copy(probe.statePath(), path);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            original = file.readAll();
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        // Every kind but "mode" gets 0600, so that the permissions are not what the file is
        // refused for.
        QVERIFY(chmod(QFile::encodeName(path).constData(), kind == "mode" ? 0644 : 0600) == 0);
    }
    if (kind == "owner") {
        // Giving the file away needs root, and root can open it whoever owns it. The refusal
        // therefore has to come from a check of the owner, not from a failed open.
        if (geteuid() != 0)
            QSKIP("only the superuser can give a file away");
        QVERIFY(chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
    }
    ReaderRun run;
    {
        // The library never takes the file; the program still has a board of its own.
        QProcess reader;
        // The one kind with no file to spoil: the path itself leads through folders that do not
        // exist.
        if (kind == "nofolder")
            environment.insert("OZMIUSB_STATE", sandbox.dirPath() + "/no/such/folder/board.state");
        reader.setProcessEnvironment(environment);
        reader.start(QStringLiteral(OZMIUSB_READER), {});
        // The configure has to last until both reads: with 0x0F on the low eight outputs each
        // gives FFFFFF0F, so the private board keeps its state within the process and is also the
        // one that -3 finds.
        reader.write("configure 0 0xFF 0x0F\nread 0\nread -3\n");
        reader.closeWriteChannel();
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        run.answers = QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        run.err = QString::fromUtf8(reader.readAllStandardError());
    }
    QCOMPARE(run.answers, (QStringList{"0", "0 FFFFFF0F", "0 FFFFFF0F"}));
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY2(run.err.contains("simulates a board of its own"), qPrintable(run.err));
    // Three calls, yet a single line: the fallback is reported once for the process.
    QCOMPARE(run.err.count('\n'), 1);
    // What was there is left as it was, and nothing was made behind a link.
    QVERIFY(!QFileInfo::exists(elsewhere));
    // The original stays null for the kinds that wrote no file. The "empty" kind has a null one
    // too, though its file exists, so it is named separately.
    if (!original.isNull() || kind == "empty") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
    }
    // The tool refuses the same file.
    if (kind != "nofolder") {
        // The reader carries on with a private board and exits with 0, but the tool must fail.
        // "nofolder" is left out because runTool uses the sandbox's own environment, whose state
        // path is usable.
        const ToolRun tool = sandbox.runTool({"status"});
        QCOMPARE(tool.exitCode, 1);
        QVERIFY2(tool.err.contains(message), qPrintable(tool.err));
    }
}

void TestOzmiusbApi::existingStateWinsOverScenario()
{
    // Follows one state file through several processes, each of which ends before the next starts,
    // so whatever a later one sees was kept in the file.
    SimSandbox sandbox;
    sandbox.setScenario("set A0 low\n");
    // The first program seeds the board from the scenario: A0 low clears bit 0, FFFFFFFE.
    QCOMPARE(sandbox.runReader({"read 0"}).answers, QStringList{"0 FFFFFFFE"});
    // A second program with the same scenario joins quietly and sees the board as it is.
    QCOMPARE(sandbox.runTool({"set", "A1", "low"}).exitCode, 0);
    // The tool's change of A1 adds bit 1 to the cleared ones, giving FC. Had the scenario been
    // applied again, the answer would be FE.
    ReaderRun same = sandbox.runReader({"read 0"});
    QCOMPARE(same.answers, QStringList{"0 FFFFFFFC"});
    QCOMPARE(same.err, QString());
    // Another scenario does not apply to the running board, and the program is told so.
    sandbox.setScenario("set A7 low\n");
    ReaderRun other = sandbox.runReader({"read 0"});
    // Still FC: applying the new scenario would have given 7F, or cleared bit 7 on top of the
    // other two.
    QCOMPARE(other.answers, QStringList{"0 FFFFFFFC"});
    QVERIFY2(other.err.contains("ozmiusb-sim reset"), qPrintable(other.err));
    // ...until the board is seeded again.
    QCOMPARE(sandbox.runTool({"reset"}).exitCode, 0);
    // The reset seeds from the scenario in force now. Only A7, bit 7, is low, and the earlier lows
    // on A0 and A1 are gone.
    QCOMPARE(sandbox.runReader({"read 0"}).answers, QStringList{"0 FFFFFF7F"});
}

// Runs with a QCoreApplication, so the test needs no display. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestOzmiusbApi)
#include "tst_ozmiusb_api.moc"
