// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// The picture beside the power jumper: the DC input jack as a circuit symbol, 112 x 48
// pixels, 24 bits per pixel, black on white. GND at the left, +9V at the right; between them
// the jack's sleeve, a circle open to the right joined by a line to GND, and its pin, a
// filled dot in the circle's centre joined by a line to +9V through the opening.
QImage dcInputSymbol();
