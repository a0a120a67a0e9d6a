# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Where the library is looked for, and what a library that cannot serve makes of the search."""

from __future__ import annotations

import os
import shutil
from pathlib import Path

import pytest

import orbin32
from conftest import FAILING_LIBRARY_VARIABLE, WITHOUT_WRITEALL_VARIABLE, library_file
from orbin32 import _layout, _library

PACKAGE = "/opt/site/orbin32"
STAND_IN = os.path.normpath(os.path.join(PACKAGE, _layout.STAND_IN_LIBRARY))


@pytest.mark.parametrize(
    ("environ", "paths"),
    [
        ({}, [STAND_IN]),
        ({"LD_LIBRARY_PATH": "/maker/lib"}, ["/maker/lib/libOZMIUSB.so.1", "/maker/lib/libOZMIUSB.so", STAND_IN]),
        # Empty entries would be the current folder for the system loader: passed over.
        (
            {"LD_LIBRARY_PATH": ":/a::/b:"},
            ["/a/libOZMIUSB.so.1", "/a/libOZMIUSB.so", "/b/libOZMIUSB.so.1", "/b/libOZMIUSB.so", STAND_IN],
        ),
        # The file named in ORBIN32_LIBRARY and nothing else, never searched for by a bare name.
        ({"ORBIN32_LIBRARY": "/x/libmine.so", "LD_LIBRARY_PATH": "/a"}, ["/x/libmine.so"]),
        ({"ORBIN32_LIBRARY": "libmine.so"}, [os.path.abspath("libmine.so")]),
        ({"ORBIN32_LIBRARY": ""}, [STAND_IN]),
    ],
)
def test_candidates_in_order(environ: dict[str, str], paths: list[str]) -> None:
    assert [candidate.path for candidate in _library.library_candidates(environ, PACKAGE)] == paths


def test_a_named_library_that_does_not_load_is_an_error(tmp_path: Path) -> None:
    broken = tmp_path / "libOZMIUSB.so.1"
    broken.write_text("not a library")
    for named in (broken, tmp_path / "absent.so"):
        with pytest.raises(orbin32.LibraryNotFoundError) as raised:
            _library.load_library({"ORBIN32_LIBRARY": str(named)}, _library.package_folder())
        assert [path for path, _ in raised.value.tried] == [str(named)]
        assert str(named) in str(raised.value)


def test_the_search_passes_over_what_does_not_load(tmp_path: Path) -> None:
    broken, maker = tmp_path / "broken", tmp_path / "maker"
    broken.mkdir()
    maker.mkdir()
    (broken / "libOZMIUSB.so.1").write_text("not a library")
    shutil.copy(library_file(FAILING_LIBRARY_VARIABLE), maker / "libOZMIUSB.so")
    library = _library.load_library({"LD_LIBRARY_PATH": f"{broken}:{maker}"}, _library.package_folder())
    assert library.path == str(maker / "libOZMIUSB.so")


def test_when_nothing_loads_the_error_names_every_path_tried(tmp_path: Path) -> None:
    (tmp_path / "libOZMIUSB.so.1").write_text("not a library")
    environ = {"LD_LIBRARY_PATH": str(tmp_path)}
    with pytest.raises(orbin32.LibraryNotFoundError) as raised:
        _library.load_library(environ, str(tmp_path / "nowhere" / "orbin32"))
    expected = [candidate.path for candidate in _library.library_candidates(environ, str(tmp_path / "nowhere" / "orbin32"))]
    assert [path for path, _ in raised.value.tried] == expected
    for path in expected:
        assert path in str(raised.value)


def test_a_library_without_one_of_the_functions_is_refused() -> None:
    incomplete = library_file(WITHOUT_WRITEALL_VARIABLE)
    with pytest.raises(orbin32.LibraryNotFoundError) as raised:
        _library.load_library({"ORBIN32_LIBRARY": incomplete}, _library.package_folder())
    assert "DIO_WriteAll" in str(raised.value) and incomplete in str(raised.value)
