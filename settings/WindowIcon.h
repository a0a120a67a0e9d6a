// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QImage>

// Settings' window icon. The 32 x 32 bitmap is compiled in as XPM source (resources/icon.xpm,
// which the boardphoto tool draws with icon.png), so it is read without Qt's look-up of its
// image-format plug-ins, which reading the PNG costs a new process about 2 ms.
namespace windowicon {

// The bitmap: 32 x 32, sixteen colours and transparency, the same pixels as icon.png.
QImage settingsImage();

// The icon given to the program's windows.
QIcon settingsIcon();

} // namespace windowicon
