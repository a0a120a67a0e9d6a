# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The orbin32_sim fixture as a user's test suite meets it: found through the package's entry
point, each test on a fresh default board in a state file of the session's own."""

from __future__ import annotations

from pathlib import Path

import pytest

RUN_TIMEOUT = 120.0

USER_TESTS = '''
import orbin32
import pytest

def test_relay_follows_button(orbin32_sim):
    board = orbin32.Board()
    board.configure(outputs=0x1, levels=0x0)
    orbin32_sim.set("B0", False)
    assert not board.level("B0")

@pytest.mark.parametrize("round", range(2))
def test_each_test_starts_on_a_fresh_board(orbin32_sim, round):
    board = orbin32.Board()
    assert board.read() == 0xFFFFFFFF
    assert [device.index for device in orbin32.devices()] == [0]
    # Everything a later test must not see.
    board.configure(outputs=0xFF, levels=0x0F)
    orbin32_sim.wire("A0", "B0")
    orbin32_sim.set("C1", False)
    orbin32_sim.device(4, 0x8004, "Left over")
    orbin32_sim.fail_reads(0, 9, after=2)
'''


def test_user_tests_get_a_fresh_private_board(
    pytester: pytest.Pytester, monkeypatch: pytest.MonkeyPatch, tmp_path: Path
) -> None:
    # The shell's own board and scenario must stay out of the test run.
    shell_state = tmp_path / "shell.state"
    scenario = tmp_path / "shell.sim"
    scenario.write_text("set A0 low\n")
    monkeypatch.setenv("OZMIUSB_STATE", str(shell_state))
    monkeypatch.setenv("OZMIUSB_SIM", str(scenario))
    pytester.makepyfile(test_user=USER_TESTS)
    result = pytester.runpytest_subprocess("-p", "no:cacheprovider", timeout=RUN_TIMEOUT)
    result.assert_outcomes(passed=3)
    assert not shell_state.exists()


def test_the_library_loaded_before_the_fixture_is_told(pytester: pytest.Pytester) -> None:
    pytester.makeconftest("import orbin32\nBOARD = orbin32.Board()\n")
    pytester.makepyfile(test_early="def test_early(orbin32_sim):\n    pass\n")
    result = pytester.runpytest_subprocess("-p", "no:cacheprovider", timeout=RUN_TIMEOUT)
    result.assert_outcomes(errors=1)
    result.stdout.fnmatch_lines(["*loaded before the orbin32_sim fixture set its state file*"])
