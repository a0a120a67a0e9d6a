# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The simulated board from Python, through the simulator's own tool ``ozmiusb-sim``.

The stand-in USB device library and the tool share a state file: ``$OZMIUSB_STATE``, else the
user's default (see ``ozmiusb-sim --help``). A Simulator changes the board in that file, or in
the file it is given, and every program using the file (this one included) sees the change at
its next library call.

    sim = orbin32.sim.Simulator()
    sim.set("A3", False)          # the outside world pulls channel A3 low
    sim.wire("A0", "B0")          # a loopback wire from A0 to B0
    sim.fail_reads(0, 7, after=3) # the 3rd read of slot 0 on fails with code 7

Every change that the tool refuses raises SimulatorError with the tool's own message.
"""

from __future__ import annotations

import os
import re
import shutil
import subprocess
from collections.abc import Mapping, Sequence
from typing import NamedTuple, Optional, Union

from . import _layout
from ._library import package_folder

__all__ = ["Simulator", "SimulatorError", "SlotStatus", "find_tool"]

TOOL_NAME = "ozmiusb-sim"
# The tool waits a second at most for the state file's lock; this only guards against a hang.
_TOOL_TIMEOUT = 30.0

#: A channel of a slot's device: 0-31, "A0".."D7", or with the slot in front, "1:B3".
SimChannel = Union[int, str]


class SimulatorError(RuntimeError):
    """The simulator's tool refused a command or could not be run: ``message`` is what it said,
    ``status`` its exit status (None when it could not be started)."""

    def __init__(self, message: str, command: Sequence[str] = (), status: Optional[int] = None) -> None:
        self.message = message
        self.command = list(command)
        self.status = status
        super().__init__(message)


class SlotStatus(NamedTuple):
    """One occupied slot of the simulated board: every word has channel n in bit n."""

    slot: int
    name: str
    product: int
    plugged: bool
    directions: int  # bit set: the channel is an output
    latch: int  # the output register as last written
    outside: int  # the level the outside world gives each channel
    levels: int  # what a read answers now
    fail_code: int  # the code injected reads fail with, 0 while reads succeed


def find_tool() -> str:
    """The path of ``ozmiusb-sim``: the one beside the stand-in library this package came with,
    else the first on PATH. Raises SimulatorError naming the places looked at."""
    beside = os.path.normpath(os.path.join(package_folder(), _layout.SIM_TOOL))
    if os.access(beside, os.X_OK) and os.path.isfile(beside):
        return beside
    on_path = shutil.which(TOOL_NAME)
    if on_path:
        return on_path
    raise SimulatorError(f"{TOOL_NAME} was found neither at {beside} ({_layout.ORIGIN}) nor on PATH")


_SLOT = re.compile(
    r'^Slot (?P<slot>\d+): "(?P<name>.*?)", product \$(?P<product>[0-9A-Fa-f]+), (?P<plug>plugged in|unplugged)\n'
    r"\s*directions \$(?P<directions>[0-9A-Fa-f]{8})\s+latch \$(?P<latch>[0-9A-Fa-f]{8})"
    r"\s+outside \$(?P<outside>[0-9A-Fa-f]{8})\s+levels \$(?P<levels>[0-9A-Fa-f]{8})\n"
    r"(?P<rest>(?:[ \t].*\n)*)",
    re.MULTILINE,
)
_FAILING = re.compile(r"^\s*reads: fail with code (\d+)", re.MULTILINE)
_EMPTY = re.compile(r"^Slot (\d+): empty$", re.MULTILINE)


def parse_status(text: str) -> dict[int, SlotStatus]:
    """The occupied slots in the text of ``ozmiusb-sim status``; SimulatorError when the text
    does not account for all eight slots."""
    slots: dict[int, SlotStatus] = {}
    for match in _SLOT.finditer(text):
        failing = _FAILING.search(match["rest"])
        slot = int(match["slot"])
        slots[slot] = SlotStatus(
            slot=slot,
            name=match["name"],
            product=int(match["product"], 16),
            plugged=match["plug"] == "plugged in",
            directions=int(match["directions"], 16),
            latch=int(match["latch"], 16),
            outside=int(match["outside"], 16),
            levels=int(match["levels"], 16),
            fail_code=int(failing[1]) if failing else 0,
        )
    empty = {int(found) for found in _EMPTY.findall(text)}
    if sorted(set(slots) | empty) != list(range(8)):
        raise SimulatorError(f"{TOOL_NAME} status gave a board this package cannot read:\n{text}")
    return slots


def _word_text(value: int, what: str) -> str:
    if isinstance(value, bool) or not isinstance(value, int):
        raise ValueError(f"{what} must be an int, not {value!r}")
    return str(value)


def _channel_text(channel: SimChannel) -> str:
    if isinstance(channel, bool) or not isinstance(channel, (int, str)):
        raise ValueError(f"{channel!r} is not a channel: give 0-31, A0-D7 or SLOT:CHANNEL")
    return str(channel)


class Simulator:
    """The simulated board in a state file: ``state`` names the file, None the one the
    environment selects for the library ($OZMIUSB_STATE, else the user's default)."""

    def __init__(self, state: Optional[Union[str, os.PathLike[str]]] = None) -> None:
        self.state = None if state is None else os.fspath(state)
        self._tool = find_tool()

    def __repr__(self) -> str:
        return f"orbin32.sim.Simulator(state={self.state!r})"

    def _run(self, words: Sequence[str], environ: Optional[Mapping[str, str]] = None) -> str:
        command = [self._tool] + (["--state", self.state] if self.state is not None else []) + list(words)
        try:
            done = subprocess.run(
                command,
                capture_output=True,
                text=True,
                errors="replace",
                env=dict(os.environ if environ is None else environ),
                timeout=_TOOL_TIMEOUT,
                check=False,
            )
        except (OSError, subprocess.TimeoutExpired) as error:
            raise SimulatorError(f"{TOOL_NAME} could not be run: {error}", command) from None
        if done.returncode != 0:
            message = done.stderr.strip() or f"{TOOL_NAME} ended with status {done.returncode}"
            raise SimulatorError(message, command, done.returncode)
        return done.stdout

    def set(self, channel: SimChannel, high: bool) -> None:
        """Gives an input channel its outside level: True high (as pulled up), False low."""
        if not isinstance(high, bool):
            raise ValueError(f"the level is True (high) or False (low), not {high!r}")
        self._run(["set", _channel_text(channel), "high" if high else "low"])

    def wire(self, a: SimChannel, b: SimChannel) -> None:
        """Joins two channels of one device with a loopback wire: an input on the wire reads the
        level of an output on it. Wiring channels that are wired already joins their groups."""
        self._run(["wire", _channel_text(a), _channel_text(b)])

    def unwire(self, a: SimChannel) -> None:
        """Takes a channel off its wire."""
        self._run(["unwire", _channel_text(a)])

    def unplug(self, slot: int) -> None:
        """Unplugs the device in a slot 0-7: its calls fail with code 1 (-3 then finds no board:
        code 3)."""
        self._run(["unplug", _word_text(slot, "the slot")])

    def plug(self, slot: int) -> None:
        """Plugs the device in again, powered up: every channel an input, its latch cleared. An
        empty slot receives a USB-Orbin-32."""
        self._run(["plug", _word_text(slot, "the slot")])

    def fail_reads(self, slot: int, code: int, after: int = 1) -> None:
        """Makes DIO_ReadAll of a slot fail with ``code`` (not 0) from the ``after``-th read from
        now on (1: every read)."""
        self._run(
            [
                "fail-reads",
                _word_text(slot, "the slot"),
                _word_text(code, "the code"),
                "from",
                _word_text(after, "after"),
            ]
        )

    def ok(self, slot: int) -> None:
        """Lets the reads of a slot succeed again."""
        self._run(["ok", _word_text(slot, "the slot")])

    def device(self, slot: int, product: int, name: str) -> None:
        """Puts a device of any product and name (up to 255 characters) into a slot, plugged in
        and powered up."""
        if not isinstance(name, str):
            raise ValueError(f"the name is a str, not {name!r}")
        self._run(["device", _word_text(slot, "the slot"), _word_text(product, "the product"), name])

    def refuse_reserved(self) -> None:
        """Makes every call with the reserved index -3 fail with code 4."""
        self._run(["refuse-reserved"])

    def accept_reserved(self) -> None:
        """Lets -3 select the first plugged USB-Orbin-32 again."""
        self._run(["accept-reserved"])

    def reset(self, scenario: Optional[Union[str, os.PathLike[str]]] = None) -> None:
        """Starts afresh: the default board (one USB-Orbin-32 in slot 0, every input pulled up),
        or the board a scenario file seeds. A scenario the tool sets aside raises
        SimulatorError, and the board is then the default one."""
        environ = {key: value for key, value in os.environ.items() if key != "OZMIUSB_SIM"}
        if scenario is not None:
            environ["OZMIUSB_SIM"] = os.fspath(scenario)
        self._run(["reset"], environ)

    def status(self) -> dict[int, SlotStatus]:
        """Every occupied slot by its number, with its directions, latch, outside levels and the
        levels a read answers, as numbers."""
        return parse_status(self._run(["status"]))
