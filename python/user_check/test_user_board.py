# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""A user's own tests of a relay controller, written against the installed orbin32 package and
its orbin32_sim fixture only: nothing of this tree is imported."""

from __future__ import annotations

import pytest

import orbin32
from orbin32.sim import Simulator

RELAY = "A0"
BUTTON = "B0"


def follow_button(board: orbin32.Board) -> None:
    """The controller under test: the relay is on while the button pulls its input low."""
    board.write(0x1 if not board.level(BUTTON) else 0x0)


def test_relay_follows_button(orbin32_sim: Simulator) -> None:
    board = orbin32.Board()
    board.configure(outputs=0x1, levels=0x0)
    orbin32_sim.set(BUTTON, False)
    follow_button(board)
    assert board.level(RELAY)
    orbin32_sim.set(BUTTON, True)
    follow_button(board)
    assert not board.level(RELAY)


def test_relay_drives_the_wire_back(orbin32_sim: Simulator) -> None:
    board = orbin32.Board(0)
    board.configure(outputs=0x1, levels=0x1)
    orbin32_sim.wire(RELAY, "C7")
    assert board.level("C7")
    assert orbin32_sim.status()[0].directions == 0x1


def test_the_board_is_found(orbin32_sim: Simulator) -> None:
    boards = [device for device in orbin32.devices() if device.is_orbin32]
    assert [device.index for device in boards] == [0]


def test_an_unplugged_board_is_an_error(orbin32_sim: Simulator) -> None:
    orbin32_sim.unplug(0)
    with pytest.raises(orbin32.Orbin32Error) as raised:
        orbin32.Board().read()
    assert raised.value.function == "DIO_ReadAll" and raised.value.index == -3


def test_the_monitor_reports_the_button(orbin32_sim: Simulator) -> None:
    changes = orbin32.Board().monitor(interval=0.01, count=1)
    assert next(changes).start
    orbin32_sim.set(BUTTON, False)
    change: orbin32.Change = next(changes)
    assert dict(change.changed) == {BUTTON: False}
