# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The pytest plugin of the package: the fixture ``orbin32_sim``.

pytest loads it through the package's ``pytest11`` entry point. When a test session holds a
test that uses the fixture, the session gets a state file of its own (in a private temporary
folder) before its first test runs: ``OZMIUSB_STATE`` names it for the test process, so the
stand-in library in the tests and the fixture's Simulator share that board and no other
program's. Each test that asks for the fixture starts on a fresh default board.

    def test_relay_follows_button(orbin32_sim):
        board = orbin32.Board()
        board.configure(outputs=0x1, levels=0x0)
        orbin32_sim.set("B0", False)
        assert not board.level("B0")
"""

from __future__ import annotations

import os
import shutil
import tempfile
from collections.abc import Iterator
from typing import Optional

import pytest

from ._library import STATE_VARIABLE, loaded_library
from .sim import Simulator

FIXTURE = "orbin32_sim"
_SCENARIO_VARIABLE = "OZMIUSB_SIM"


class _SessionBoard:
    """The session's state file, and the environment it replaced, given back at the end."""

    def __init__(self) -> None:
        self.folder = tempfile.mkdtemp(prefix="orbin32-sim-")
        self.state = os.path.join(self.folder, "board.state")
        self._saved = {name: os.environ.get(name) for name in (STATE_VARIABLE, _SCENARIO_VARIABLE)}
        os.environ[STATE_VARIABLE] = self.state
        # A scenario of the user's shell would seed the board in place of the default one.
        os.environ.pop(_SCENARIO_VARIABLE, None)

    def close(self) -> None:
        for name, value in self._saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        shutil.rmtree(self.folder, ignore_errors=True)


_session_key = pytest.StashKey[Optional[_SessionBoard]]()


def _session_board(config: pytest.Config) -> _SessionBoard:
    board = config.stash.get(_session_key, None)
    if board is None:
        board = _SessionBoard()
        config.stash[_session_key] = board
    return board


def pytest_collection_finish(session: pytest.Session) -> None:
    # Before the first test: a test that does not use the fixture may still call the library
    # first, and the library takes its state file once, at its first call.
    if any(FIXTURE in getattr(item, "fixturenames", ()) for item in session.items):
        _session_board(session.config)


def pytest_unconfigure(config: pytest.Config) -> None:
    board = config.stash.get(_session_key, None)
    if board is not None:
        board.close()
        config.stash[_session_key] = None


def _check_library_state(state: str) -> None:
    library = loaded_library()
    if library is not None and library.state_at_load != state:
        pytest.fail(
            f"the USB device library was loaded before the {FIXTURE} fixture set its state file "
            f"(with {STATE_VARIABLE}={library.state_at_load!r}), so it would not see the fixture's "
            "board: do not create an orbin32.Board or call orbin32.devices() at import time",
            pytrace=False,
        )


@pytest.fixture
def orbin32_sim(request: pytest.FixtureRequest) -> Iterator[Simulator]:
    """A Simulator on a fresh default board (one USB-Orbin-32 at index 0, every input pulled
    up), in a state file private to this test session, which orbin32.Board uses in the test."""
    board = _session_board(request.config)
    _check_library_state(board.state)
    simulator = Simulator(board.state)
    simulator.reset()
    yield simulator
