// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QStringList>

// The faces the stored windows name. None of them need be installed: each comes with the free
// faces that stand in for it, the metric-compatible one first.
namespace platform {

enum class StoredFace
{
    MsSansSerif, // "MS Sans Serif": the forms' default font
    Tahoma,      // the supporter's header and the PCI window's memo
    Verdana,     // the help window's heading
};

// The families of a face: the stored one first, then its stand-ins in the order they are taken.
QStringList storedFamilies(StoredFace face);

// A font of the face, at the default size: callers set the size and weight. It names every
// family of the face, so it draws with the first of them that is installed.
QFont storedFont(StoredFace face);

// The forms' default font: "MS Sans Serif", 8 point at 96 pixels per inch (11 pixels high).
QFont formFont();

} // namespace platform
