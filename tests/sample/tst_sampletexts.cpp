// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Texts built from library answers: device names (within their buffer), rows and statuses.

#include "SampleTexts.h"

#include <QtTest/QTest>

#include <memory>

using namespace sampletexts;

// Table-driven checks of the functions that turn plain values into the sample's texts, with no
// window and no board. Each _data method fills a table, and Qt Test runs the method of the
// matching name once per row, fetching the columns by name, so a column's name and type must agree
// in both. The expected texts are spelled out whole, so a change of wording in the program has to
// be made here too. The methods share no state and do not depend on their order.
class TestSampleTexts : public QObject
{
    Q_OBJECT

private slots:
    void deviceNameStaysInItsBuffer_data();
    void deviceNameStaysInItsBuffer();
    void rowTexts_data();
    void rowTexts();
    void statusTexts();
    void statusWorthSaying_data();
    void statusWorthSaying();
    void levelImageTexts_data();
    void levelImageTexts();
};

// The length column is unsigned, but the expectations read it as a signed 32-bit number: uint(-1)
// and 0x80000000 are negative and give an empty name, while 0x7FFFFFFF is positive and is cut to
// the buffer's 256 characters.
void TestSampleTexts::deviceNameStaysInItsBuffer_data()
{
    QTest::addColumn<QByteArray>("content"); // the buffer's bytes; the rest stays zero
    QTest::addColumn<uint>("reportedLength");
    QTest::addColumn<QString>("expected");

    const QByteArray full(256, 'A'); // fills the buffer, no terminator
    QTest::newRow("terminated name") << QByteArray("USB-Orbin-32") << 12u << QStringLiteral("USB-Orbin-32");
    QTest::newRow("cut to the length") << QByteArray("USB-Orbin-32") << 3u << QStringLiteral("USB");
    QTest::newRow("zero length") << QByteArray("USB-Orbin-32") << 0u << QString();
    // The explicit size of 8 is needed: built from the literal alone, the array would end at the
    // zero and lose the junk behind it. The length covers all 8 bytes, yet the name has to stop
    // after 3.
    QTest::newRow("ends at its terminator") << QByteArray("USB\0junk", 8) << 8u << QStringLiteral("USB");
    QTest::newRow("unterminated, full length") << full << 256u << QString::fromLatin1(full);
    QTest::newRow("unterminated, length above the buffer") << full << 1000u << QString::fromLatin1(full);
    QTest::newRow("length just above the buffer") << full << 257u << QString::fromLatin1(full);
    QTest::newRow("negative length") << full << uint(-1) << QString();
    QTest::newRow("most negative length") << full << 0x80000000u << QString();
    QTest::newRow("largest positive length") << full << 0x7FFFFFFFu << QString::fromLatin1(full);
    // E4 and F6 are ä and ö in Latin-1, one byte each, so 6 + 2 bytes make the length 8. Read as
    // UTF-8 these bytes would be invalid.
    QTest::newRow("8-bit characters") << QByteArray("Karte \xE4\xF6") << 8u << QStringLiteral("Karte äö");
}

void TestSampleTexts::deviceNameStaysInItsBuffer()
{
    QFETCH(QByteArray, content);
    QFETCH(uint, reportedLength);
    QFETCH(QString, expected);
    // A buffer of exactly 256 characters on the heap: a read past it is caught by the
    // address sanitizer of the CI build.
    constexpr std::size_t capacity = 256;
    // make_unique zeroes the array, so short content is followed by terminators. The rows with 256
    // letters overwrite every zero, and then only the capacity can end the name.
    const auto buffer = std::make_unique<char[]>(capacity);
    std::memcpy(buffer.get(), content.constData(),
                std::min<std::size_t>(std::size_t(content.size()), capacity));
    QCOMPARE(deviceName(buffer.get(), capacity, reportedLength), expected);
}

// The text column is itself made by noDeviceText and presentDeviceText, so a row checks these
// together with deviceRowText, which puts the index in front.
void TestSampleTexts::rowTexts_data()
{
    QTest::addColumn<int>("deviceIndex");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no device") << 0 << noDeviceText() << QStringLiteral("0: <no device at this index>");
    QTest::newRow("usable") << 3 << presentDeviceText(QStringLiteral("USB-Orbin-32"), true)
                            << QStringLiteral("3: USB-Orbin-32");
    QTest::newRow("other product") << 7 << presentDeviceText(QStringLiteral("Other"), false)
                                   << QStringLiteral("7: Other <not for this sample>");
    // An empty name still keeps the space before the note, hence the two spaces after the colon.
    QTest::newRow("other product without a name")
        << 1 << presentDeviceText(QString(), false) << QStringLiteral("1:  <not for this sample>");
}

void TestSampleTexts::rowTexts()
{
    QFETCH(int, deviceIndex);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(deviceRowText(deviceIndex, text), expected);
}

void TestSampleTexts::statusTexts()
{
    QCOMPARE(detectStatusText(true), QStringLiteral("Select the device you want to work with and click Go."));
    QCOMPARE(detectStatusText(false),
             QStringLiteral(
                 "No compatible devices found; your device may not be installed, or may not be installed "
                 "properly. Click Redetect to check again."));
    QCOMPARE(readStatusText(0), QStringLiteral("OK"));
    QCOMPARE(readStatusText(1), QStringLiteral("Error 1"));
    // Codes are printed as unsigned decimals: this one must not come out as -1, nor the next as a
    // negative number.
    QCOMPARE(readStatusText(0xFFFFFFFF), QStringLiteral("Error 4294967295"));
    QCOMPARE(readStatusText(0x80000000), QStringLiteral("Error 2147483648"));
    QCOMPARE(statusAccessibleName(QString()), QStringLiteral("Status"));
    QCOMPARE(statusAccessibleName(QStringLiteral("Error 3")), QStringLiteral("Status: Error 3"));
}

// An empty previous text stands for no reading yet. A status is worth saying when it differs from
// the one before, except that a first OK stays silent.
void TestSampleTexts::statusWorthSaying_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("said");
    QTest::newRow("first reading good") << QString() << QStringLiteral("OK") << false;
    QTest::newRow("first reading failed") << QString() << QStringLiteral("Error 3") << true;
    QTest::newRow("failure") << QStringLiteral("OK") << QStringLiteral("Error 3") << true;
    QTest::newRow("recovery") << QStringLiteral("Error 3") << QStringLiteral("OK") << true;
    QTest::newRow("another failure") << QStringLiteral("Error 3") << QStringLiteral("Error 5") << true;
    QTest::newRow("still failing") << QStringLiteral("Error 3") << QStringLiteral("Error 3") << false;
    QTest::newRow("still good") << QStringLiteral("OK") << QStringLiteral("OK") << false;
}

void TestSampleTexts::statusWorthSaying()
{
    QFETCH(QString, previous);
    QFETCH(QString, status);
    QFETCH(bool, said);
    // The qualification is needed: inside the class, the test method of the same name hides the
    // function that the using directive brings in.
    QCOMPARE(sampletexts::statusWorthSaying(previous, status), said);
}

// Channels count eight bits to a port: 13 = 8 + 5 is port B bit 5, and 23 = 2 x 8 + 7 is port C
// bit 7. The state depends on the row letter as well as on the picture: HighLit is "lit" in row H
// but "lit, reads high" in row I.
void TestSampleTexts::levelImageTexts_data()
{
    using levelpictures::LevelPicture;
    QTest::addColumn<int>("channel");
    QTest::addColumn<char>("row");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("state");

    // The picture goes into the table as an int, to match its column, and levelImageTexts casts it
    // back.
    const auto row = [](const char *name, int channel, char letter, LevelPicture picture, const char *caption,
                        const char *state) {
        QTest::newRow(name) << channel << letter << int(picture) << QString::fromLatin1(caption)
                            << QString::fromLatin1(state);
    };
    row("port A bit 0, high lit", 0, 'H', LevelPicture::HighLit, "Channel 0, port A bit 0, Out High", "lit");
    row("port B bit 0, high dimmed", 8, 'H', LevelPicture::HighDim, "Channel 8, port B bit 0, Out High",
        "dimmed");
    row("input before a reading", 13, 'I', LevelPicture::InputLit, "Channel 13, port B bit 5, Input", "lit");
    row("input reading high", 16, 'I', LevelPicture::HighLit, "Channel 16, port C bit 0, Input",
        "lit, reads high");
    row("input reading low", 23, 'I', LevelPicture::LowLit, "Channel 23, port C bit 7, Input",
        "lit, reads low");
    row("input of an output", 24, 'I', LevelPicture::InputDim, "Channel 24, port D bit 0, Input", "dimmed");
    row("low output", 31, 'L', LevelPicture::LowLit, "Channel 31, port D bit 7, Out Low", "lit");
    row("low dimmed", 7, 'L', LevelPicture::LowDim, "Channel 7, port A bit 7, Out Low", "dimmed");
}

void TestSampleTexts::levelImageTexts()
{
    QFETCH(int, channel);
    QFETCH(char, row);
    QFETCH(int, picture);
    QFETCH(QString, caption);
    QFETCH(QString, state);
    QCOMPARE(levelImageCaption(channel, row), caption);
    QCOMPARE(levelPictureState(row, levelpictures::LevelPicture(picture)), state);
}

QTEST_APPLESS_MAIN(TestSampleTexts)
#include "tst_sampletexts.moc"
