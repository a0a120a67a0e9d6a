// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "LevelPictures.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// The texts that the sample builds from library answers: the rows and the status of the
// device selection dialog, and the status of a read in the port control window.
namespace sampletexts {

// The product identifier of the board this sample drives.
inline constexpr uint32_t SampleProductId = 0x8004;

// The name a device reported into a buffer of `capacity` characters, cut to the length it
// answered. The length is taken as a signed count and kept within 0..capacity, and the
// name ends at its first NUL, so a length beyond the buffer, a negative one or a name
// without a terminator never makes the name run past the buffer.
QString deviceName(const char *buffer, std::size_t capacity, uint32_t reportedLength);

// What a row says after the index: the name alone for a usable device, the name with the
// "not for this sample" remark for any other product, or that no device is there.
QString presentDeviceText(const QString &name, bool usable);
QString noDeviceText();

// A whole row: the device index, ": " and the row's text.
QString deviceRowText(int deviceIndex, const QString &text);

// The dialog's status after a detection pass.
QString detectStatusText(bool usableDeviceFound);

// The port control window's status after a read: "OK", or "Error " and the code as an
// unsigned decimal number.
QString readStatusText(uint32_t result);

// How screen readers name the status text: "Status", then ": " and the text when there is one.
QString statusAccessibleName(const QString &status);

// Whether a change of the status is spoken unasked: every failure and every recovery, but not
// the first reading's "OK" at start, which is no news.
bool statusWorthSaying(const QString &previous, const QString &status);

// ---- The level pictures, in words: their accessible names and tooltips ----
// Rows of picture buttons by the letter in their names: 'H' "Out High", 'I' "Input" and
// 'L' "Out Low".

// What a picture button stands for: "Channel 8, port B bit 0, Out High".
QString levelImageCaption(int channel, char row);

// The state the button's picture shows: "lit" for the choice in force, "dimmed" for the
// others; an input channel's lit Input button tells its level: "lit, reads high" (the plus)
// or "lit, reads low" (the ring).
QString levelPictureState(char row, levelpictures::LevelPicture picture);

// What a picture button does, for screen readers: "Makes the channel an output driven high".
QString levelImageAction(char row);

} // namespace sampletexts
