# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""A library of the same interface whose every call fails: each failure reaches the caller as
Orbin32Error with the function, the index and the library's own code, and a bad argument is
refused before any call (which would fail)."""

from __future__ import annotations

import os
import subprocess
import sys
from collections.abc import Callable
from typing import Any

import pytest

import orbin32
from conftest import FAILING_LIBRARY_VARIABLE, library_file
from orbin32 import _library


@pytest.mark.parametrize(
    ("call", "function", "index", "code"),
    [
        (lambda: orbin32.Board().read(), "DIO_ReadAll", -3, 0xFFFFFFFF),
        (lambda: orbin32.Board(2).level("D7"), "DIO_ReadAll", 2, 0xFFFFFFFF),
        (lambda: next(orbin32.Board(0).monitor()), "DIO_ReadAll", 0, 0xFFFFFFFF),
        (lambda: orbin32.Board().configure(outputs=1, levels=1), "DIO_Configure", -3, 12),
        (lambda: orbin32.Board(0).write(0), "DIO_WriteAll", 0, 13),
        (orbin32.devices, "QueryDeviceInfo", 0, 11),
    ],
)
def test_every_failure_carries_function_index_and_code(
    failing_library: _library.Library, call: Callable[[], Any], function: str, index: int, code: int
) -> None:
    with pytest.raises(orbin32.Orbin32Error) as raised:
        call()
    assert (raised.value.function, raised.value.index, raised.value.code) == (function, index, code)


@pytest.mark.parametrize(
    "call",
    [
        lambda: orbin32.Board().level("E0"),
        lambda: orbin32.Board().level(32),
        lambda: orbin32.Board().level(True),
        lambda: orbin32.Board().configure(outputs=0x100000000, levels=0),
        lambda: orbin32.Board().configure(outputs=0, levels=-1),
        lambda: orbin32.Board().write(1 << 32),
        lambda: orbin32.Board(index=1 << 32),
        lambda: orbin32.Board(index="0"),  # type: ignore[arg-type]
    ],
)
def test_bad_arguments_raise_value_error_before_any_call(
    failing_library: _library.Library, call: Callable[[], Any]
) -> None:
    with pytest.raises(ValueError):
        call()


def test_the_library_named_in_the_environment_is_the_one_used() -> None:
    # A user's process, from its start: ORBIN32_LIBRARY wins over the stand-in beside the package.
    failing = library_file(FAILING_LIBRARY_VARIABLE)
    program = "import orbin32; print(orbin32.library_path()); orbin32.Board().read()"
    environment = dict(os.environ, ORBIN32_LIBRARY=failing)
    done = subprocess.run(
        [sys.executable, "-c", program], env=environment, capture_output=True, text=True, timeout=60
    )
    assert done.returncode == 1
    assert os.path.samefile(done.stdout.strip(), failing)
    assert "Orbin32Error: DIO_ReadAll(device -3) failed with code 4294967295 (0xffffffff)" in done.stderr
