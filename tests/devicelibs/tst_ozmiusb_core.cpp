// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The simulation's own pieces called directly: the words of its commands, the wires between
// channels, scenarios, and the state file shared between processes.

#include "Board.h"
#include "Scenario.h"
#include "SimCommand.h"
#include "StateFile.h"

#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

using namespace ozmiusb;

namespace {

// Value-initialises the state before filling it, and returns it by value, so a test that alters
// its board leaves nothing behind for the next row.
SimState defaultBoard()
{
    SimState state{};
    setDefaultBoard(state);
    return state;
}

} // namespace

// Qt Test runs the slots in the order declared here. A slot with a _data twin runs once per row of
// that twin's table, with QFETCH picking up the columns by name; the last two slots have no table
// and fork processes of their own.
class TestOzmiusbCore : public QObject
{
    Q_OBJECT

private slots:
    void channels_data();
    void channels();
    void numbers_data();
    void numbers();
    void wires_data();
    void wires();
    void scenarioLines_data();
    void scenarioLines();
    void stateFileSharedAcrossProcesses();
    void lockSurvivesDeadHolder();
};

// A port letter counts as eight channels, so the expected bit is port index times 8 plus the
// digit. For refused texts the bit column is a filler that is not compared.
void TestOzmiusbCore::channels_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slot"); // -1: not a channel
    QTest::addColumn<int>("bit");

    QTest::newRow("number") << "0" << 0 << 0;
    QTest::newRow("last number") << "31" << 0 << 31;
    QTest::newRow("port A first") << "A0" << 0 << 0;
    QTest::newRow("port B first") << "B0" << 0 << 8;
    QTest::newRow("port D last") << "d7" << 0 << 31;
    // Slot 3 stands before the colon; port C has index 2, so the bit is 2 * 8 + 2 = 18.
    QTest::newRow("slot and port") << "3:C2" << 3 << 18;
    QTest::newRow("slot and number") << "7:9" << 7 << 9;
    QTest::newRow("32") << "32" << -1 << 0;
    QTest::newRow("bit 8") << "A8" << -1 << 0;
    QTest::newRow("port E") << "E0" << -1 << 0;
    QTest::newRow("slot 8") << "8:A0" << -1 << 0;
    QTest::newRow("hex slot") << "0x1:A0" << -1 << 0;
    QTest::newRow("hex channel") << "0x1" << -1 << 0;
    QTest::newRow("negative") << "-1" << -1 << 0;
    QTest::newRow("empty") << "" << -1 << 0;
    QTest::newRow("slot only") << "1:" << -1 << 0;
    // Its value would be the valid channel 7, so it is refused for its length.
    QTest::newRow("three digits") << "007" << -1 << 0;
}

void TestOzmiusbCore::channels()
{
    QFETCH(QString, text);
    QFETCH(int, slot);
    QFETCH(int, bit);
    // The string_view passed below points into this array, so it has to be a named local that
    // outlives the call.
    const QByteArray bytes = text.toLatin1();
    Channel channel;
    const bool parsed = parseChannel(std::string_view(bytes.constData(), size_t(bytes.size())), channel);
    QCOMPARE(parsed, slot >= 0);
    if (parsed) {
        QCOMPARE(int(channel.slot), slot);
        QCOMPARE(int(channel.bit), bit);
    }
}

void TestOzmiusbCore::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint>("value");

    QTest::newRow("decimal") << "32772" << true << 32772u;
    QTest::newRow("0x") << "0x8004" << true << 0x8004u;
    QTest::newRow("dollar") << "$FfFfFfFf" << true << 0xFFFFFFFFu;
    QTest::newRow("largest decimal") << "4294967295" << true << 0xFFFFFFFFu;
    // This is 2^32, one more than a uint32_t holds; a parser that wrapped around would return 0
    // and call it valid.
    QTest::newRow("beyond 32 bits") << "4294967296" << false << 0u;
    QTest::newRow("long hex") << "0x100000000" << false << 0u;
    QTest::newRow("bare prefix") << "0x" << false << 0u;
    QTest::newRow("bare dollar") << "$" << false << 0u;
    // Without a prefix the text is read as decimal, where A is no digit.
    QTest::newRow("hex digits without prefix") << "8A" << false << 0u;
    QTest::newRow("sign") << "-3" << false << 0u;
    QTest::newRow("blank") << "" << false << 0u;
}

void TestOzmiusbCore::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(uint, value);
    const QByteArray bytes = text.toLatin1();
    // A marker that no row expects as a value: a refused text must leave the output argument
    // untouched, so 12345 has to be there afterwards.
    uint32_t parsed = 12345;
    QCOMPARE(parseNumber(std::string_view(bytes.constData(), size_t(bytes.size())), parsed), valid);
    QCOMPARE(uint(parsed), valid ? value : 12345u);
}

void TestOzmiusbCore::wires_data()
{
    QTest::addColumn<QStringList>("changes"); // "a-b" wires, "-a" unwires
    QTest::addColumn<QStringList>("groups");  // each wired group as a hex mask, in any order

    // Bits 0 and 8 give 1 + 0x100 = 0x101.
    QTest::newRow("one wire") << QStringList{"0-8"} << QStringList{"101"};
    QTest::newRow("same wire twice") << QStringList{"0-8", "8-0"} << QStringList{"101"};
    QTest::newRow("grows a group") << QStringList{"0-1", "1-2"} << QStringList{"7"};
    // The first two changes make 3 and C0000000; wiring 1 to 31 joins them into the single mask
    // C0000003.
    QTest::newRow("merges two groups") << QStringList{"0-1", "30-31", "1-31"} << QStringList{"C0000003"};
    QTest::newRow("apart") << QStringList{"0-1", "2-3"} << QStringList{"3", "C"};
    QTest::newRow("unwire leaves a pair") << QStringList{"0-1", "1-2", "-1"} << QStringList{"5"};
    // Taking 0 off leaves channel 1 alone. A group of one is no wire, so mask 3 disappears and C,
    // channels 2 and 3, stays.
    QTest::newRow("unwire ends a pair") << QStringList{"0-1", "2-3", "-0"} << QStringList{"C"};
    QTest::newRow("unwire a free channel") << QStringList{"0-1", "-5"} << QStringList{"3"};
    QStringList pairs;
    QStringList masks;
    // Uses up all 32 channels: i = 0 gives "0-1" with mask 3, and i = 15 gives "30-31" with mask
    // C0000000. The unsigned 3u keeps that last shift well defined.
    for (int i = 0; i < 16; ++i) {
        pairs << QString("%1-%2").arg(2 * i).arg(2 * i + 1);
        masks << QString::number(3u << (2 * i), 16).toUpper();
    }
    QTest::newRow("sixteen groups") << pairs << masks;
    // Taking 4 off leaves 5 alone and ends that group; so does taking 0 off for 1.
    QStringList afterRewiring = masks;
    // Mask 3 is the pair 0-1 and mask 30 the pair 4-5. removeAll drops whole equal strings, so 300
    // and the like remain.
    afterRewiring.removeAll("3");
    afterRewiring.removeAll("30");
    // The freed channels 0 and 4 are wired together: 1 + 0x10 = 0x11, which leaves fifteen groups
    // in total.
    afterRewiring << "11";
    QTest::newRow("sixteen groups, rewired") << (QStringList(pairs) << "-4"
                                                                    << "-0"
                                                                    << "4-0")
                                             << afterRewiring;
}

// Applies the changes in order to device 0, then checks the table itself: no gaps, no channel in
// two groups, and the expected masks once both lists are sorted.
void TestOzmiusbCore::wires()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, groups);
    SimState state = defaultBoard();
    SimDevice &device = state.devices[0];
    for (const QString &change : changes) {
        if (change.startsWith('-'))
            unwireChannel(device, change.mid(1).toUInt());
        else
            wireChannels(device, change.section('-', 0, 0).toUInt(), change.section('-', 1, 1).toUInt());
    }
    QStringList found;
    uint32_t seen = 0;
    for (uint32_t i = 0; i < kMaxNets; ++i) {
        // The first zero entry ends the table, so a non-zero one after it would be a gap.
        if (!device.nets[i]) {
            for (uint32_t rest = i; rest < kMaxNets; ++rest)
                QCOMPARE(device.nets[rest], 0u); // packed
            break;
        }
        QVERIFY2((device.nets[i] & seen) == 0, "a channel in two groups");
        seen |= device.nets[i];
        found << QString::number(device.nets[i], 16).toUpper();
    }
    found.sort();
    groups.sort();
    QCOMPARE(found, groups);
    // Every channel of a group answers for the whole group.
    for (uint32_t bit = 0; bit < kChannelCount; ++bit) {
        const uint32_t group = wiredGroup(device, bit);
        QVERIFY(group == 0 || (group & (1u << bit)));
    }
}

void TestOzmiusbCore::scenarioLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("problems"); // "line: start of message"
    QTest::addColumn<uint>("present");
    QTest::addColumn<uint>("outside0");

    QTest::newRow("empty") << "" << QStringList{} << 1u << 0xFFFFFFFFu;
    QTest::newRow("comments and blanks") << "# board\n\n   \t\n  # more\n"
                                         << QStringList{} << 1u << 0xFFFFFFFFu;
    // A low input clears its bit: without bits 0 and 1 the last hex digit goes from F to C.
    QTest::newRow("CRLF lines, no final newline")
        << "set A0 low\r\nset A1 low" << QStringList{} << 1u << 0xFFFFFFFCu;
    QTest::newRow("comment after a command") << "set A2 low # the switch\n"
                                             << QStringList{} << 1u << 0xFFFFFFFBu;
    // Slot 6 is bit 6, 0x40. Bit 0 is gone because a device line takes the place of the default
    // device.
    QTest::newRow("devices replace the default") << "device 6 0x8004 Board\n"
                                                 << QStringList{} << 0x40u << 0xFFFFFFFFu;
    QTest::newRow("order of lines") << "set 3:A0 low\ndevice 3 0x8004 Late\n"
                                    << QStringList{"1: slot 3 is empty"} << 1u << 0xFFFFFFFFu;
    QTest::newRow("line numbers count blanks")
        << "\n# x\nset A0 low\nwire\n\nplug\n"
        << QStringList{"4: wire: expected", "6: plug: expected"} << 1u << 0xFFFFFFFFu;
    QTest::newRow("unplug twice") << "unplug 0\nunplug 0\n"
                                  << QStringList{"2: slot 0 is unplugged already"} << 1u << 0xFFFFFFFFu;
}

void TestOzmiusbCore::scenarioLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, problems);
    QFETCH(uint, present);
    QFETCH(uint, outside0);
    // Not set up with the default board here: seedFromScenario has to supply it, even for an empty
    // text.
    SimState state{};
    const QByteArray bytes = text.toUtf8();
    const std::vector<ScenarioProblem> found =
        seedFromScenario(state, std::string_view(bytes.constData(), size_t(bytes.size()))).first;
    // Comparing the counts first keeps the index into problems within range in the loop below.
    QCOMPARE(qsizetype(found.size()), problems.size());
    for (size_t i = 0; i < found.size(); ++i) {
        const QString line = QString::number(found[i].line) + ": " + QString::fromStdString(found[i].message);
        QVERIFY2(line.startsWith(problems[qsizetype(i)]), qPrintable(line));
    }
    QCOMPARE(presentDevices(state), present);
    QCOMPARE(state.devices[0].outside, outside0);
}

void TestOzmiusbCore::stateFileSharedAcrossProcesses()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("board.state").toStdString();
    constexpr int kProcesses = 4;
    constexpr uint32_t kUpdates = 20000;
    // Every process creates or joins the file at the same moment and counts in the latch under
    // the lock: one file, one board, and no update lost. A holder that the scheduler set aside
    // for longer than a call waits makes the call busy; it is then tried again.
    int startGate[2];
    QCOMPARE(pipe(startGate), 0);
    pid_t children[kProcesses];
    for (pid_t &child : children) {
        child = fork();
        if (child == 0) {
            // The read below sees end of file only when no process holds a write end, so a child
            // that kept its inherited copy would block itself and the others.
            close(startGate[1]);
            char never;
            if (read(startGate[0], &never, 1) != 0) // returns once the parent closes the gate
                _exit(5);
            // Constructed after the fork, so the children share the path but not an open file or
            // its lock.
            StateFile file(path, setDefaultBoard);
            bool created = false;
            std::string error;
            if (!file.open(created, error))
                _exit(3);
            // The count advances only after a successful write, so a busy turn is repeated. The
            // access ends with each turn, which lets the other processes in.
            for (uint32_t i = 0; i < kUpdates;) {
                StateFile::Access access(file, kLibraryPatience);
                // Tested ahead of the general failure check, so that a busy lock leads to another
                // try and not to exit code 4.
                if (access.status() == StateFile::Status::Busy)
                    continue;
                if (!access)
                    _exit(4);
                ++access.board().devices[0].latch;
                if (!access.write())
                    _exit(6);
                ++i;
            }
            // The exit code carries the result to the parent: 10 for the creator, 0 for one that
            // joined, 3 to 6 for the failing step. _exit skips the exit handlers and buffered
            // output inherited from the parent.
            _exit(created ? 10 : 0);
        }
        QVERIFY(child > 0);
    }
    close(startGate[0]);
    // Closing the parent's write end, the last one once the children have closed theirs, releases
    // them together.
    close(startGate[1]);
    int creators = 0;
    for (const pid_t child : children) {
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QVERIFY2(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 10, qPrintable(QString::number(status)));
        creators += WEXITSTATUS(status) == 10;
    }
    QCOMPARE(creators, 1);
    StateFile file(path, setDefaultBoard);
    // Starts as true so that the check after open proves that the call cleared it.
    bool created = true;
    std::string error;
    QVERIFY2(file.open(created, error), error.c_str());
    QVERIFY(!created);
    StateFile::Access access(file, kLibraryPatience);
    QVERIFY2(access, access.error().c_str());
    // 4 * 20000 = 80000; a lost update would make it smaller.
    QCOMPARE(access.board().devices[0].latch, kProcesses * kUpdates);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"board.state"});
}

// The child writes a value and is killed while its access is still in scope; the parent must then
// get the lock and find that value.
void TestOzmiusbCore::lockSurvivesDeadHolder()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("board.state").toStdString();
    StateFile file(path, setDefaultBoard);
    bool created = false;
    std::string error;
    QVERIFY2(file.open(created, error), error.c_str());
    const pid_t child = fork();
    if (child == 0) {
        // A file of its own: an open file inherited from the parent would share the parent's lock.
        StateFile own(path, setDefaultBoard);
        if (!own.open(created, error))
            _exit(3);
        StateFile::Access access(own, kLibraryPatience);
        access.board().devices[0].latch = 0x1234;
        access.write();
        // SIGKILL cannot be caught, so no destructor runs and the lock is not given back by the
        // program's own code.
        kill(getpid(), SIGKILL); // ends holding the lock
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child that failed to open the file exits with 3 instead, and is told apart here.
    QVERIFY(WIFSIGNALED(status));
    // The second round shows that the first access gave the lock back.
    for (int i = 0; i < 2; ++i) {
        StateFile::Access access(file, kLibraryPatience);
        QVERIFY2(access, access.error().c_str());
        QCOMPARE(access.board().devices[0].latch, 0x1234u);
    }
}

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestOzmiusbCore)
#include "tst_ozmiusb_core.moc"
