# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Channel names and numbers, words, and the changes between two words."""

from __future__ import annotations

import pytest

import orbin32
from orbin32._channels import changed_channels, check_word


@pytest.mark.parametrize(
    ("channel", "number"),
    [(0, 0), (31, 31), ("A0", 0), ("a7", 7), ("B0", 8), ("c3", 19), ("D7", 31)],
)
def test_channel_numbers(channel: orbin32.Channel, number: int) -> None:
    assert orbin32.channel_number(channel) == number
    assert orbin32.channel_name(number) == orbin32.CHANNEL_NAMES[number]


@pytest.mark.parametrize("channel", [-1, 32, "E0", "A8", "A", "A01", "", "0", True, 3.0, None])
def test_what_is_no_channel(channel: object) -> None:
    with pytest.raises(ValueError):
        orbin32.channel_number(channel)  # type: ignore[arg-type]


@pytest.mark.parametrize("word", [-1, 0x100000000, True, 1.0, "1"])
def test_what_is_no_word(word: object) -> None:
    with pytest.raises(ValueError):
        check_word(word, "levels")  # type: ignore[arg-type]


@pytest.mark.parametrize(
    ("before", "after", "changed"),
    [
        (0xFFFFFFFF, 0xFFFFFFFF, {}),
        (0x00000000, 0x80000001, {"A0": True, "D7": True}),
        (0xFFFFFFFF, 0xFFFFF7FF, {"B3": False}),
    ],
)
def test_changed_channels_hold_exactly_the_changes(before: int, after: int, changed: dict[str, bool]) -> None:
    assert changed_channels(before, after) == changed
