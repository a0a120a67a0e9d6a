# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The board against the simulated one, each test on a fresh default board."""

from __future__ import annotations

from collections.abc import Callable
from typing import Any

import pytest

import orbin32
from orbin32.sim import Simulator

ALL_HIGH = 0xFFFFFFFF


def test_fresh_board_reads_every_input_pulled_up(orbin32_sim: Simulator) -> None:
    with orbin32.Board() as board:
        assert board.read() == ALL_HIGH
    assert orbin32.devices() == [orbin32.DeviceInfo(0, orbin32.ORBIN32_PRODUCT, "USB-Orbin-32")]


def test_outputs_drive_what_configure_and_write_give(orbin32_sim: Simulator) -> None:
    board = orbin32.Board()
    board.configure(outputs=0x000000FF, levels=0x0000000F)
    assert board.read() == 0xFFFFFF0F
    # Inputs ignore their bits: B0 stays low as the outside world holds it.
    orbin32_sim.set("B0", False)
    board.write(0xFFFFFFA5)
    assert board.read() == 0xFFFFFEA5
    slot = orbin32_sim.status()[0]
    assert (slot.directions, slot.latch & 0xFF, slot.levels) == (0x000000FF, 0xA5, 0xFFFFFEA5)


def test_relay_follows_button(orbin32_sim: Simulator) -> None:
    board = orbin32.Board()
    board.configure(outputs=0x1, levels=0x0)
    orbin32_sim.set("B0", False)
    assert not board.level("B0")


def test_loopback_wire_carries_an_output_to_an_input(orbin32_sim: Simulator) -> None:
    board = orbin32.Board(0)
    board.configure(outputs=0x1, levels=0x0)
    orbin32_sim.wire("A0", "B0")
    assert board.level(8) is False
    board.write(0x1)
    assert board.level("b0") is True
    orbin32_sim.unwire("B0")
    board.write(0x0)
    assert board.level("B0") is True  # pulled up again


@pytest.mark.parametrize("channel", ["A3", "a3", 3, "D7", 31, "C0"])
def test_level_of_one_channel_by_name_or_number(orbin32_sim: Simulator, channel: orbin32.Channel) -> None:
    board = orbin32.Board()
    assert board.level(channel) is True
    orbin32_sim.set(orbin32.channel_number(channel), False)
    assert board.level(channel) is False
    assert board.read() == ALL_HIGH & ~(1 << orbin32.channel_number(channel))


def _unplug(sim: Simulator) -> None:
    sim.unplug(0)


def _refuse(sim: Simulator) -> None:
    sim.refuse_reserved()


def _fail(sim: Simulator) -> None:
    sim.fail_reads(0, 0xFFFFFFFF)


def _nothing(sim: Simulator) -> None:
    pass


def _read(board: orbin32.Board) -> Any:
    return board.read()


def _configure(board: orbin32.Board) -> Any:
    return board.configure(outputs=0xFF, levels=0)


def _write(board: orbin32.Board) -> Any:
    return board.write(0)


@pytest.mark.parametrize(
    ("change", "index", "call", "function", "code"),
    [
        (_unplug, -3, _read, "DIO_ReadAll", 3),
        (_unplug, 0, _configure, "DIO_Configure", 1),
        (_unplug, 0, _write, "DIO_WriteAll", 1),
        (_nothing, 9, _read, "DIO_ReadAll", 2),
        (_nothing, 1, _configure, "DIO_Configure", 1),
        (_refuse, -3, _configure, "DIO_Configure", 4),
        (_fail, -3, _read, "DIO_ReadAll", 0xFFFFFFFF),
    ],
)
def test_failures_raise_with_function_index_and_code(
    orbin32_sim: Simulator,
    change: Callable[[Simulator], None],
    index: int,
    call: Callable[[orbin32.Board], Any],
    function: str,
    code: int,
) -> None:
    change(orbin32_sim)
    with pytest.raises(orbin32.Orbin32Error) as raised:
        call(orbin32.Board(index))
    assert (raised.value.function, raised.value.index, raised.value.code) == (function, index, code)
    assert f"{function}(device {index})" in str(raised.value) and str(code) in str(raised.value)


def test_reads_fail_from_the_given_read_on(orbin32_sim: Simulator) -> None:
    orbin32_sim.fail_reads(0, 0x20, after=3)
    board = orbin32.Board()
    assert board.read() == ALL_HIGH
    assert board.level("A0")
    with pytest.raises(orbin32.Orbin32Error) as raised:
        board.read()
    assert raised.value.code == 0x20
    orbin32_sim.ok(0)
    assert board.read() == ALL_HIGH


def test_a_replugged_board_powers_up_with_every_channel_an_input(orbin32_sim: Simulator) -> None:
    board = orbin32.Board()
    board.configure(outputs=0xFF, levels=0x00)
    orbin32_sim.unplug(0)
    assert orbin32.devices() == []
    orbin32_sim.plug(0)
    assert board.read() == ALL_HIGH


def test_devices_list_every_plugged_slot_with_its_product_and_name(orbin32_sim: Simulator) -> None:
    long_name = "N" * 255
    orbin32_sim.device(3, 0x1234, "Another board")
    orbin32_sim.device(7, 0x8004, long_name)
    found = orbin32.devices()
    assert found == [
        orbin32.DeviceInfo(0, 0x8004, "USB-Orbin-32"),
        orbin32.DeviceInfo(3, 0x1234, "Another board"),
        orbin32.DeviceInfo(7, 0x8004, long_name),
    ]
    assert [device.is_orbin32 for device in found] == [True, False, True]


def test_monitor_yields_the_first_reading_then_each_change(orbin32_sim: Simulator) -> None:
    changes = orbin32.Board().monitor(interval=0.01, count=2)
    first = next(changes)
    assert (first.word, dict(first.changed), first.start) == (ALL_HIGH, {}, True)
    orbin32_sim.set("C5", False)
    second = next(changes)
    assert (second.word, dict(second.changed), second.start) == (ALL_HIGH & ~(1 << 21), {"C5": False}, False)
    assert second.time >= first.time
    orbin32_sim.set("C5", True)
    orbin32_sim.set("D7", False)
    third = next(changes)
    assert dict(third.changed) == {"C5": True, "D7": False}
    with pytest.raises(StopIteration):
        next(changes)


def test_monitor_raises_when_a_read_fails(orbin32_sim: Simulator) -> None:
    orbin32_sim.fail_reads(0, 5, after=2)
    changes = orbin32.Board().monitor(interval=0.01)
    assert next(changes).start
    with pytest.raises(orbin32.Orbin32Error) as raised:
        next(changes)
    assert (raised.value.function, raised.value.code) == ("DIO_ReadAll", 5)


@pytest.mark.parametrize(
    "arguments", [{"interval": 0}, {"interval": -1.0}, {"interval": float("nan")}, {"count": 0}, {"count": 1.5}]
)
def test_monitor_refuses_a_bad_interval_or_count(orbin32_sim: Simulator, arguments: dict[str, Any]) -> None:
    with pytest.raises(ValueError):
        orbin32.Board().monitor(**arguments)
