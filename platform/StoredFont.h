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

// A font of the face, at the default size: callers set the size and weight. The first call for
// a face settles once per process which installed family stands in for the stored one (see
// resolveStoredFamilies); the font names the same families either way.
QFont storedFont(StoredFace face);

// The forms' default font: "MS Sans Serif", 8 point at 96 pixels per inch (11 pixels high).
QFont formFont();

// Where in `families` the first one that `installed` holds stands (the names of the font
// database, each possibly followed by " [Foundry]"; compared without regard to case); -1 when
// none is installed.
int firstInstalled(const QStringList &families, const QStringList &installed);

// Makes the font database match the stored family of `families` (the first) as the first of
// its stand-ins that is installed, when the stored one is not. Without it every font that names
// the stored family first has Qt ask the system for fall-backs of that family, a slow search
// through every installed face, before it tries the stand-ins and takes the same one. Answers
// the family that now stands in (empty when the stored family is installed itself or no
// stand-in is). Needs the application object.
QString resolveStoredFamilies(const QStringList &families);

} // namespace platform
