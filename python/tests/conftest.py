# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Fixtures of the package's own tests. The orbin32_sim fixture itself comes from the package's
pytest plugin, which pytest loads through the package's entry point."""

from __future__ import annotations

import os

import pytest

from orbin32 import _library

pytest_plugins = ["pytester"]

# Every call of this library fails: GetDevices reports indexes 0 and 2, QueryDeviceInfo
# answers 11, DIO_Configure 12, DIO_WriteAll 13 and DIO_ReadAll 0xFFFFFFFF.
FAILING_LIBRARY_VARIABLE = "ORBIN32_FAILING_LIBRARY"
# The stand-in without DIO_WriteAll.
WITHOUT_WRITEALL_VARIABLE = "ORBIN32_WITHOUT_WRITEALL"


def library_file(variable: str) -> str:
    path = os.environ.get(variable, "")
    if not path:
        pytest.skip(f"{variable} names no library: run these tests through ctest")
    return path


@pytest.fixture
def failing_library(monkeypatch: pytest.MonkeyPatch) -> _library.Library:
    """The failing library in place of this process's library, for the length of a test."""
    library = _library.load_library(
        {_library.LIBRARY_VARIABLE: library_file(FAILING_LIBRARY_VARIABLE)}, _library.package_folder()
    )
    monkeypatch.setattr(_library, "_current", library)
    return library
