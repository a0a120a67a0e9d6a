# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The simulator from Python: changes reach the board, status comes back as numbers, and what
the tool refuses raises with the tool's own message."""

from __future__ import annotations

import os
import subprocess
from collections.abc import Callable
from pathlib import Path

import pytest

import orbin32
from orbin32 import _layout
from orbin32.sim import Simulator, SimulatorError, find_tool


def test_status_gives_every_occupied_slot_as_numbers(orbin32_sim: Simulator) -> None:
    board = orbin32.Board()
    board.configure(outputs=0x0000FF00, levels=0x00001200)
    orbin32_sim.set("A1", False)
    orbin32_sim.device(2, 0x1234, "Another board")
    orbin32_sim.unplug(2)
    orbin32_sim.fail_reads(0, 99, after=5)
    status = orbin32_sim.status()
    assert sorted(status) == [0, 2]
    first = status[0]
    assert (first.name, first.product, first.plugged) == ("USB-Orbin-32", 0x8004, True)
    assert (first.directions, first.latch, first.outside, first.fail_code) == (0x0000FF00, 0x00001200, 0xFFFFFFFD, 99)
    assert first.levels == 0xFFFF12FD
    assert (status[2].name, status[2].product, status[2].plugged) == ("Another board", 0x1234, False)


def test_reset_gives_the_default_board_back(orbin32_sim: Simulator) -> None:
    orbin32.Board().configure(outputs=0xFF, levels=0)
    orbin32_sim.wire("A0", "B0")
    orbin32_sim.device(5, 0x8004, "Second")
    orbin32_sim.refuse_reserved()
    orbin32_sim.reset()
    assert orbin32.Board().read() == 0xFFFFFFFF
    assert list(orbin32_sim.status()) == [0]


def test_reset_seeds_the_board_from_a_scenario(orbin32_sim: Simulator, tmp_path: Path) -> None:
    scenario = tmp_path / "board.sim"
    scenario.write_text("device 0 0x8004 USB-Orbin-32\ndevice 1 0x8004 Second\nset A3 low\n")
    orbin32_sim.reset(scenario)
    assert orbin32.Board().level("A3") is False
    assert [device.name for device in orbin32.devices()] == ["USB-Orbin-32", "Second"]
    scenario.write_text("set A3 sideways\n")
    with pytest.raises(SimulatorError) as raised:
        orbin32_sim.reset(scenario)
    assert raised.value.status == 3  # set aside, the default board instead
    assert orbin32.Board().level("A3") is True


@pytest.mark.parametrize(
    ("change", "words"),
    [
        (lambda sim: sim.unplug(5), ["unplug", "5"]),
        (lambda sim: sim.set("E9", True), ["set", "E9", "high"]),
        (lambda sim: sim.wire("A0", "A0"), ["wire", "A0", "A0"]),
        (lambda sim: sim.unwire("C2"), ["unwire", "C2"]),
        (lambda sim: sim.fail_reads(0, 0), ["fail-reads", "0", "0", "from", "1"]),
        (lambda sim: sim.plug(0), ["plug", "0"]),
        (lambda sim: sim.device(9, 0x8004, "x"), ["device", "9", str(0x8004), "x"]),
    ],
)
def test_what_the_tool_refuses_raises_with_its_message(
    orbin32_sim: Simulator, change: Callable[[Simulator], None], words: list[str]
) -> None:
    assert orbin32_sim.state is not None
    told = subprocess.run(
        [find_tool(), "--state", orbin32_sim.state, *words], capture_output=True, text=True, timeout=30
    )
    assert told.returncode != 0
    with pytest.raises(SimulatorError) as raised:
        change(orbin32_sim)
    assert raised.value.message == told.stderr.strip()
    assert raised.value.status == told.returncode


def test_a_damaged_state_file_raises(tmp_path: Path) -> None:
    damaged = tmp_path / "board.state"
    damaged.write_bytes(b"\0" * 17)
    damaged.chmod(0o600)
    with pytest.raises(SimulatorError) as raised:
        Simulator(damaged).set("A0", False)
    # The tool refuses such a file with status 1 and says why; its words are its own.
    assert raised.value.status == 1 and raised.value.message


def test_without_a_state_the_simulator_uses_the_libraries_one(
    tmp_path: Path, monkeypatch: pytest.MonkeyPatch
) -> None:
    chosen = tmp_path / "chosen.state"
    monkeypatch.setenv("OZMIUSB_STATE", str(chosen))
    Simulator().unplug(0)
    assert Simulator(chosen).status()[0].plugged is False


def test_a_missing_tool_is_named(monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setattr(_layout, "SIM_TOOL", "../nowhere/ozmiusb-sim")
    monkeypatch.setenv("PATH", "")
    with pytest.raises(SimulatorError) as raised:
        find_tool()
    assert os.path.join("nowhere", "ozmiusb-sim") in str(raised.value)
