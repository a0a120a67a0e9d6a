// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio as a script runs it: the real program, bound to the simulated board's library,
// each test on a board of its own (a private state file), changed with ozmiusb-sim; and the
// same program bound to a library whose every call fails.

#include "SimSandbox.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// exitCode keeps -1 unless the program ended by itself, so a crash or a kill after the time limit
// cannot match an expected status, which here lies between 0 and 3.
struct DioRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Takes an environment rather than a sandbox because failingLibrary() runs the same program
// without a simulated board. Blocks until the program has ended, so both output strings are
// complete when it returns.
DioRun runDio(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QProcess dio;
    dio.setProcessEnvironment(environment);
    dio.start(QStringLiteral(ORBIN32_DIO), arguments);
    // A program still running after 30 s is killed, and the second wait lets QProcess collect its
    // end before status and output are read. A killed process does not count as a normal exit, so
    // the run reports -1.
    if (!dio.waitForFinished(30000)) {
        dio.kill();
        dio.waitForFinished();
    }
    DioRun run;
    run.exitCode = dio.exitStatus() == QProcess::NormalExit ? dio.exitCode() : -1;
    run.out = QString::fromUtf8(dio.readAllStandardOutput());
    run.err = QString::fromUtf8(dio.readAllStandardError());
    return run;
}

// Splits at spaces and knows no quoting. Runs of spaces count as one, and an empty line gives an
// empty list, which the "no command" row relies on. "device 3 0x1234 Another board" becomes five
// arguments, so the name reaches ozmiusb-sim in two pieces.
QStringList split(const QString &line)
{
    return line.split(' ', Qt::SkipEmptyParts);
}

// Runs ozmiusb-sim commands ("wire A0 B0") on the sandbox's board.
void simulate(const SimSandbox &sandbox, const QStringList &commands)
{
    // Each command is a process of its own and is waited for, so the changes reach the board in
    // list order. A failing QVERIFY2 marks the running test as failed but returns from this helper
    // only.
    for (const QString &command : commands) {
        const ToolRun run = sandbox.runTool(split(command));
        QVERIFY2(run.exitCode == 0, qPrintable(command + ": " + run.err));
    }
}

// The next line from a running monitor, or an empty string when none comes in time.
QString nextLine(QProcess &process)
{
    // Data may arrive in pieces, so the loop waits until a whole line is buffered. The 30 s apply
    // to each wait, not to the line as a whole.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(30000))
            return {};
    // readLine() keeps the newline, which canReadLine() has shown to be there; chopped(1) takes
    // off just that.
    return QString::fromUtf8(process.readLine()).chopped(1);
}

// Joins each bit of one port to the same bit of the other: ("D", "C") gives "wire D0 C0" up to
// "wire D7 C7". The first arg() fills both port letters, the second puts the bit number into both
// places marked %3. Rows add further commands to the list to spoil single wires.
QStringList straightCable(const QString &from, const QString &to)
{
    QStringList wires;
    for (int bit = 0; bit < 8; ++bit)
        wires << QStringLiteral("wire %1%3 %2%3").arg(from, to).arg(bit);
    return wires;
}

// What a text read prints when every line is high. The columns run from bit 0 on the left while
// the hex word has bit 0 on the right, and port A is the lowest byte: 0xffffff0f prints A as 1 1 1
// 1 0 0 0 0.
const QString kAllHigh = QStringLiteral("word 0xffffffff\n"
                                        "bit  0 1 2 3 4 5 6 7\n"
                                        "A    1 1 1 1 1 1 1 1\n"
                                        "B    1 1 1 1 1 1 1 1\n"
                                        "C    1 1 1 1 1 1 1 1\n"
                                        "D    1 1 1 1 1 1 1 1\n");
// Closes every text listing, also one without devices or with failing queries. The JSON form
// carries the index in "reserved_index" instead.
const QString kReservedNote =
    QStringLiteral("-3     the reserved index: the library chooses the device (the default of -d)\n");

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class has no data members, so no row depends on
// another having run.
class TestDioTool : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void monitorStopsAfterCount();
    void monitorJsonUntilInterrupted();
    void loopback_data();
    void loopback();
    void failingLibrary_data();
    void failingLibrary();
};

// Each row streams its values in the order of the columns, and the types must match: the lists are
// written as QStringList even when empty, while a plain literal becomes a QString.
void TestDioTool::commands_data()
{
    QTest::addColumn<QStringList>("board");  // ozmiusb-sim commands first
    QTest::addColumn<QStringList>("before"); // orbin32-dio command lines that must succeed
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // exact
    QTest::addColumn<QString>("err"); // exact, or a part of it after '~'

    QTest::newRow("read the default board")
        << QStringList{} << QStringList{} << "read" << 0 << kAllHigh << "";
    // The first number selects the outputs, the second gives their levels: all of port A is
    // driven, A0-A3 high and A4-A7 low, which makes the low byte 0x0f. The other ports stay inputs
    // and read high.
    QTest::newRow("read what configure drives")
        << QStringList{} << QStringList{"configure 0x000000ff 0x0000000f"} << "read" << 0
        << "word 0xffffff0f\n"
           "bit  0 1 2 3 4 5 6 7\n"
           "A    1 1 1 1 0 0 0 0\n"
           "B    1 1 1 1 1 1 1 1\n"
           "C    1 1 1 1 1 1 1 1\n"
           "D    1 1 1 1 1 1 1 1\n"
        << "";
    // C7 is bit 23, so pulling it low turns 0xffffffff into 0xff7fffff, and the driven 0xa5
    // replaces the low byte. The row also covers $ as a hex prefix and a device index given on
    // both command lines.
    QTest::newRow("read --json, device 0 by hand")
        << QStringList{"set C7 low"} << QStringList{"configure -d 0 $ff 0xa5"} << "read -d 0 --json" << 0
        << "{\"device\":0,\"word\":\"0xff7fffa5\",\"value\":4286578597,\"ports\":{\"A\":[1,0,1,0,0,1,0,1],"
           "\"B\":[1,1,1,1,1,1,1,1],\"C\":[1,1,1,1,1,1,1,0],\"D\":[1,1,1,1,1,1,1,1]}}\n"
        << "";
    // The written word has zeros in bits 8 to 31, yet C and D still read 1, and B0 is 0 only
    // because the board holds it low: 0xfe in byte B, 0xc3 in byte A.
    QTest::newRow("write reaches the outputs, inputs ignore it")
        << QStringList{"set B0 low"} << QStringList{"configure 0xff 0", "write 0x000000c3"} << "read --json"
        << 0
        << "{\"device\":-3,\"word\":\"0xfffffec3\",\"value\":4294966979,\"ports\":{\"A\":[1,1,0,0,0,0,1,1],"
           "\"B\":[0,1,1,1,1,1,1,1],\"C\":[1,1,1,1,1,1,1,1],\"D\":[1,1,1,1,1,1,1,1]}}\n"
        << "";
    // Naming B0 adds bit 8 to the base mask 0xff, giving 0x1ff. The levels start from the 0x0f
    // already driven: A0=low makes it 0x0e and A7=high makes it 0x8e.
    QTest::newRow("set over the base mask, keeping the other outputs' levels")
        << QStringList{} << QStringList{"configure 0xff 0x0f"} << "set --mask 0xff A0=low B0=low A7=high" << 0
        << "mask 0x000001ff word 0x0000008e\n"
        << "";
    // Checks the effect of set by a separate read. A1 becomes an input and reads high, A2 and A3
    // keep their driven 1, A0 is low: byte A is 0x0e. B0, now an output, makes byte B 0xfe.
    QTest::newRow("set reaches the board")
        << QStringList{} << QStringList{"configure 0xff 0x0f", "set --mask 0xff A0=low B0=low A1=input"}
        << "read --json" << 0
        << "{\"device\":-3,\"word\":\"0xfffffe0e\",\"value\":4294966798,\"ports\":{\"A\":[0,1,1,1,0,0,0,0],"
           "\"B\":[0,1,1,1,1,1,1,1],\"C\":[1,1,1,1,1,1,1,1],\"D\":[1,1,1,1,1,1,1,1]}}\n"
        << "";
    QTest::newRow("list the default board") << QStringList{} << QStringList{} << "list" << 0
                                            << "GetDevices 0x00000001\n"
                                               "index  product  USB-Orbin-32  name\n"
                                               "0      $8004    yes           USB-Orbin-32\n" +
                                                   kReservedNote
                                            << "";
    // Indexes 0 and 3 are present, so the mask is 1 + 8 = 9. A device with another product number
    // is still listed, marked "no".
    QTest::newRow("list another product")
        << QStringList{"device 3 0x1234 Another board"} << QStringList{} << "list" << 0
        << "GetDevices 0x00000009\n"
           "index  product  USB-Orbin-32  name\n"
           "0      $8004    yes           USB-Orbin-32\n"
           "3      $1234    no            Another board\n" +
               kReservedNote
        << "";
    // The product number decides "orbin32", not the name: "Bench" counts as one because its
    // product is 0x8004, which JSON prints in decimal as 32772.
    QTest::newRow("list --json")
        << QStringList{"device 1 0x8004 Bench"} << QStringList{} << "list --json" << 0
        << "{\"mask\":\"0x00000003\",\"devices\":["
           "{\"index\":0,\"product\":32772,\"name\":\"USB-Orbin-32\",\"orbin32\":true},"
           "{\"index\":1,\"product\":32772,\"name\":\"Bench\",\"orbin32\":true}],"
           "\"reserved_index\":-3}\n"
        << "";
    // Finding nothing is a valid answer and exits with 0; one sentence takes the place of the
    // table.
    QTest::newRow("list with every device unplugged")
        << QStringList{"unplug 0"} << QStringList{} << "list" << 0
        << "GetDevices 0x00000000\nno device at indexes 0-7\n" + kReservedNote << "";
    QTest::newRow("empty slot") << QStringList{} << QStringList{} << "read -d 5" << 1 << ""
                                << "orbin32-dio: DIO_ReadAll(device 5) failed with code 1 (0x00000001)\n";
    // The tool leaves the range check to the library: 9 is a well-formed index, so this is a
    // failed call with status 1, not a usage error with status 2.
    QTest::newRow("index beyond the slots")
        << QStringList{} << QStringList{} << "configure -d 9 0 0" << 1 << ""
        << "orbin32-dio: DIO_Configure(device 9) failed with code 2 (0x00000002)\n";
    QTest::newRow("reserved index without a board")
        << QStringList{"unplug 0"} << QStringList{} << "write 1" << 1 << ""
        << "orbin32-dio: DIO_WriteAll(device -3) failed with code 3 (0x00000003)\n";
    QTest::newRow("reserved index refused")
        << QStringList{"refuse-reserved"} << QStringList{} << "read" << 1 << ""
        << "orbin32-dio: DIO_ReadAll(device -3) failed with code 4 (0x00000004)\n";
    // set reads the present levels before it changes anything, so an injected read failure (0x20,
    // printed as 32) ends it with the name of the read call and nothing on standard output.
    QTest::newRow("injected read failure")
        << QStringList{"fail-reads 0 0x20"} << QStringList{} << "set -d 0 --mask 0 A0=high" << 1 << ""
        << "orbin32-dio: DIO_ReadAll(device 0) failed with code 32 (0x00000020)\n";
    // Command line mistakes exit with 2 and keep standard output empty. Without a known command
    // the general usage line is shown; the next row gets the usage of the command it named.
    QTest::newRow("unknown command")
        << QStringList{} << QStringList{} << "frobnicate" << 2 << ""
        << "orbin32-dio: unknown command 'frobnicate'\n"
           "Usage: orbin32-dio COMMAND [-d INDEX] [OPTIONS] [ARGUMENTS]  (list, read, "
           "configure, write, set, monitor, loopback-test)\n"
           "Try 'orbin32-dio --help' for more.\n";
    QTest::newRow("wrong device index") << QStringList{} << QStringList{} << "read -d first" << 2 << ""
                                        << "orbin32-dio: 'first' is not a device index\n"
                                           "Usage: orbin32-dio read [-d INDEX] [--json]\n"
                                           "Try 'orbin32-dio --help' for more.\n";
    QTest::newRow("set without a mask")
        << QStringList{} << QStringList{} << "set A0=high" << 2 << ""
        << "~Usage: orbin32-dio set [-d INDEX] --mask MASK CH=high|low|input...\n";
    // The empty string splits into no arguments at all, not into one empty argument.
    QTest::newRow("no command") << QStringList{} << QStringList{} << "" << 2 << ""
                                << "~orbin32-dio: no command given\nUsage: orbin32-dio COMMAND";
    QTest::newRow("version") << QStringList{} << QStringList{} << "--version" << 0
                             << "orbin32-dio " ORBIN_VERSION "\n"
                             << "";
}

// The board is prepared first, then each "before" line runs as its own process, so whatever the
// tested command finds has outlived the program that set it. Those lines must also leave standard
// error empty.
void TestDioTool::commands()
{
    QFETCH(QStringList, board);
    QFETCH(QStringList, before);
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    SimSandbox sandbox;
    simulate(sandbox, board);
    for (const QString &line : before) {
        const DioRun run = runDio(sandbox.environment(), split(line));
        QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), qPrintable(line + ": " + run.err));
    }
    // The texts are compared before the exit code, so a failing row shows what the program said
    // and not just a differing number.
    const DioRun run = runDio(sandbox.environment(), split(command));
    QCOMPARE(run.out, out);
    // A leading '~' is cut off and the rest only has to occur somewhere in standard error; without
    // it the whole text must match.
    if (err.startsWith('~'))
        QVERIFY2(run.err.contains(err.mid(1)), qPrintable(run.err));
    else
        QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

// A change made with ozmiusb-sim while the monitor runs comes out as one line with the time,
// the word and the channel; the monitor goes on until it has seen --count changes.
void TestDioTool::monitorStopsAfterCount()
{
    SimSandbox sandbox;
    QProcess monitor;
    monitor.setProcessEnvironment(sandbox.environment());
    monitor.start(QStringLiteral(ORBIN32_DIO), {"monitor", "--interval", "20", "--count", "2"});
    const QString time = QStringLiteral(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4})");
    // The start line must be seen before the board is changed. A change made earlier could already
    // be part of the first reading and would then never be reported as a change.
    QVERIFY(QRegularExpression("^" + time + " 0xffffffff start$").match(nextLine(monitor)).hasMatch());

    simulate(sandbox, {"set A3 low"});
    const QString change = nextLine(monitor);
    // A3 is bit 3, so the word drops by 8 to 0xfffffff7.
    QVERIFY2(QRegularExpression("^" + time + " 0xfffffff7 A3=0$").match(change).hasMatch(),
             qPrintable(change));
    QVERIFY(!monitor.waitForFinished(300)); // one change of two: still watching

    simulate(sandbox, {"set A3 high"});
    QVERIFY(monitor.waitForFinished(30000));
    QCOMPARE(monitor.exitCode(), 0);
    // The second change ends the program, so its line is read after the exit.
    // readAllStandardOutput() keeps the newline, hence the \n in the pattern, and any further
    // change line would break the match.
    const QString rest = QString::fromUtf8(monitor.readAllStandardOutput());
    QVERIFY2(QRegularExpression("^" + time + " 0xffffffff A3=1\n$").match(rest).hasMatch(), qPrintable(rest));
    QCOMPARE(monitor.readAllStandardError(), QByteArray());
}

// Without --count only the signal ends this run. The first object carries "start":true and an
// empty "changed"; later ones leave "start" out and hold just the channels that differ. C1 is bit
// 17, so the word becomes 0xfffdffff.
void TestDioTool::monitorJsonUntilInterrupted()
{
    SimSandbox sandbox;
    QProcess monitor;
    monitor.setProcessEnvironment(sandbox.environment());
    monitor.start(QStringLiteral(ORBIN32_DIO), {"monitor", "-d", "0", "--json", "--interval=10"});
    const QString time = QStringLiteral(R"("time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4}")");
    const QString start = nextLine(monitor);
    QVERIFY2(QRegularExpression("^\\{" + time + R"(,"word":"0xffffffff","start":true,"changed":\{\}\}$)")
                 .match(start)
                 .hasMatch(),
             qPrintable(start));
    simulate(sandbox, {"set C1 low"});
    const QString change = nextLine(monitor);
    QVERIFY2(QRegularExpression("^\\{" + time + R"(,"word":"0xfffdffff","changed":\{"C1":0\}\}$)")
                 .match(change)
                 .hasMatch(),
             qPrintable(change));
    // terminate() sends SIGTERM on Unix. An unhandled signal would give CrashExit, so NormalExit
    // with code 0 shows that the monitor caught it and ended by itself.
    monitor.terminate();
    QVERIFY(monitor.waitForFinished(30000));
    QCOMPARE(monitor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(monitor.exitCode(), 0);
}

// The first port named drives and the second is read. Rows with a fault take the all-good report
// and change the one line concerned; they work on a copy because replace() edits the string in
// place.
void TestDioTool::loopback_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QString>("ports");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("after"); // the word read afterwards: nothing driven any more
    const QString good = QStringLiteral("A0 -> B0  good\nA1 -> B1  good\nA2 -> B2  good\nA3 -> B3  good\n"
                                        "A4 -> B4  good\nA5 -> B5  good\nA6 -> B6  good\nA7 -> B7  good\n");
    QTest::newRow("wired cable") << straightCable("A", "B") << "A B" << 0 << good + "8 of 8 pairs good\n"
                                 << "0xffffffff";
    // Lower case port letters are accepted, while the report prints them in upper case.
    QTest::newRow("port D to port C")
        << straightCable("D", "C") << "d c" << 0
        << "D0 -> C0  good\nD1 -> C1  good\nD2 -> C2  good\nD3 -> C3  good\n"
           "D4 -> C4  good\nD5 -> C5  good\nD6 -> C6  good\nD7 -> C7  good\n8 of 8 pairs good\n"
        << "0xffffffff";
    QTest::newRow("open wire") << straightCable("A", "B") + QStringList{"unwire B1"} << "A B" << 3
                               << QString(good).replace(
                                      "A1 -> B1  good",
                                      "A1 -> B1  stuck high (an open wire reads the pull-up)") +
                                      "7 of 8 pairs good\n"
                               << "0xffffffff";
    // B2 is bit 10. The board itself holds it low, so it still reads 0 after the test: 0xfffffbff.
    QTest::newRow("input held low") << straightCable("A", "B") + QStringList{"unwire B2", "set B2 low"}
                                    << "A B" << 3
                                    << QString(good).replace("A2 -> B2  good", "A2 -> B2  stuck low") +
                                           "7 of 8 pairs good\n"
                                    << "0xfffffbff";
    // A5 now feeds both B5 and B3. The pair A5 -> B5 stays good, and only A3 -> B3 fails, with the
    // report naming the output that B3 really follows.
    QTest::newRow("wire on the wrong output")
        << straightCable("A", "B") + QStringList{"unwire B3", "wire A5 B3"} << "A B" << 3
        << QString(good).replace("A3 -> B3  good", "A3 -> B3  joined to another channel: follows A5") +
               "7 of 8 pairs good\n"
        << "0xffffffff";
    // The replacement runs before the summary is appended, so the word "good" in "0 of 8 pairs
    // good" is left alone.
    QTest::newRow("no cable") << QStringList{} << "A B" << 3
                              << QString(good).replace("good",
                                                       "stuck high (an open wire reads the pull-up)") +
                                     "0 of 8 pairs good\n"
                              << "0xffffffff";
}

// Each verdict, and afterwards every channel an input again.
void TestDioTool::loopback()
{
    // A bad cable is a result, not an error: the report goes to standard output, standard error
    // stays empty, and status 3 keeps it apart from failed calls (1) and wrong usage (2).
    QFETCH(QStringList, board);
    QFETCH(QString, ports);
    QFETCH(int, exitCode);
    QFETCH(QString, report);
    QFETCH(QString, after);
    SimSandbox sandbox;
    simulate(sandbox, board);
    const DioRun run = runDio(sandbox.environment(), QStringList{"loopback-test"} + split(ports));
    QCOMPARE(run.out, report);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, exitCode);

    const DioRun read = runDio(sandbox.environment(), {"read"});
    // Only the first line is compared, since the table of ports follows it.
    QVERIFY2(read.out.startsWith("word " + after + "\n"), qPrintable(read.out));
}

// Each call fails with a code of its own, 11 for QueryDeviceInfo, 12 for DIO_Configure, 13 for
// DIO_WriteAll and 0xffffffff for DIO_ReadAll, so a row also shows which call the command reached
// first.
void TestDioTool::failingLibrary_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Mask 5 has bits 0 and 2 set. The listing goes on after the first failed query, and each
    // failure appears both in the table and on standard error.
    QTest::newRow("list") << "list"
                          << "GetDevices 0x00000005\n"
                             "index  product  USB-Orbin-32  name\n"
                             "0      (QueryDeviceInfo(device 0) failed with code 11 (0x0000000b))\n"
                             "2      (QueryDeviceInfo(device 2) failed with code 11 (0x0000000b))\n" +
                                 kReservedNote
                          << "orbin32-dio: QueryDeviceInfo(device 0) failed with code 11 (0x0000000b)\n"
                             "orbin32-dio: QueryDeviceInfo(device 2) failed with code 11 (0x0000000b)\n";
    // The highest bit of the code is set here, which shows that codes are printed unsigned:
    // 4294967295 and not -1.
    QTest::newRow("read") << "read"
                          << ""
                          << "orbin32-dio: DIO_ReadAll(device -3) failed with code 4294967295 (0xffffffff)\n";
    QTest::newRow("configure") << "configure -d 2 0xff 0"
                               << ""
                               << "orbin32-dio: DIO_Configure(device 2) failed with code 12 (0x0000000c)\n";
    QTest::newRow("write") << "write 0"
                           << ""
                           << "orbin32-dio: DIO_WriteAll(device -3) failed with code 13 (0x0000000d)\n";
    QTest::newRow("set") << "set -d 0 --mask 0 A0=high"
                         << ""
                         << "orbin32-dio: DIO_ReadAll(device 0) failed with code 4294967295 (0xffffffff)\n";
    QTest::newRow("monitor")
        << "monitor --count 1"
        << ""
        << "orbin32-dio: DIO_ReadAll(device -3) failed with code 4294967295 (0xffffffff)\n";
    // The test configures the channels before it reads any, so DIO_Configure is the call named,
    // and the exact match allows no second error line.
    QTest::newRow("loopback-test")
        << "loopback-test A B"
        << ""
        << "orbin32-dio: DIO_Configure(device -3) failed with code 12 (0x0000000c)\n";
}

void TestDioTool::failingLibrary()
{
    QFETCH(QString, command);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Starts from the system environment so that everything else the program needs stays in place.
    // Replacing LD_LIBRARY_PATH makes the dynamic loader look for the library in the failing one's
    // directory.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_LIBRARY_PATH", QStringLiteral(OZMIUSB_FAILING_DIR));
    const DioRun run = runDio(environment, split(command));
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, 1);
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDioTool)
#include "tst_dio_tool.moc"
