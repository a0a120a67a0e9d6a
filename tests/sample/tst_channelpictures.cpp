// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Which picture each of a channel's three buttons shows, from its direction and level.

#include "ChannelPictures.h"

#include <QtTest/QTest>

using channelpictures::ChannelPictures;
using levelpictures::LevelPicture;

namespace {

// "low/input/high", each a picture name or "keep".
QString describe(const ChannelPictures &pictures)
{
    const auto name = [](std::optional<LevelPicture> picture) {
        if (!picture)
            return QStringLiteral("keep");
        switch (*picture) {
        case LevelPicture::LowLit:
            return QStringLiteral("LowLit");
        case LevelPicture::InputLit:
            return QStringLiteral("InputLit");
        case LevelPicture::HighLit:
            return QStringLiteral("HighLit");
        case LevelPicture::LowDim:
            return QStringLiteral("LowDim");
        case LevelPicture::InputDim:
            return QStringLiteral("InputDim");
        case LevelPicture::HighDim:
            break;
        }
        return QStringLiteral("HighDim");
    };
    return name(pictures.low) + QLatin1Char('/') + name(pictures.input) + QLatin1Char('/') +
           name(pictures.high);
}

} // namespace

class TestChannelPictures : public QObject
{
    Q_OBJECT

private slots:
    void afterRead_data();
    void afterRead();
    void chosen_data();
    void chosen();
};

void TestChannelPictures::afterRead_data()
{
    QTest::addColumn<uint>("outputMask");
    QTest::addColumn<uint>("levels");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("pictures");

    // An input shows its level on Input alone; the Out buttons keep their dimmed pictures.
    QTest::newRow("input reads high") << 0u << 0xFFFFFFFFu << 0 << "keep/HighLit/keep";
    QTest::newRow("input reads low") << 0u << 0u << 0 << "keep/LowLit/keep";
    // An output lights the level it drives and dims the other; Input keeps its picture.
    QTest::newRow("output high") << 0x1u << 0x1u << 0 << "LowDim/keep/HighLit";
    QTest::newRow("output low") << 0x1u << 0u << 0 << "LowLit/keep/HighDim";
    // Only the channel's own bits count, up to the last channel.
    QTest::newRow("neighbours are outputs, high") << 0xFFFFFFF7u << 0x8u << 3 << "keep/HighLit/keep";
    QTest::newRow("neighbours high, output low") << 0x8u << 0xFFFFFFF7u << 3 << "LowLit/keep/HighDim";
    QTest::newRow("last channel, output high") << 0x80000000u << 0x80000000u << 31 << "LowDim/keep/HighLit";
    QTest::newRow("last channel, input low") << 0x7FFFFFFFu << 0x7FFFFFFFu << 31 << "keep/LowLit/keep";
}

void TestChannelPictures::afterRead()
{
    QFETCH(uint, outputMask);
    QFETCH(uint, levels);
    QFETCH(int, channel);
    QFETCH(QString, pictures);
    QCOMPARE(describe(channelpictures::afterRead(outputMask, levels, channel)), pictures);
}

void TestChannelPictures::chosen_data()
{
    QTest::addColumn<char>("row");
    QTest::addColumn<QString>("pictures");
    QTest::newRow("Out High") << 'H' << "LowDim/InputDim/HighLit";
    QTest::newRow("Out Low") << 'L' << "LowLit/InputDim/HighDim";
    QTest::newRow("Input") << 'I' << "LowDim/InputLit/HighDim";
}

void TestChannelPictures::chosen()
{
    QFETCH(char, row);
    QFETCH(QString, pictures);
    // Every button gets a picture: nothing of the former direction stays.
    QCOMPARE(describe(channelpictures::chosen(row)), pictures);
}

QTEST_GUILESS_MAIN(TestChannelPictures)
#include "tst_channelpictures.moc"
