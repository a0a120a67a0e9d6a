// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// orbin32-dio's logic without the library: the command line, channel names, the configuration
// that channel settings make, the loopback verdicts and the printed texts.

#include "Arguments.h"
#include "Channels.h"
#include "Format.h"
#include "Loopback.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace dio;

// A cable under test: the level an input bit reads while the output port drives a byte.
using Wiring = std::function<bool(uint8_t driven, int bit)>;

// Both declarations make the types storable in a QVariant, which the test tables need for the
// Command and Wiring columns. The macro specialises a Qt template, so it has to stand at global
// scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(dio::Command)
Q_DECLARE_METATYPE(Wiring)

namespace {

// The returned views point into storage and own nothing, so the caller must keep storage alive and
// unchanged for as long as it uses them. A second call with the same storage invalidates the views
// of the first.
std::vector<std::string_view> words(const QStringList &list, std::vector<std::string> &storage)
{
    storage.clear();
    for (const QString &word : list)
        storage.push_back(word.toStdString());
    // The views are taken only after the last push_back. Growing the vector moves the strings, and
    // a short string may keep its characters inside the object itself, so a view taken earlier
    // could be left dangling.
    return {storage.begin(), storage.end()};
}

// Reads the text as UTF-8 and gives QCOMPARE a QString on both sides, so a mismatch prints both
// texts. Malformed bytes become U+FFFD here, which would make a test that expects the raw text
// fail.
QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

// The input port's readings of a walk through a cable.
LoopbackReadings walk(const Wiring &wiring)
{
    // The zero start matters, because the loop below only ever sets bits. An input that reads low
    // in every step is never touched and stays 0 in each reading.
    LoopbackReadings readings{};
    for (int step = 0; step < kLoopbackSteps; ++step) {
        // With inputs 3 and 4 swapped, for example, a driven byte of 0x08 is recorded as 0x10:
        // input 4 looks at output 3 and reads high, while input 3 looks at output 4 and reads low.
        const uint8_t driven = walkPattern(step);
        for (int bit = 0; bit < 8; ++bit)
            if (wiring(driven, bit))
                readings[step] |= static_cast<uint8_t>(1u << bit);
    }
    return readings;
}

} // namespace

class TestDioLogic : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name. A slot ending in _data fills a table, and the slot of the
    // same name without the suffix then runs once for each row. Renaming one of a pair without the
    // other leaves its QFETCH calls without data.
    void numbers_data();
    void numbers();
    void deviceIndexes_data();
    void deviceIndexes();
    void channels_data();
    void channels();
    void settings_data();
    void settings();
    void configurationOverBase_data();
    void configurationOverBase();
    void commandLines_data();
    void commandLines();
    void wrongCommandLines_data();
    void wrongCommandLines();
    void loopbackVerdicts_data();
    void loopbackVerdicts();
    void loopbackWalkDrivesOnlyTheOutputPort();
    void loopbackReport();
    void readTexts();
    void listTexts();
    void escapedNames_data();
    void escapedNames();
    void deviceNames_data();
    void deviceNames();
    void monitorLines_data();
    void monitorLines();
    void callFailures();
};

void TestDioLogic::numbers_data()
{
    // The columns must be declared before the first row, and each row must stream its values in
    // the same order and with the same types. That is why the numbers carry a u suffix: a plain
    // int in a uint column fails at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("value");
    QTest::newRow("decimal") << "255" << true << 255u;
    QTest::newRow("zero") << "0" << true << 0u;
    QTest::newRow("0x") << "0xFF00" << true << 0xFF00u;
    QTest::newRow("0X lower digits") << "0Xff" << true << 0xFFu;
    QTest::newRow("dollar") << "$8004" << true << 0x8004u;
    QTest::newRow("largest") << "4294967295" << true << 0xFFFFFFFFu;
    QTest::newRow("largest hex") << "0xffffffff" << true << 0xFFFFFFFFu;
    // 2^32 needs 33 bits. It has to be refused, not wrapped to 0, which would otherwise be
    // accepted as a valid number. The hex row below checks the same limit for the other base.
    QTest::newRow("33 bits") << "4294967296" << false << 0u;
    QTest::newRow("33 bits hex") << "0x100000000" << false << 0u;
    QTest::newRow("negative") << "-1" << false << 0u;
    // A sign is refused after the prefix as well as before the digits. Conversion routines such as
    // strtoul accept a sign and would turn -1 into a large unsigned value.
    QTest::newRow("signed hex") << "0x-1" << false << 0u;
    QTest::newRow("plus") << "+1" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("bare 0x") << "0x" << false << 0u;
    QTest::newRow("bare dollar") << "$" << false << 0u;
    QTest::newRow("trailing text") << "12ab" << false << 0u;
    QTest::newRow("blank") << " 1" << false << 0u;
}

void TestDioLogic::numbers()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(uint, value);
    // No accepted row expects 77, so a parser that reports success without storing a result fails
    // the comparison. After a refusal the stored value is not checked, so callers can't rely on
    // it.
    uint32_t parsed = 77;
    QCOMPARE(parseNumber(text.toStdString(), parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

void TestDioLogic::deviceIndexes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("shown");
    // A negative index is kept as its 32-bit two's complement: -3 becomes 0xFFFFFFFD. The "all
    // bits" row gives the same value as the unsigned decimal 4294967293, and both print as -3.
    QTest::newRow("reserved") << "-3" << true << 0xFFFFFFFDu << "-3";
    QTest::newRow("zero") << "0" << true << 0u << "0";
    QTest::newRow("seven") << "7" << true << 7u << "7";
    // The parser checks only that the text is a 32-bit number. An index above 7 is accepted here,
    // even though the device list speaks of indexes 0-7.
    QTest::newRow("beyond the slots") << "9" << true << 9u << "9";
    QTest::newRow("hex") << "0x2" << true << 2u << "2";
    QTest::newRow("all bits") << "4294967293" << true << 0xFFFFFFFDu << "-3";
    // The lowest accepted negative is -2^31, stored as 0x80000000. One less no longer fits in a
    // signed 32-bit number and is refused. Unsigned text, by contrast, is accepted above 2^31, as
    // the row before shows.
    QTest::newRow("lowest") << "-2147483648" << true << 0x80000000u << "-2147483648";
    QTest::newRow("below") << "-2147483649" << false << 0u << "";
    QTest::newRow("minus only") << "-" << false << 0u << "";
    QTest::newRow("negative hex") << "-0x3" << false << 0u << "";
    QTest::newRow("word") << "first" << false << 0u << "";
}

void TestDioLogic::deviceIndexes()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(uint, value);
    QFETCH(QString, shown);
    uint32_t index = 77;
    QCOMPARE(parseDeviceIndex(text.toStdString(), index), ok);
    if (ok) {
        QCOMPARE(index, value);
        QCOMPARE(q(deviceIndexText(index)), shown);
    }
}

void TestDioLogic::channels_data()
{
    QTest::addColumn<QString>("text");
    // A channel number is port * 8 + bit, with A as port 0. So c3 is 2 * 8 + 3 = 19 and D7 is 3 *
    // 8 + 7 = 31, the highest. Both the name and the plain decimal number are accepted.
    QTest::addColumn<int>("channel"); // -1: not a channel
    QTest::newRow("A0") << "A0" << 0;
    QTest::newRow("A7") << "A7" << 7;
    QTest::newRow("B0") << "B0" << 8;
    QTest::newRow("c3 lower case") << "c3" << 19;
    QTest::newRow("D7") << "D7" << 31;
    QTest::newRow("number 0") << "0" << 0;
    QTest::newRow("number 17") << "17" << 17;
    QTest::newRow("number 31") << "31" << 31;
    QTest::newRow("number 32") << "32" << -1;
    QTest::newRow("bit 8") << "A8" << -1;
    QTest::newRow("port E") << "E0" << -1;
    QTest::newRow("port only") << "B" << -1;
    QTest::newRow("three characters") << "B10" << -1;
    // Refused although its value, 7, is a valid channel. The parser is stricter about spelling
    // here than a plain number conversion would be.
    QTest::newRow("leading zeros") << "007" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestDioLogic::channels()
{
    QFETCH(QString, text);
    QFETCH(int, channel);
    uint32_t parsed = 99;
    QCOMPARE(parseChannel(text.toStdString(), parsed), channel >= 0);
    if (channel >= 0) {
        QCOMPARE(parsed, uint32_t(channel));
        // The name a channel is printed with reads back as the same channel.
        uint32_t again = 99;
        QVERIFY(parseChannel(channelName(parsed), again));
        QCOMPARE(again, parsed);
        // Only text in the letter form can be compared with the printed name, after upper-casing:
        // c3 prints as C3. A two-digit number such as 17 also has two characters but prints as C1,
        // so the test on the first character leaves it out.
        if (text.size() == 2 && text[0].isLetter())
            QCOMPARE(q(channelName(parsed)), text.toUpper());
    }
}

void TestDioLogic::settings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("channel"); // -1: refused
    QTest::addColumn<int>("level");
    // A fragment that the message must contain, not the whole message. Rows that expect success
    // leave it empty, and it is not looked at for them.
    QTest::addColumn<QString>("error");
    QTest::newRow("high") << "A3=high" << 3 << int(Level::High) << "";
    QTest::newRow("low by number") << "17=low" << 17 << int(Level::Low) << "";
    QTest::newRow("input any case") << "d7=INPUT" << 31 << int(Level::Input) << "";
    QTest::newRow("no level") << "A3" << -1 << 0 << "is not CH=high";
    QTest::newRow("empty level") << "A3=" << -1 << 0 << "'' is not high, low or input (channel A3)";
    QTest::newRow("wrong level") << "A3=on" << -1 << 0 << "'on' is not high, low or input (channel A3)";
    QTest::newRow("wrong channel") << "E1=high" << -1 << 0 << "'E1' is not a channel";
    // The text is split at the first equals sign, so the channel is A1 and the rest, "high=low",
    // is the faulty level. A split at the last sign would complain about the channel instead and
    // fail this row.
    QTest::newRow("two equals") << "A1=high=low" << -1 << 0 << "is not high, low or input";
}

void TestDioLogic::settings()
{
    QFETCH(QString, text);
    QFETCH(int, channel);
    QFETCH(int, level);
    QFETCH(QString, error);
    ChannelSetting setting;
    std::string message;
    QCOMPARE(parseSetting(text.toStdString(), setting, message), channel >= 0);
    if (channel >= 0) {
        QCOMPARE(setting.channel, uint32_t(channel));
        QCOMPARE(int(setting.level), level);
    } else {
        QVERIFY2(q(message).contains(error), message.c_str());
    }
}

void TestDioLogic::configurationOverBase_data()
{
    QTest::addColumn<uint>("baseMask");
    QTest::addColumn<uint>("baseWord");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<uint>("mask");
    QTest::addColumn<uint>("word");
    // A set mask bit makes a channel an output. Here only A0 becomes one, and the 31 other high
    // bits of the base word belong to inputs, so they are dropped: the word is 0x1, not
    // 0xFFFFFFFF.
    QTest::newRow("one output high from all inputs")
        << 0u << 0xFFFFFFFFu << QStringList{"A0=high"} << 0x1u << 0x1u;
    QTest::newRow("inputs' levels never reach the word")
        << 0u << 0xFFFFFFFFu << QStringList{"A0=low"} << 0x1u << 0x0u;
    // Starting from 0x0F, A0=low clears bit 0 and gives 0x0E, then A7=high sets bit 7 and gives
    // 0x8E. The mask stays 0xFF because both channels were outputs already.
    QTest::newRow("other outputs keep their levels")
        << 0xFFu << 0x0Fu << QStringList{"A0=low", "A7=high"} << 0xFFu << 0x8Eu;
    // A2 is bit 2, value 0x04. It leaves the mask and the word together, so both go from 0xFF to
    // 0xFB. A channel that is no longer an output must not leave its old level behind in the word.
    QTest::newRow("an output made an input") << 0xFFu << 0xFFu << QStringList{"A2=input"} << 0xFBu << 0xFBu;
    // Port B is already an output port with levels 0x55, so B0=high changes nothing. D7=low adds
    // 0x80000000 to the mask only, and C0=high adds 0x00010000 to both. The high levels in the
    // base word's upper half were inputs' and vanish.
    QTest::newRow("across ports") << 0x0000FF00u << 0xFFFF5500u << QStringList{"B0=high", "D7=low", "C0=high"}
                                  << 0x8001FF00u << 0x00015500u;
    QTest::newRow("top channel") << 0u << 0u << QStringList{"31=high"} << 0x80000000u << 0x80000000u;
}

void TestDioLogic::configurationOverBase()
{
    QFETCH(uint, baseMask);
    QFETCH(uint, baseWord);
    QFETCH(QStringList, settings);
    QFETCH(uint, mask);
    QFETCH(uint, word);
    std::vector<ChannelSetting> parsed;
    for (const QString &text : settings) {
        ChannelSetting setting;
        std::string error;
        // A setting that can't be parsed ends the row here, so applySettings is tested only with
        // settings that parsed.
        QVERIFY(parseSetting(text.toStdString(), setting, error));
        parsed.push_back(setting);
    }
    const Configuration result = applySettings(baseMask, baseWord, parsed);
    QCOMPARE(result.mask, mask);
    QCOMPARE(result.word, word);
}

void TestDioLogic::commandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Command>("command");
    QTest::addColumn<uint>("device");
    QTest::addColumn<bool>("json");
    QTest::addColumn<uint>("mask");
    QTest::addColumn<uint>("word");
    QTest::addColumn<uint>("interval");
    QTest::addColumn<qulonglong>("count");
    // Copied into a uint so that the streamed type matches the device column. It is the device
    // expected in each row without -d, just as 100 is the expected interval and 0 the expected
    // count when those options are absent.
    const uint reserved = kReservedIndex;
    QTest::newRow("read at the reserved index")
        << QStringList{"read"} << Command::Read << reserved << false << 0u << 0u << 100u << 0ull;
    QTest::newRow("read -d 2 --json") << QStringList{"read", "-d", "2", "--json"} << Command::Read << 2u
                                      << true << 0u << 0u << 100u << 0ull;
    QTest::newRow("-d before the command")
        << QStringList{"-d", "1", "read"} << Command::Read << 1u << false << 0u << 0u << 100u << 0ull;
    QTest::newRow("-d joined") << QStringList{"read", "-d5"} << Command::Read << 5u << false << 0u << 0u
                               << 100u << 0ull;
    // The word after -d is taken as its value even though it starts with a dash. Were -3 looked up
    // as an option, the reserved index could not be given explicitly in this form.
    QTest::newRow("-d -3 explicitly")
        << QStringList{"read", "-d", "-3"} << Command::Read << reserved << false << 0u << 0u << 100u << 0ull;
    QTest::newRow("--device=") << QStringList{"read", "--device=3"} << Command::Read << 3u << false << 0u
                               << 0u << 100u << 0ull;
    QTest::newRow("configure hex and decimal")
        << QStringList{"configure", "-d", "0", "0xff", "15"} << Command::Configure << 0u << false << 0xFFu
        << 15u << 100u << 0ull;
    QTest::newRow("write dollar") << QStringList{"write", "$f0"} << Command::Write << reserved << false << 0u
                                  << 0xF0u << 100u << 0ull;
    QTest::newRow("monitor options") << QStringList{"monitor", "--interval", "20", "--count=3", "--json"}
                                     << Command::Monitor << reserved << true << 0u << 0u << 20u << 3ull;
    QTest::newRow("list") << QStringList{"list"} << Command::List << reserved << false << 0u << 0u << 100u
                          << 0ull;
    // The unknown command alone would be an error, as the table of wrong lines shows. With --help
    // anywhere on the line, the parse succeeds and yields Help.
    QTest::newRow("help wins over a wrong line") << QStringList{"frobnicate", "--help"} << Command::Help
                                                 << reserved << false << 0u << 0u << 100u << 0ull;
    QTest::newRow("-h") << QStringList{"-h"} << Command::Help << reserved << false << 0u << 0u << 100u
                        << 0ull;
    QTest::newRow("count in hex, as every number")
        << QStringList{"monitor", "--count", "0x10"} << Command::Monitor << reserved << false << 0u << 0u
        << 100u << 16ull;
    QTest::newRow("version") << QStringList{"--version"} << Command::Version << reserved << false << 0u << 0u
                             << 100u << 0ull;
}

void TestDioLogic::commandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(Command, command);
    QFETCH(uint, device);
    QFETCH(bool, json);
    QFETCH(uint, mask);
    QFETCH(uint, word);
    QFETCH(uint, interval);
    QFETCH(qulonglong, count);
    // Declared in the test so that the strings outlive the parseArguments call: the vector that
    // words returns holds only views of them. The Invocation is new for each row, so the defaults
    // it is checked for can't come from an earlier one.
    std::vector<std::string> storage;
    Invocation invocation;
    std::string error;
    QVERIFY2(parseArguments(words(arguments, storage), invocation, error), error.c_str());
    QCOMPARE(invocation.command, command);
    QCOMPARE(invocation.device, device);
    QCOMPARE(invocation.json, json);
    QCOMPARE(invocation.mask, mask);
    QCOMPARE(invocation.word, word);
    QCOMPARE(invocation.intervalMs, interval);
    QCOMPARE(invocation.count, count);
}

void TestDioLogic::wrongCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A part of the expected message. Each row also pins which complaint is made, so changing the
    // order of the parser's checks can break a row even when the line is still refused.
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command 'frobnicate'";
    QTest::newRow("unknown option") << QStringList{"read", "--fast"} << "unknown option '--fast'";
    QTest::newRow("-d without value") << QStringList{"read", "-d"} << "option '-d' needs a value";
    QTest::newRow("-d not a number") << QStringList{"read", "-d", "x"} << "'x' is not a device index";
    QTest::newRow("--json with a value")
        << QStringList{"read", "--json=1"} << "option '--json' takes no value";
    // An option the parser knows can still be wrong for the command given. The message names both,
    // which keeps this case apart from an unknown option.
    QTest::newRow("--json on write") << QStringList{"write", "1", "--json"}
                                     << "option '--json' does not apply to write";
    QTest::newRow("-d on list") << QStringList{"list", "-d", "0"} << "option '-d' does not apply to list";
    QTest::newRow("--count on read") << QStringList{"read", "--count", "2"}
                                     << "option '--count' does not apply to read";
    QTest::newRow("read with an argument") << QStringList{"read", "7"} << "read takes no arguments";
    QTest::newRow("configure one number")
        << QStringList{"configure", "0xff"} << "configure takes two arguments, MASK and WORD";
    QTest::newRow("configure a wide mask")
        << QStringList{"configure", "0x1ffffffff", "0"} << "'0x1ffffffff' is not a 32-bit mask";
    QTest::newRow("write a word") << QStringList{"write", "high"} << "'high' is not a 32-bit word";
    QTest::newRow("write two") << QStringList{"write", "1", "2"} << "write takes one argument, WORD";
    QTest::newRow("set without --mask") << QStringList{"set", "A0=high"} << "set needs --mask MASK";
    QTest::newRow("set without channels")
        << QStringList{"set", "--mask", "0"} << "set takes at least one CH=high|low|input";
    QTest::newRow("set a wrong channel")
        << QStringList{"set", "--mask", "0", "E9=high"} << "'E9' is not a channel";
    // A1 and 1 are two spellings of channel 1. Duplicates are therefore found by channel number
    // after parsing, not by comparing the words, and the message uses the printed name.
    QTest::newRow("set a channel twice")
        << QStringList{"set", "--mask", "0", "A1=high", "1=low"} << "channel A1 is named twice";
    QTest::newRow("interval 0") << QStringList{"monitor", "--interval", "0"} << "is not an interval";
    // The interval is in milliseconds: 3600000 is one hour, and this is one more. Zero is refused
    // with the same message in the row above.
    QTest::newRow("interval of an hour and more")
        << QStringList{"monitor", "--interval", "3600001"} << "is not an interval";
    // An explicit 0 is refused, so a count of 0 in an accepted Invocation means that --count was
    // not given.
    QTest::newRow("count 0") << QStringList{"monitor", "--count", "0"} << "'0' is not a count of 1 or more";
    // A negative number in an argument's place is reported as a bad word, not as an unknown option
    // '-1', although it starts with a dash. The mask row below expects the same.
    QTest::newRow("write a negative word") << QStringList{"write", "-1"} << "'-1' is not a 32-bit word";
    QTest::newRow("configure a negative mask")
        << QStringList{"configure", "-0x10", "0"} << "'-0x10' is not a 32-bit mask";
    // The message gives the long name even when both uses were the short -d, since the two
    // spellings are one option.
    QTest::newRow("-d twice") << QStringList{"read", "-d", "0", "-d", "1"}
                              << "option '--device' is given twice";
    QTest::newRow("--interval twice, two spellings")
        << QStringList{"monitor", "--interval", "5", "--interval=6"} << "option '--interval' is given twice";
    // The count is held to 32 bits on input, although the test compares the stored count as a
    // 64-bit value.
    QTest::newRow("count beyond 32 bits")
        << QStringList{"monitor", "--count", "4294967296"} << "is not a count of 1 or more";
    // The word has 50 letters and a 4-byte control sequence, 54 bytes in all, and the message
    // reports that full length. The cut falls within the letters, so the escape itself shows only
    // in the next row, where the word is short enough to print whole.
    QTest::newRow("a long wrong word is cut, its controls escaped")
        << QStringList{"write", QString(50, QLatin1Char('z')) + QStringLiteral("\x1b[2J")}
        << "'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz' (cut, 54 bytes) is not a 32-bit word";
    QTest::newRow("an escape in a word") << QStringList{"write", "1\x1b[2J"} << "'1\\x1b[2J' is not";
    QTest::newRow("loopback one port")
        << QStringList{"loopback-test", "A"} << "takes two arguments, OUT_PORT and IN_PORT";
    // Port letters are read in either case, so b and B are the same port. The two are compared
    // after parsing, not as typed.
    QTest::newRow("loopback same port") << QStringList{"loopback-test", "b", "B"} << "two different ports";
    QTest::newRow("loopback port E") << QStringList{"loopback-test", "A", "E"} << "'E' is not a port (A-D)";
}

void TestDioLogic::wrongCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    std::vector<std::string> storage;
    Invocation invocation;
    std::string message;
    QVERIFY(!parseArguments(words(arguments, storage), invocation, message));
    QVERIFY2(q(message).contains(error), message.c_str());
}

void TestDioLogic::loopbackVerdicts_data()
{
    QTest::addColumn<Wiring>("wiring");
    QTest::addColumn<QList<int>>("states");  // PairState of bits 0-7
    QTest::addColumn<QList<int>>("follows"); // for Joined
    // One-letter names keep the rows below short enough to read as eight columns, where position 0
    // is bit 0. They are ints because the states column holds ints, not PairState values.
    const int G = int(PairState::Good), H = int(PairState::StuckHigh), L = int(PairState::StuckLow),
              J = int(PairState::Joined), U = int(PairState::Unclear);
    QTest::newRow("straight cable") << Wiring([](uint8_t d, int bit) { return d >> bit & 1; })
                                    << QList<int>{G, G, G, G, G, G, G, G} << QList<int>(8, -1);
    // Input 2 reads high whatever is driven, as an unconnected input with a pull-up does. The
    // other seven still follow their own outputs and must stay good.
    QTest::newRow("open wire on bit 2")
        << Wiring([](uint8_t d, int bit) { return bit == 2 || (d >> bit & 1); })
        << QList<int>{G, G, H, G, G, G, G, G} << QList<int>(8, -1);
    QTest::newRow("bit 5 shorted to ground")
        << Wiring([](uint8_t d, int bit) { return bit != 5 && (d >> bit & 1); })
        << QList<int>{G, G, G, G, G, L, G, G} << QList<int>(8, -1);
    // Input 3 follows output 4 and input 4 follows output 3, so each is Joined and names the
    // output it really follows. In the next table row only input 7 is wrong, because input 0 still
    // follows output 0.
    QTest::newRow("bits 3 and 4 swapped") << Wiring([](uint8_t d, int bit) {
        return d >> (bit == 3 ? 4 : bit == 4 ? 3 : bit) & 1;
    }) << QList<int>{G, G, G, J, J, G, G, G}
                                          << QList<int>{-1, -1, -1, 4, 3, -1, -1, -1};
    QTest::newRow("bit 7 follows output 0")
        << Wiring([](uint8_t d, int bit) { return d >> (bit == 7 ? 0 : bit) & 1; })
        << QList<int>{G, G, G, G, G, G, G, J} << QList<int>{-1, -1, -1, -1, -1, -1, -1, 0};
    // With only output 1 high (0x02), input 1 still reads low, because output 2 holds it down. It
    // therefore follows neither output 1 nor output 2 in every step, and the verdict is Unclear
    // with no output to name.
    QTest::newRow("bit 1 tied to outputs 1 and 2 (wired AND)")
        << Wiring([](uint8_t d, int bit) { return bit == 1 ? (d >> 1 & d >> 2 & 1) : (d >> bit & 1); })
        << QList<int>{G, U, G, G, G, G, G, G} << QList<int>(8, -1);
    // The comparison flips bit 6 only. The input changes during the walk, so it is not stuck, but
    // it is opposite to its own output and matches no other, which leaves Unclear.
    QTest::newRow("bit 6 inverted") << Wiring([](uint8_t d, int bit) { return (d >> bit & 1) != (bit == 6); })
                                    << QList<int>{G, G, G, G, G, G, U, G} << QList<int>(8, -1);
    QTest::newRow("nothing connected")
        << Wiring([](uint8_t, int) { return true; }) << QList<int>(8, H) << QList<int>(8, -1);
}

void TestDioLogic::loopbackVerdicts()
{
    QFETCH(Wiring, wiring);
    QFETCH(QList<int>, states);
    QFETCH(QList<int>, follows);
    const auto verdicts = classifyLoopback(walk(wiring));
    for (int bit = 0; bit < 8; ++bit) {
        QCOMPARE(int(verdicts[bit].state), states[bit]);
        // follows holds an output number only for a Joined pair. For each other state it must be
        // -1, which can't be mistaken for output 0.
        QCOMPARE(verdicts[bit].follows, follows[bit]);
    }
    // One bad pair of the eight is enough to make allGood false. Only the straight cable row
    // expects true.
    QCOMPARE(allGood(verdicts), states == QList<int>(8, int(PairState::Good)));
}

void TestDioLogic::loopbackWalkDrivesOnlyTheOutputPort()
{
    // Each output is driven both ways at least once with all the others opposite, which is what
    // tells a pair from its neighbours.
    for (int bit = 0; bit < 8; ++bit) {
        bool aloneHigh = false, aloneLow = false;
        for (int step = 0; step < kLoopbackSteps; ++step) {
            aloneHigh |= walkPattern(step) == uint8_t(1u << bit);
            // The cast is needed because ~ works on an int: for bit 0 it gives 0xFFFFFFFE, which
            // would never equal a byte. Cut to eight bits it is 0xFE, all outputs high except
            // output 0.
            aloneLow |= walkPattern(step) == uint8_t(~(1u << bit));
        }
        QVERIFY(aloneHigh && aloneLow);
    }
    // A port's byte sits at bit port * 8, so port 2 moves 0xA5 up by 16 bits. portByte goes the
    // other way: port 0 of 0x12345678 is the lowest byte, 0x78, and port 3 the highest, 0x12.
    QCOMPARE(portWord(2, 0xA5), 0x00A50000u);
    QCOMPARE(portByte(0x12345678u, 0), uint8_t(0x78));
    QCOMPARE(portByte(0x12345678u, 3), uint8_t(0x12));
}

void TestDioLogic::loopbackReport()
{
    std::array<PairVerdict, 8> verdicts{};
    verdicts.fill({PairState::Good, -1});
    verdicts[1].state = PairState::StuckHigh;
    verdicts[2].state = PairState::StuckLow;
    verdicts[3] = {PairState::Joined, 5};
    verdicts[4].state = PairState::Unclear;
    // The dio:: prefix is required, because inside this class the plain name finds the test slot
    // itself. The output port is 2 (C) and the input port 0 (A). The joined pair names C5, an
    // output channel, since follows counts outputs. Pairs 0, 5, 6 and 7 are good, hence 4 of 8.
    QCOMPARE(
        q(dio::loopbackReport(2, 0, verdicts)),
        QStringLiteral("C0 -> A0  good\n"
                       "C1 -> A1  stuck high (an open wire reads the pull-up)\n"
                       "C2 -> A2  stuck low\n"
                       "C3 -> A3  joined to another channel: follows C5\n"
                       "C4 -> A4  unclear: follows no single output (joined to several, or intermittent)\n"
                       "C5 -> A5  good\n"
                       "C6 -> A6  good\n"
                       "C7 -> A7  good\n"
                       "4 of 8 pairs good\n"));
}

void TestDioLogic::readTexts()
{
    // Bits are printed lowest first, the reverse of how the hex word reads. The lowest byte, 0x01,
    // is port A with a 1 in its first column, while the highest, 0x80, is port D with a 1 in its
    // last.
    QCOMPARE(q(readText(0x80FF0001u)), QStringLiteral("word 0x80ff0001\n"
                                                      "bit  0 1 2 3 4 5 6 7\n"
                                                      "A    1 0 0 0 0 0 0 0\n"
                                                      "B    0 0 0 0 0 0 0 0\n"
                                                      "C    1 1 1 1 1 1 1 1\n"
                                                      "D    0 0 0 0 0 0 0 1\n"));
    // The JSON carries the word twice, as hex text and as the unsigned number 2164195329. The
    // device is printed signed, so the reserved index appears as -3 and not as 4294967293.
    QCOMPARE(q(readJson(kReservedIndex, 0x80FF0001u)),
             QStringLiteral("{\"device\":-3,\"word\":\"0x80ff0001\",\"value\":2164195329,\"ports\":{"
                            "\"A\":[1,0,0,0,0,0,0,0],\"B\":[0,0,0,0,0,0,0,0],\"C\":[1,1,1,1,1,1,1,1],"
                            "\"D\":[0,0,0,0,0,0,0,1]}}\n"));
}

void TestDioLogic::listTexts()
{
    // An entry is index, error code, product and name. Mask 0x29 has bits 0, 3 and 5 set, matching
    // the three indexes. The second name holds a quote, a newline and a backslash, and the third
    // entry failed with code 9, so its product and name are not printed.
    const std::vector<DeviceEntry> devices{
        {0, 0, 0x8004, "USB-Orbin-32"}, {3, 0, 0x1234, "Say \"hi\"\n\\"}, {5, 9, 0, ""}};
    QCOMPARE(
        q(listText(0x29, devices)),
        QStringLiteral("GetDevices 0x00000029\n"
                       "index  product  USB-Orbin-32  name\n"
                       "0      $8004    yes           USB-Orbin-32\n"
                       "3      $1234    no            Say \"hi\"\\x0a\\\\\n"
                       "5      (QueryDeviceInfo(device 5) failed with code 9 (0x00000009))\n"
                       "-3     the reserved index: the library chooses the device (the default of -d)\n"));
    // The failed device has only its index and error, so a reader must check for error before
    // using the name. Products are decimal here, 32772 for $8004, because JSON has no hex numbers.
    QCOMPARE(q(listJson(0x29, devices)),
             QStringLiteral(
                 "{\"mask\":\"0x00000029\",\"devices\":["
                 "{\"index\":0,\"product\":32772,\"name\":\"USB-Orbin-32\",\"orbin32\":true},"
                 "{\"index\":3,\"product\":4660,\"name\":\"Say \\\"hi\\\"\\u000a\\\\\",\"orbin32\":false},"
                 "{\"index\":5,\"error\":9}],\"reserved_index\":-3}\n"));
    // An empty list still prints a line saying so and the reserved index, which remains usable as
    // the default of -d.
    QCOMPARE(q(listText(0, {})),
             QStringLiteral("GetDevices 0x00000000\n"
                            "no device at indexes 0-7\n"
                            "-3     the reserved index: the library chooses the device (the "
                            "default of -d)\n"));
}

// Names come from the library: any bytes at all. Text and JSON escape what is not UTF-8 and every
// control character (C1 too: 0x9b is the terminal's one-byte CSI), and leave the rest alone.
void TestDioLogic::escapedNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");
    QTest::newRow("plain") << QByteArray("USB-Orbin-32") << "USB-Orbin-32"
                           << "USB-Orbin-32";
    QTest::newRow("UTF-8 letters stay") << QByteArray("Carte \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")
                                        << QString::fromUtf8("Carte \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")
                                        << QString::fromUtf8("Carte \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
    QTest::newRow("Latin-1 byte") << QByteArray("Carte \xe9") << "Carte \\xe9"
                                  << "Carte \\u00e9";
    // The literal is split because a hex escape in C++ takes every hex digit that follows: "\x9b2"
    // would be read as one oversized character. The two pieces are joined after the escape has
    // ended.
    QTest::newRow("8-bit CSI") << QByteArray("a\x9b"
                                             "2Jb")
                               << "a\\x9b2Jb"
                               << "a\\u009b2Jb";
    // The two bytes c2 9b are valid UTF-8 for U+009B, so they give one escape, not two. Being well
    // formed is not enough: the decoded character is a control character and must not reach the
    // terminal.
    QTest::newRow("CSI as UTF-8 C1") << QByteArray("a\xc2\x9b"
                                                   "2J")
                                     << "a\\x9b2J"
                                     << "a\\u009b2J";
    QTest::newRow("ESC and DEL") << QByteArray("\x1b[2J\x7f") << "\\x1b[2J\\x7f"
                                 << "\\u001b[2J\\u007f";
    // c0 af would decode to a slash in a decoder that allows longer forms than needed. It is not
    // valid UTF-8, so each byte is escaped separately. The surrogate, cut and out-of-range rows
    // below follow the same rule.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "\\xc0\\xaf"
                                    << "\\u00c0\\u00af";
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << "\\xed\\xa0\\x80"
                               << "\\u00ed\\u00a0\\u0080";
    QTest::newRow("cut sequence at the end") << QByteArray("x\xe2\x82") << "x\\xe2\\x82"
                                             << "x\\u00e2\\u0082";
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "\\xf4\\x90\\x80\\x80"
                                     << "\\u00f4\\u0090\\u0080\\u0080";
    // The name contains the four characters \x41 literally. Doubling the backslash in the text
    // keeps them apart from an escape made by the program. The quote needs escaping only in JSON,
    // where it would end the string.
    QTest::newRow("backslash and quote") << QByteArray("a\\x41\"") << "a\\\\x41\""
                                         << "a\\\\x41\\\"";
}

void TestDioLogic::escapedNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    QFETCH(QString, json);
    const std::vector<DeviceEntry> devices{{1, 0, 0x8004, name.toStdString()}};
    const QString listed = q(listText(0x2, devices));
    // The match starts in the column before the name and runs to the line's end, so extra or
    // missing characters on either side of the name are caught. Product 0x8004 is what makes that
    // column say yes.
    QVERIFY2(listed.contains(QStringLiteral("yes           ") + text + QLatin1Char('\n')),
             qPrintable(listed));
    const std::string document = listJson(0x2, devices);
    QVERIFY2(q(document).contains(QStringLiteral("\"name\":\"") + json + QLatin1Char('"')), document.c_str());
    // A strict parser takes it, and reads the name back: a stray byte as its Latin-1 letter.
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(QByteArray::fromStdString(document), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QString readBack =
        parsed.object().value("devices").toArray().at(0).toObject().value("name").toString();
    QCOMPARE(readBack.size() >= 1, true);
    // U+FFFD is what Qt puts in place of bytes it can't decode. Its absence shows that no
    // malformed byte got into the JSON document.
    QVERIFY(!readBack.contains(QChar(0xFFFD)));
}

void TestDioLogic::deviceNames_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<uint>("length");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("length as returned") << QByteArray("USB-Orbin-32xyz") << 12u << QByteArray("USB-Orbin-32");
    // The size is passed because a QByteArray built from a plain C string would stop at the NUL
    // and lose the part the row is about. Of the 10 bytes, the name keeps the 5 before the NUL.
    QTest::newRow("cut at a NUL") << QByteArray("Board\0junk", 10) << 10u << QByteArray("Board");
    // A reported length of 1000 must not lead to a read past the 16 bytes of the buffer: the
    // capacity limits it, and the name is those 16 characters, with no terminating NUL among them.
    QTest::newRow("length beyond the capacity") << QByteArray(16, 'n') << 1000u << QByteArray(16, 'n');
    QTest::newRow("empty") << QByteArray("abc") << 0u << QByteArray();
}

void TestDioLogic::deviceNames()
{
    QFETCH(QByteArray, buffer);
    QFETCH(uint, length);
    QFETCH(QByteArray, name);
    QCOMPARE(QByteArray::fromStdString(deviceName(buffer.constData(), length, uint32_t(buffer.size()))),
             name);
}

void TestDioLogic::monitorLines_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("after");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("json");
    // At the start there is no earlier word, so the before column is ignored. The line says start
    // and the JSON has an empty changed object, although the word itself is all ones.
    QTest::newRow("start") << true << 0u << 0xFFFFFFFFu << "T 0xffffffff start\n"
                           << "{\"time\":\"T\",\"word\":\"0xffffffff\",\"start\":true,\"changed\":{}}\n";
    QTest::newRow("one input low") << false << 0xFFFFFFFFu << 0xFFFFFFF7u << "T 0xfffffff7 A3=0\n"
                                   << "{\"time\":\"T\",\"word\":\"0xfffffff7\",\"changed\":{\"A3\":0}}\n";
    // The changed bits are 0x00000100 ^ 0x80000001 = 0x80000101, which is channels 0, 8 and 31.
    // Each is printed with its new level, so B0, which was high, shows 0.
    QTest::newRow("several, in channel order")
        << false << 0x00000100u << 0x80000001u << "T 0x80000001 A0=1 B0=0 D7=1\n"
        << "{\"time\":\"T\",\"word\":\"0x80000001\",\"changed\":{\"A0\":1,\"B0\":0,\"D7\":1}}\n";
}

void TestDioLogic::monitorLines()
{
    QFETCH(bool, start);
    QFETCH(uint, before);
    QFETCH(uint, after);
    QFETCH(QString, text);
    QFETCH(QString, json);
    const uint32_t previous = before;
    // A null pointer, not a special word, marks the first line, since each 32-bit value is a
    // possible reading of the channels.
    QCOMPARE(q(monitorText("T", after, start ? nullptr : &previous)), text);
    QCOMPARE(q(monitorJson("T", after, start ? nullptr : &previous)), json);
}

void TestDioLogic::callFailures()
{
    // The code is shown in decimal and in hex, both unsigned, so 0xFFFFFFFF is 4294967295 and not
    // -1. The device index, in contrast, is printed signed.
    QCOMPARE(q(callFailure("DIO_ReadAll", kReservedIndex, 3)),
             QStringLiteral("DIO_ReadAll(device -3) failed with code 3 (0x00000003)"));
    QCOMPARE(q(callFailure("DIO_Configure", 7, 0xFFFFFFFFu)),
             QStringLiteral("DIO_Configure(device 7) failed with code 4294967295 (0xffffffff)"));
}

// Builds a main that needs no display, since nothing here uses the GUI. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDioLogic)
#include "tst_dio_logic.moc"
