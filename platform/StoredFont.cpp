// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StoredFont.h"

namespace platform {

QStringList storedFamilies(StoredFace face)
{
    switch (face) {
    case StoredFace::Tahoma:
        return {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};
    case StoredFace::Verdana:
        return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
    case StoredFace::MsSansSerif:
        break;
    }
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}

QFont storedFont(StoredFace face)
{
    // Qt takes the first family it finds installed, so naming them all draws with the stored
    // face where it is installed and with its first installed stand-in elsewhere.
    QFont font;
    font.setFamilies(storedFamilies(face));
    return font;
}

QFont formFont()
{
    QFont font = storedFont(StoredFace::MsSansSerif);
    font.setPixelSize(11);
    return font;
}

} // namespace platform
