# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Channels and words as the board numbers them: channel n is bit n of every 32-bit word, and
ports A, B, C and D are channels 0-7, 8-15, 16-23 and 24-31 ("A0".."D7")."""

from __future__ import annotations

from typing import Union

#: A channel: its number 0-31, or its port letter and bit, "A0".."D7" (either case).
Channel = Union[int, str]

CHANNEL_COUNT = 32
WORD_MASK = 0xFFFFFFFF
_PORTS = "ABCD"


def channel_number(channel: Channel) -> int:
    """The number 0-31 of a channel given as a number or as a name such as "B3".

    Raises ValueError for anything else (a bool is not taken for a number).
    """
    if isinstance(channel, bool):
        raise ValueError(f"{channel!r} is not a channel: give 0-31 or A0-D7")
    if isinstance(channel, int):
        if 0 <= channel < CHANNEL_COUNT:
            return channel
        raise ValueError(f"channel {channel} is outside 0-31")
    if isinstance(channel, str) and len(channel) == 2:
        port = _PORTS.find(channel[0].upper())
        bit = channel[1]
        if port >= 0 and bit in "01234567":
            return 8 * port + int(bit)
    raise ValueError(f"{channel!r} is not a channel: give 0-31 or A0-D7")


def channel_name(number: int) -> str:
    """The name of channel 0-31, "A0".."D7"."""
    if isinstance(number, bool) or not isinstance(number, int) or not 0 <= number < CHANNEL_COUNT:
        raise ValueError(f"{number!r} is not a channel number 0-31")
    return f"{_PORTS[number // 8]}{number % 8}"


#: Every channel's name, in channel order: CHANNEL_NAMES[n] is the name of channel n.
CHANNEL_NAMES = tuple(channel_name(number) for number in range(CHANNEL_COUNT))


def check_word(word: int, what: str) -> int:
    """The word itself when it is an int of 32 bits (0 to 0xFFFFFFFF); else ValueError."""
    if isinstance(word, bool) or not isinstance(word, int):
        raise ValueError(f"{what} must be an int of 32 bits, not {word!r}")
    if not 0 <= word <= WORD_MASK:
        raise ValueError(f"{what} {word:#x} is outside 32 bits (0 to 0xffffffff)")
    return word


def changed_channels(before: int, after: int) -> dict[str, bool]:
    """The channels whose level differs between two words, by name, with their new level."""
    changed = before ^ after
    return {
        CHANNEL_NAMES[n]: bool(after >> n & 1) for n in range(CHANNEL_COUNT) if changed >> n & 1
    }
