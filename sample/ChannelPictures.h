// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "LevelPictures.h"

#include <cstdint>
#include <optional>

// Which of the six level pictures the three buttons of a channel show (Out Low, Input, Out
// High), from the channel's direction and level. No widget: the window puts the pictures up.
namespace channelpictures {

using levelpictures::LevelPicture;

// The pictures of one channel's buttons; an empty one keeps the picture it shows.
struct ChannelPictures
{
    std::optional<LevelPicture> low;
    std::optional<LevelPicture> input;
    std::optional<LevelPicture> high;
    bool operator==(const ChannelPictures &) const = default;
};

// After a read, from the direction mask (bit set = output) and the word of levels. An input
// shows its level on its Input button; an output lights the button of the level it drives and
// dims the other. The buttons the channel's direction leaves alone keep their pictures.
ChannelPictures afterRead(uint32_t outputMask, uint32_t levels, int channel);

// When the user chooses a button of the row 'H' or 'L', or else Input (as every channel is
// before the first read): the chosen one lit, the other two dimmed.
ChannelPictures chosen(char row);

} // namespace channelpictures
