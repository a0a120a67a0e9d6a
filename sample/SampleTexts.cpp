// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SampleTexts.h"

#include <algorithm>
#include <cstring>

namespace sampletexts {

QString deviceName(const char *buffer, std::size_t capacity, uint32_t reportedLength)
{
    // The library answers the length in a 32-bit word; a "negative" one (as signed) means
    // nothing usable came back.
    const int32_t signedLength = int32_t(reportedLength);
    // The sign is tested before the conversion to size_t, which would turn a negative count into a
    // huge one. With a capacity of 64, a reported 0xFFFFFFFF reads as -1 and gives 0, while 300
    // gives 64.
    const std::size_t length = signedLength <= 0 ? 0 : std::min(std::size_t(signedLength), capacity);
    // The search stops at the clamped length, so bytes past it are never examined. A length of 0
    // finds no terminator and yields an empty name.
    const void *terminator = std::memchr(buffer, '\0', length);
    const std::size_t nameLength =
        terminator ? std::size_t(static_cast<const char *>(terminator) - buffer) : length;
    // Names are 8-bit characters; Latin-1 maps every byte to a character, so no byte is lost.
    return QString::fromLatin1(buffer, qsizetype(nameLength));
}

QString presentDeviceText(const QString &name, bool usable)
{
    return usable ? name : name + QStringLiteral(" <not for this sample>");
}

QString noDeviceText()
{
    return QStringLiteral("<no device at this index>");
}

QString deviceRowText(int deviceIndex, const QString &text)
{
    return QString::number(deviceIndex) + QStringLiteral(": ") + text;
}

QString detectStatusText(bool usableDeviceFound)
{
    if (usableDeviceFound)
        return QStringLiteral("Select the device you want to work with and click Go.");
    return QStringLiteral(
        "No compatible devices found; your device may not be installed, or may not be installed "
        "properly. Click Redetect to check again.");
}

QString readStatusText(uint32_t result)
{
    if (result == 0)
        return QStringLiteral("OK");
    // The code stays unsigned, so 0xFFFFFFFF reads "Error 4294967295" and not "Error -1".
    return QStringLiteral("Error ") + QString::number(result);
}

QString statusAccessibleName(const QString &status)
{
    if (status.isEmpty())
        return QStringLiteral("Status");
    return QStringLiteral("Status: ") + status;
}

bool statusWorthSaying(const QString &previous, const QString &status)
{
    if (status == previous || status.isEmpty())
        return false;
    // With nothing shown before, "OK" stays silent but "Error 3" is spoken; "OK" after "Error 3"
    // is spoken too, because the previous text is not empty. Comparing with readStatusText(0)
    // keeps this rule in step with the wording.
    return !(previous.isEmpty() && status == readStatusText(0));
}

namespace {

QString rowCaption(char row)
{
    switch (row) {
    case 'H':
        return QStringLiteral("Out High");
    case 'I':
        return QStringLiteral("Input");
    // Any letter other than 'H' and 'I' counts as the low row, here and in levelImageAction, so a
    // new row letter needs a case in both.
    default:
        return QStringLiteral("Out Low");
    }
}

} // namespace

QString levelImageCaption(int channel, char row)
{
    // Eight channels make a port: channel 13 gives 13 / 8 = 1, port B, and 13 % 8 = 5, bit 5.
    const QChar port = QLatin1Char(char('A' + channel / 8));
    return QStringLiteral("Channel %1, port %2 bit %3, %4")
        .arg(channel)
        .arg(port)
        .arg(channel % 8)
        .arg(rowCaption(row));
}

QString levelPictureState(char row, levelpictures::LevelPicture picture)
{
    using levelpictures::LevelPicture;
    // The pictures come as literals, so that assigning a state costs no allocation.
    switch (picture) {
    case LevelPicture::LowDim:
    case LevelPicture::InputDim:
    case LevelPicture::HighDim:
        return QStringLiteral("dimmed");
    case LevelPicture::HighLit:
        // Only the Input row adds a level; on the output rows a lit picture just marks the choice
        // in force.
        return row == 'I' ? QStringLiteral("lit, reads high") : QStringLiteral("lit");
    case LevelPicture::LowLit:
        return row == 'I' ? QStringLiteral("lit, reads low") : QStringLiteral("lit");
    // Lit without a level, so the shared return below answers. Having no default lets compilers
    // warn when an enumerator is added but not handled.
    case LevelPicture::InputLit:
        break;
    }
    return QStringLiteral("lit");
}

QString levelImageAction(char row)
{
    switch (row) {
    case 'H':
        return QStringLiteral("Makes the channel an output driven high");
    case 'I':
        return QStringLiteral("Makes the channel an input");
    default:
        return QStringLiteral("Makes the channel an output driven low");
    }
}

} // namespace sampletexts
