// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HighlightKinds.h"

#include <array>

namespace {

// Indexed by the kind's ordinal. The kind menus stand in the order Settings, Calibration,
// Options.
const std::array<THighlightKindInfo, 3> KindTable = {{
    {htOptions, 0x00FF0000, 0.25f, 1.0f, 0.5f, "&Options", "Options", 2, "information"},
    {htSettings, 0x0000FFFF, 0.5f, 1.0f, 0.75f, "&Settings", "Settings", 0, "jumper to set"},
    {htCalibration, 0x000000FF, 0.5f, 1.0f, 0.75f, "&Calibration", "Calibration", 1, "calibration"},
}};

} // namespace

std::span<const THighlightKindInfo> highlightKinds()
{
    return KindTable;
}

bool isHighlightKind(THighlightType kind)
{
    return static_cast<std::size_t>(kind) < KindTable.size();
}

const THighlightKindInfo &highlightKindInfo(THighlightType kind)
{
    return isHighlightKind(kind) ? KindTable[kind] : KindTable[htSettings];
}
