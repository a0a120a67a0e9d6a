// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "ChannelPictures.h"

namespace channelpictures {

ChannelPictures afterRead(uint32_t outputMask, uint32_t levels, int channel)
{
    // The channel must lie in 0 to 31: shifting a 32-bit value any further is undefined.
    const uint32_t bit = uint32_t(1) << channel;
    const bool high = levels & bit;
    // With outputMask 0x5 and levels 0x4, channel 1 is a low input (LowLit on Input), channel 0
    // drives low and channel 2 drives high.
    if (!(outputMask & bit))
        return {std::nullopt, high ? LevelPicture::HighLit : LevelPicture::LowLit, std::nullopt};
    if (high)
        return {LevelPicture::LowDim, std::nullopt, LevelPicture::HighLit};
    return {LevelPicture::LowLit, std::nullopt, LevelPicture::HighDim};
}

ChannelPictures chosen(char row)
{
    switch (row) {
    case 'H':
        return {LevelPicture::LowDim, LevelPicture::InputDim, LevelPicture::HighLit};
    case 'L':
        return {LevelPicture::LowLit, LevelPicture::InputDim, LevelPicture::HighDim};
    default:
        break;
    }
    // Any other character, a lowercase 'h' too, ends here as Input.
    return {LevelPicture::LowDim, LevelPicture::InputLit, LevelPicture::HighDim};
}

} // namespace channelpictures
