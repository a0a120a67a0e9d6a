# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Finding and binding the USB device library, as the board's programs find it.

The order: the file named in ``ORBIN32_LIBRARY`` (and then only that file); else the folders
of ``LD_LIBRARY_PATH``, where a maker's library would be put; else the stand-in that came with
this package (see _layout.py). The first file that loads is used. Empty entries of
``LD_LIBRARY_PATH`` are passed over: the system loader would read them as the current folder,
where a planted library of the same name could be waiting.
"""

from __future__ import annotations

import ctypes
import os
import threading
from collections.abc import Callable, Mapping
from dataclasses import dataclass
from typing import Any, Optional

from . import _layout
from ._errors import LibraryNotFoundError

LIBRARY_VARIABLE = "ORBIN32_LIBRARY"
STATE_VARIABLE = "OZMIUSB_STATE"
# The name the programs load (the stand-in's soname), then the maker's plain name.
LIBRARY_NAMES = ("libOZMIUSB.so.1", "libOZMIUSB.so")

_U32 = ctypes.c_uint32
_U32_POINTER = ctypes.POINTER(ctypes.c_uint32)
# The five functions: name, then the argument types; every result is a 32-bit word.
_SIGNATURES: tuple[tuple[str, list[Any]], ...] = (
    ("GetDevices", []),
    ("QueryDeviceInfo", [_U32, _U32_POINTER, _U32_POINTER, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_void_p]),
    ("DIO_Configure", [_U32, _U32, _U32_POINTER, _U32_POINTER]),
    ("DIO_WriteAll", [_U32, _U32_POINTER]),
    ("DIO_ReadAll", [_U32, _U32_POINTER]),
)


@dataclass(frozen=True)
class Candidate:
    """A file that may hold the library, where its name came from, and whether it must load."""

    path: str
    origin: str
    required: bool


def package_folder() -> str:
    return os.path.dirname(os.path.abspath(__file__))


def library_candidates(environ: Mapping[str, str], package_dir: str) -> list[Candidate]:
    """The files to try, in order, for the given environment and package folder."""
    explicit = environ.get(LIBRARY_VARIABLE, "")
    if explicit:
        # A path, never a bare name for the loader to search.
        return [Candidate(os.path.abspath(explicit), LIBRARY_VARIABLE, True)]
    candidates = [
        Candidate(os.path.join(folder, name), "LD_LIBRARY_PATH", False)
        for folder in environ.get("LD_LIBRARY_PATH", "").split(":")
        if folder
        for name in LIBRARY_NAMES
    ]
    stand_in = os.path.normpath(os.path.join(package_dir, _layout.STAND_IN_LIBRARY))
    candidates.append(Candidate(stand_in, f"the stand-in of {_layout.ORIGIN}", False))
    return candidates


class Library:
    """The five functions of one loaded library, bound once with their argument types."""

    def __init__(self, path: str, handle: ctypes.CDLL, state: Optional[str]) -> None:
        self.path = path
        #: OZMIUSB_STATE when the library was loaded: the state file a stand-in then uses.
        self.state_at_load = state
        functions: dict[str, Callable[..., int]] = {}
        for name, arguments in _SIGNATURES:
            try:
                function = getattr(handle, name)
            except AttributeError:
                raise LibraryNotFoundError(
                    f"the USB device library {path} lacks the function {name}", [(path, f"no {name}")]
                ) from None
            function.argtypes = arguments
            function.restype = _U32
            functions[name] = function
        self.get_devices = functions["GetDevices"]
        self.query_device_info = functions["QueryDeviceInfo"]
        self.configure = functions["DIO_Configure"]
        self.write_all = functions["DIO_WriteAll"]
        self.read_all = functions["DIO_ReadAll"]
        # DIO_ReadAll once more, without argument conversion, for the call users poll: its
        # caller hands it a ready c_uint32 index and a byref() word, and saves the conversion
        # of both on every call.
        self.read_all_direct: Callable[..., int] = handle["DIO_ReadAll"]
        self.read_all_direct.restype = _U32  # type: ignore[attr-defined]


def load_library(environ: Mapping[str, str], package_dir: str) -> Library:
    """Loads the first candidate that loads. A required one that does not is an error at once;
    when none loads, the error names every path tried and why it was not used."""
    tried: list[tuple[str, str]] = []
    for candidate in library_candidates(environ, package_dir):
        if not candidate.required and not os.path.exists(candidate.path):
            tried.append((candidate.path, f"no such file ({candidate.origin})"))
            continue
        try:
            handle = ctypes.CDLL(candidate.path)
        except OSError as error:
            tried.append((candidate.path, f"{error} ({candidate.origin})"))
            if candidate.required:
                raise LibraryNotFoundError(
                    f"the USB device library named in {LIBRARY_VARIABLE} does not load", tried
                ) from None
            continue
        return Library(candidate.path, handle, environ.get(STATE_VARIABLE))
    raise LibraryNotFoundError("no USB device library could be loaded; tried:", tried)


_lock = threading.Lock()
_current: Optional[Library] = None


def current_library() -> Library:
    """The library of this process, loaded at the first need and kept."""
    global _current
    with _lock:
        if _current is None:
            _current = load_library(os.environ, package_folder())
        return _current


def loaded_library() -> Optional[Library]:
    """The library of this process if it has been loaded, without loading it."""
    return _current


def library_path() -> str:
    """The file of the USB device library this process uses (loading it if need be)."""
    return current_library().path
