#include "HighlightKinds.h"

namespace {

// Indexed by the kind's ordinal. The kind menus stand in the order Settings, Calibration,
// Options, all before "&Help"; a missing menu is inserted before the first of its successors.
const std::array<THighlightKindInfo, 3> KindTable = {{
    {htOptions, 0x00FF0000, 0.25f, 1.0f, 0.5f, "&Options", "Options", {"&Help", nullptr, nullptr}},
    {htSettings,
     0x0000FFFF,
     0.5f,
     1.0f,
     0.75f,
     "&Settings",
     "Settings",
     {"&Calibration", "&Options", "&Help"}},
    {htCalibration,
     0x000000FF,
     0.5f,
     1.0f,
     0.75f,
     "&Calibration",
     "Calibration",
     {"&Options", "&Help", nullptr}},
}};

} // namespace

const THighlightKindInfo &highlightKindInfo(THighlightType kind)
{
    // A kind outside the table (only reachable through a cast) reads as the default kind.
    const auto index = static_cast<std::size_t>(kind);
    return index < KindTable.size() ? KindTable[index] : KindTable[htSettings];
}
