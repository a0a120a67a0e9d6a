// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

class TImage;
class TMainForm;

// What the port control window shows, in words, for tests to compare.

// Which of the six level pictures a picture is ("LowLit" ... "HighDim"), "none" for no
// picture and "other" for any other.
QString pictureName(const QImage &picture);

// The pictures of a channel, top to bottom: Out High, Input, Out Low.
QString look(int channel);

// The image control of a channel and row ('H', 'I' or 'L'), found by its name.
TImage *image(const TMainForm &form, int channel, char row);
