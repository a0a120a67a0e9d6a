// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The ozmiusb-sim tool against programs that use the library at the same time: every change
// is seen by the next call of a reader running in another process.

#include "SimSandbox.h"

#include <QTest>

// Drives the tool, alone or beside one or two reader processes that stay running, and compares the
// text that comes back. Each case builds its own SimSandbox, so no case depends on another; within
// a case the steps build on each other, and the first failed check ends it. Changes go in through
// runTool or a reader's configure and write, and are observed through reader answers or the tool's
// status text. A read answers with a hexadecimal result code, 0 for success, and then a 32-bit
// word whose lowest bit is channel 0 (A0) and highest is channel 31 (D7).
class TestOzmiusbSim : public QObject
{
    Q_OBJECT

private slots:
    void changesSeenByRunningReader();
    void replugNeedsConfiguringAgain();
    void injectedReadFailures();
    void twoProgramsShareOneBoard();
    void statusShowsWordsAndPorts();
    void longestNameWhole();
    void resetSeedsFromScenario();
    void helpDocumentsEveryCommand();
    // Qt Test pairs this with badArguments by name and runs the case once per row, so the two must
    // be renamed together.
    void badArguments_data();
    void badArguments();
};

// One reader stays open through every step, so any state it kept from an earlier call would show
// as a stale answer.
void TestOzmiusbSim::changesSeenByRunningReader()
{
    // Declared before the reader, so it is destroyed after it.
    SimSandbox sandbox;
    auto reader = sandbox.startReader();
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");

    // A3 is channel 3: clearing bit 3 turns FFFFFFFF into FFFFFFF7. The command that undoes it
    // names the same channel by its number.
    QCOMPARE(sandbox.runTool({"set", "A3", "low"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFF7");
    QCOMPARE(sandbox.runTool({"set", "3", "high"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");

    // Mask 0x1 makes A0 the only output, and the value 0x0 drives it low. C0 is channel 16 and
    // still an input, so once wired it follows A0: bits 0 and 16 clear, giving FFFEFFFE.
    QCOMPARE(SimSandbox::ask(*reader, "configure 0 0x1 0x0"), "0");
    QCOMPARE(sandbox.runTool({"wire", "A0", "C0"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFEFFFE");
    QCOMPARE(SimSandbox::ask(*reader, "write 0 0x1"), "0");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
    // A0 goes low again before the wire is removed; with A0 high, both channels would read 1 with
    // or without the wire. Afterwards only bit 0 is clear, because C0 falls back to its high
    // outside level.
    QCOMPARE(SimSandbox::ask(*reader, "write 0 0x0"), "0");
    QCOMPARE(sandbox.runTool({"unwire", "0:C0"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFE");

    // Index 0 and index -3 fail with different codes, 1 and 3, when nothing is plugged in, and the
    // word shown with a failure is DEADBEEF instead of levels.
    QCOMPARE(sandbox.runTool({"unplug", "0"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "devices"), "00000000");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "1 DEADBEEF");
    QCOMPARE(SimSandbox::ask(*reader, "read -3"), "3 DEADBEEF");
    QCOMPARE(sandbox.runTool({"plug", "0"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "devices"), "00000001");
    QCOMPARE(SimSandbox::ask(*reader, "read -3"), "0 FFFFFFFF");

    // Code 4 keeps a refused -3 distinct from the 3 answered when no device was plugged in.
    QCOMPARE(sandbox.runTool({"refuse-reserved"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read -3"), "4 DEADBEEF");
    QCOMPARE(sandbox.runTool({"accept-reserved"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read -3"), "0 FFFFFFFF");

    // The name arrives as two arguments and is joined with one space, which makes the 11
    // characters that the answer counts.
    QCOMPARE(sandbox.runTool({"device", "1", "0x8004", "Spare", "board"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "info 1 256"), "0 8004 11 Spare board|*");
}

void TestOzmiusbSim::replugNeedsConfiguringAgain()
{
    SimSandbox sandbox;
    auto reader = sandbox.startReader();
    // Mask 0xFFFF makes ports A and B outputs. They read back the value 00F0, while the input
    // ports C and D stay high: FFFF00F0.
    QCOMPARE(SimSandbox::ask(*reader, "configure 0 0xFFFF 0x00F0"), "0");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFF00F0");
    QCOMPARE(sandbox.runTool({"unplug", "0"}).exitCode, 0);
    QCOMPARE(sandbox.runTool({"plug", "0"}).exitCode, 0);
    // Powered up: every channel an input, so writes alone change nothing until the program
    // configures the device again.
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
    QCOMPARE(SimSandbox::ask(*reader, "write 0 0"), "0");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
    // The reader cannot tell a high input from a high output, so the directions are checked in the
    // status text.
    const ToolRun status = sandbox.runTool({"status"});
    QVERIFY2(status.out.contains("directions $00000000  latch $00000000"), qPrintable(status.out));
    QCOMPARE(SimSandbox::ask(*reader, "configure 0 0xFFFF 0x00F0"), "0");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFF00F0");
}

void TestOzmiusbSim::injectedReadFailures()
{
    SimSandbox sandbox;
    auto reader = sandbox.startReader();
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
    // 4294967295 is the largest 32-bit code and reads back as FFFFFFFF. Two reads in a row show
    // that the failure lasts until ok clears it.
    QCOMPARE(sandbox.runTool({"fail-reads", "0", "4294967295"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "FFFFFFFF DEADBEEF");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "FFFFFFFF DEADBEEF");
    QCOMPARE(sandbox.runTool({"ok", "0"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
    // Counted from the command on, not from the program's first read.
    QCOMPARE(sandbox.runTool({"fail-reads", "0", "$20", "from", "2"}).exitCode, 0);
    // Earlier reads do not count: read 1 after the command succeeds and read 2 fails. The code $20
    // is hexadecimal, so the reader prints 20 where status says 32.
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "20 DEADBEEF");
    QVERIFY(sandbox.runTool({"status"})
                .out.contains("fail with code 32 (hex $00000020) from read 2 on; 2 reads"));
}

void TestOzmiusbSim::twoProgramsShareOneBoard()
{
    SimSandbox sandbox;
    // Started together, so both may race to create the state file: they must end on one board.
    auto first = sandbox.startReader();
    auto second = sandbox.startReader();
    // Both requests are sent before either answer is awaited. Using ask here would finish the
    // first program's read before the second one was sent.
    first->write("read 0\n");
    second->write("read 0\n");
    QCOMPARE(SimSandbox::answer(*first), "0 FFFFFFFF");
    QCOMPARE(SimSandbox::answer(*second), "0 FFFFFFFF");
    QCOMPARE(SimSandbox::ask(*first, "devices"), "00000001");
    QCOMPARE(SimSandbox::ask(*second, "devices"), "00000001");
    QCOMPARE(SimSandbox::ask(*first, "configure 0 0xFF 0x5A"), "0");
    QCOMPARE(SimSandbox::ask(*second, "read 0"), "0 FFFFFF5A");
    // This program never configured the device, yet its write reaches the outputs, because
    // directions belong to the shared board and not to the program that set them. The low byte
    // goes from 5A to 3C for both.
    QCOMPARE(SimSandbox::ask(*second, "write 0 0x3C"), "0");
    QCOMPARE(SimSandbox::ask(*first, "read -3"), "0 FFFFFF3C");
    // D0 is channel 24, the lowest bit of the top byte, so FF becomes FE there and the outputs in
    // the low byte keep 3C.
    QCOMPARE(sandbox.runTool({"set", "D0", "low"}).exitCode, 0);
    QCOMPARE(SimSandbox::ask(*first, "read 0"), "0 FEFFFF3C");
    QCOMPARE(SimSandbox::ask(*second, "read 0"), "0 FEFFFF3C");
    QCOMPARE(first->readAllStandardError(), QByteArray());
    QCOMPARE(second->readAllStandardError(), QByteArray());
}

void TestOzmiusbSim::statusShowsWordsAndPorts()
{
    SimSandbox sandbox;
    // Set before the first program starts, since the board is seeded from it. D7 is channel 31,
    // hence outside $7FFFFFFF; with port A driving 5A, the levels become $7FFFFF5A.
    sandbox.setScenario(
        "device 0 0x8004 USB-Orbin-32\ndevice 2 0x1234 Other\nunplug 2\nwire B0 B1\nwire C2 C3\n"
        "set D7 low\n");
    auto reader = sandbox.startReader();
    QCOMPARE(SimSandbox::ask(*reader, "configure 0 0x000000FF 0x0000005A"), "0");
    const ToolRun status = sandbox.runTool({"status"});
    QCOMPARE(status.exitCode, 0);
    QCOMPARE(status.err, QString());
    // Whole lines are compared, so column spacing matters, but their order and any other lines do
    // not. In the port rows bit 7 comes first, as port D shows with its leading 0 for D7. Outputs
    // appear as L or H, inputs as 0 or 1.
    const QStringList expected{
        "Index -3: selects slot 0",
        "Slot 0: \"USB-Orbin-32\", product $8004, plugged in",
        "  directions $000000FF  latch $0000005A  outside $7FFFFFFF  levels $7FFFFF5A",
        "  port A  $FF  $5A    $FF      $5A     L H L H H L H L",
        "  port B  $00  $00    $FF      $FF     1 1 1 1 1 1 1 1",
        "  port D  $00  $00    $7F      $7F     0 1 1 1 1 1 1 1",
        "  wires: B0-B1, C2-C3",
        "Slot 1: empty",
        "Slot 2: \"Other\", product $1234, unplugged",
        "Slot 7: empty",
    };
    const QStringList lines = status.out.split('\n');
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable("missing: " + line + "\n" + status.out));
}

void TestOzmiusbSim::longestNameWhole()
{
    SimSandbox sandbox;
    // 250 characters plus the 5 of "-last" make 255, the longest name accepted; the distinct
    // ending would reveal a name cut short.
    const QString name = QString(250, 'n') + "-last";
    QCOMPARE(sandbox.runTool({"device", "0", "0x8004", name}).exitCode, 0);
    QVERIFY(sandbox.runTool({"status"}).out.contains("Slot 0: \"" + name + "\", product $8004"));
    // With size 256 there is one place left after the name, and the answer shows it as "|". With
    // 255 the name fills the size, so the "|" is gone, while the "*" follows in both.
    QCOMPARE(sandbox.runReader({"info 0 256"}).answers, QStringList{"0 8004 255 " + name + "|*"});
    QCOMPARE(sandbox.runReader({"info 0 255"}).answers, QStringList{"0 8004 255 " + name + "*"});
}

void TestOzmiusbSim::resetSeedsFromScenario()
{
    SimSandbox sandbox;
    auto reader = sandbox.startReader();
    // Leaves a mark on the old board: had slot 0 survived the reset, it would still be listed and
    // its low four channels would read 0.
    QCOMPARE(SimSandbox::ask(*reader, "configure 0 0xF 0"), "0");
    sandbox.setScenario("device 4 0x8004 Fresh\nset 4:B7 low\n");
    const ToolRun reset = sandbox.runTool({"reset"});
    QCOMPARE(reset.exitCode, 0);
    // Bit 4 alone is set, so the scenario replaces the default board and adds nothing to it. Index
    // -3 then reaches slot 4, whose B7 is channel 15: FFFF7FFF.
    QCOMPARE(SimSandbox::ask(*reader, "devices"), "00000010");
    QCOMPARE(SimSandbox::ask(*reader, "read -3"), "0 FFFF7FFF");
    // A scenario with errors resets to the default board, says why, and exits with 3.
    sandbox.setScenario("set B7 sideways\n");
    const ToolRun broken = sandbox.runTool({"reset"});
    QCOMPARE(broken.exitCode, 3);
    QVERIFY2(broken.out.contains("reset to the default board"), qPrintable(broken.out));
    QVERIFY2(broken.err.contains("board.sim:1: set: level \"sideways\""), qPrintable(broken.err));
    QCOMPARE(SimSandbox::ask(*reader, "devices"), "00000001");
    QCOMPARE(SimSandbox::ask(*reader, "read 0"), "0 FFFFFFFF");
}

void TestOzmiusbSim::helpDocumentsEveryCommand()
{
    SimSandbox sandbox;
    const ToolRun help = sandbox.runTool({"--help"});
    QCOMPARE(help.exitCode, 0);
    // Written out by hand, so a new command is covered only once it is added here.
    const QStringList commands{"status",
                               "set CH high|low",
                               "wire A B",
                               "unwire A",
                               "unplug IDX",
                               "plug IDX",
                               "fail-reads IDX CODE [from N]",
                               "ok IDX",
                               "reset",
                               "device IDX PRODUCT NAME",
                               "refuse-reserved",
                               "accept-reserved"};
    for (const QString &command : commands) {
        // The line break, two-space indent and trailing space tie the match to an entry of the
        // command list, so a mention inside a sentence does not count.
        QVERIFY2(help.out.contains("\n  " + command + " "), qPrintable(command));
        // Every command has a worked example, except the two switches of -3 that take nothing.
        if (!command.endsWith("-reserved"))
            QVERIFY2(help.out.contains("ozmiusb-sim " + command.section(' ', 0, 0)), qPrintable(command));
    }
    QVERIFY(help.out.contains("OZMIUSB_STATE"));
    QVERIFY(help.out.contains("OZMIUSB_SIM"));
    // --help makes no state file.
    QVERIFY(!QFileInfo::exists(sandbox.statePath()));
}

void TestOzmiusbSim::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A fragment that the error must contain, not the full text, so some rows quote only the
    // rejected argument.
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command \"frobnicate\"";
    QTest::newRow("unknown option") << QStringList{"--bogus", "status"} << "unknown option \"--bogus\"";
    QTest::newRow("state without file") << QStringList{"--state"} << "--state needs a file name";
    QTest::newRow("status with extra") << QStringList{"status", "now"} << "status: expected \"status\"";
    QTest::newRow("set without level") << QStringList{"set", "A0"} << "set: expected \"set CH high|low\"";
    QTest::newRow("set port bit 8") << QStringList{"set", "A8", "low"}
                                    << "channel \"A8\" is not 0-31 or A0-D7";
    QTest::newRow("set channel 32") << QStringList{"set", "32", "low"} << "channel \"32\"";
    QTest::newRow("set port E") << QStringList{"set", "E1", "low"} << "channel \"E1\"";
    QTest::newRow("set slot 8") << QStringList{"set", "8:A1", "low"} << "channel \"8:A1\"";
    QTest::newRow("set level") << QStringList{"set", "A0", "up"} << "set: level \"up\" is not high or low";
    // A0 and 0 are two spellings of channel 0, so the comparison has to be made after parsing.
    QTest::newRow("wire to itself") << QStringList{"wire", "A0", "0"} << "cannot be wired to itself";
    QTest::newRow("wire across devices")
        << QStringList{"wire", "0:A0", "1:A0"} << "joins two channels of one device";
    // B3 is 8 + 3 = channel 11; the message gives both forms and the slot that was assumed.
    QTest::newRow("unwire a free channel") << QStringList{"unwire", "B3"} << "0:B3 (channel 11) is not wired";
    QTest::newRow("unplug slot 8") << QStringList{"unplug", "8"} << "device index \"8\" is not a slot 0-7";
    // Index -3 works for a reader's calls but names no slot that the tool can unplug.
    QTest::newRow("unplug -3") << QStringList{"unplug", "-3"} << "device index \"-3\" is not a slot 0-7";
    QTest::newRow("unplug an empty slot") << QStringList{"unplug", "3"} << "slot 3 is empty";
    QTest::newRow("plug a plugged device") << QStringList{"plug", "0"} << "slot 0 is plugged in already";
    QTest::newRow("fail with 0") << QStringList{"fail-reads", "0", "0"} << "code \"0\" is not a non-zero";
    QTest::newRow("fail with a word") << QStringList{"fail-reads", "0", "often"} << "code \"often\"";
    // This is 2^32, one more than the largest code, which injectedReadFailures shows being
    // accepted.
    QTest::newRow("fail beyond 32 bits")
        << QStringList{"fail-reads", "0", "0x100000000"} << "code \"0x100000000\"";
    QTest::newRow("fail from 0") << QStringList{"fail-reads", "0", "7", "from", "0"} << "expected \"from N\"";
    QTest::newRow("fail after") << QStringList{"fail-reads", "0", "7", "after", "3"} << "expected \"from N\"";
    QTest::newRow("ok an empty slot") << QStringList{"ok", "5"} << "slot 5 is empty";
    QTest::newRow("device product") << QStringList{"device", "1", "board", "Name"} << "product \"board\"";
    QTest::newRow("device name missing")
        << QStringList{"device", "1", "0x8004"} << "expected \"device IDX PRODUCT NAME\"";
    // One character over the limit of 255 that longestNameWhole uses in full.
    QTest::newRow("device name too long")
        << QStringList{"device", "1", "1", QString(256, 'n')} << "longer than 255 characters";
    // The escape character comes back as "?", so a quoted argument cannot send control sequences
    // to the terminal.
    QTest::newRow("control character") << QStringList{"set", "A0\x1b[2J", "low"} << "channel \"A0?[2J\"";
}

void TestOzmiusbSim::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    SimSandbox sandbox;
    const ToolRun run = sandbox.runTool(arguments);
    // Refused arguments exit with 2, distinct from the 3 that reset gives for a scenario with
    // errors.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.startsWith("ozmiusb-sim: ") && run.err.contains(message), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    // A refused command leaves the board as it was.
    const ToolRun status = sandbox.runTool({"status"});
    // These values are the default board. If a refused set had lowered A0 first, outside would
    // read $FFFFFFFE.
    if (status.exitCode == 0)
        QVERIFY(status.out.contains("Slot 0: \"USB-Orbin-32\", product $8004, plugged in\n"
                                    "  directions $00000000  latch $00000000  outside $FFFFFFFF"));
}

// No GUI application is needed, as the cases only start processes and compare text. The moc output
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestOzmiusbSim)
#include "tst_ozmiusb_sim.moc"
