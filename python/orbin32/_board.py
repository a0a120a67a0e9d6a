# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The board through the five functions of the USB device library."""

from __future__ import annotations

import ctypes
import datetime
import time
from collections.abc import Iterator, Mapping
from dataclasses import dataclass
from types import TracebackType
from typing import NamedTuple, Optional

from ._channels import Channel, changed_channels, channel_number, check_word
from ._errors import Orbin32Error
from ._library import current_library

#: The product identifier of a USB-Orbin-32.
ORBIN32_PRODUCT = 0x8004
#: The device index that lets the library choose the board (the first plugged USB-Orbin-32).
RESERVED_INDEX = -3
#: The device indexes a library reports, bits 0-7 of GetDevices.
DEVICE_INDEXES = range(8)
_NAME_CAPACITY = 256
# Module names for what Board.read uses on every call, found without an attribute look-up.
_c_uint32 = ctypes.c_uint32
_byref = ctypes.byref


@dataclass(frozen=True)
class DeviceInfo:
    """A device the library reports: its index 0-7, product identifier and name."""

    index: int
    product: int
    name: str

    @property
    def is_orbin32(self) -> bool:
        """True for a USB-Orbin-32 (product $8004)."""
        return self.product == ORBIN32_PRODUCT


class Change(NamedTuple):
    """One reading of Board.monitor: when it was taken, the 32-bit word, and the channels that
    changed since the reading before, by name ("A0".."D7"), with their new level. The first
    reading has ``start`` set and nothing changed."""

    time: datetime.datetime
    word: int
    changed: Mapping[str, bool]
    start: bool = False


def _index_word(index: int) -> int:
    """The device index as the 32 bits the library is given (-3 is 0xFFFFFFFD)."""
    if isinstance(index, bool) or not isinstance(index, int):
        raise ValueError(f"a device index is an int, not {index!r}")
    if not -(2**31) <= index <= 0xFFFFFFFF:
        raise ValueError(f"the device index {index} does not fit 32 bits")
    return index & 0xFFFFFFFF


def devices() -> list[DeviceInfo]:
    """The devices at indexes 0-7 that the library reports (GetDevices), each with its product
    and name (QueryDeviceInfo). Raises Orbin32Error when QueryDeviceInfo fails for one."""
    library = current_library()
    present = library.get_devices()
    found = []
    for index in DEVICE_INDEXES:
        if present >> index & 1:
            found.append(_device_info(index))
    return found


def _device_info(index: int) -> DeviceInfo:
    library = current_library()
    product = ctypes.c_uint32(0)
    length = ctypes.c_uint32(_NAME_CAPACITY)
    name = ctypes.create_string_buffer(_NAME_CAPACITY)
    code = library.query_device_info(index, ctypes.byref(product), ctypes.byref(length), name, None, None)
    if code:
        raise Orbin32Error("QueryDeviceInfo", index, code)
    # No more than the capacity, and up to the first NUL, whatever length comes back.
    raw = name.raw[: min(length.value, _NAME_CAPACITY)].split(b"\0", 1)[0]
    return DeviceInfo(index, product.value, raw.decode("utf-8", errors="replace"))


class Board:
    """One device of the USB device library, by its index (default -3: the library chooses).

    Creating a board loads the library but calls none of its functions; nothing is opened or
    closed on the device, so a board is also a context manager only for the reader's sake.
    Every method raises Orbin32Error when the library answers a failure, and ValueError for a
    bad channel or a word outside 32 bits, before any call.

        with orbin32.Board() as board:
            board.configure(outputs=0x000000FF, levels=0x0000000F)
            print(hex(board.read()), board.level("B0"))
    """

    __slots__ = ("_index", "_raw_index", "_index_argument", "_configure", "_write_all", "_read_all")

    def __init__(self, index: int = RESERVED_INDEX) -> None:
        self._raw_index = _index_word(index)
        self._index = index
        library = current_library()
        self._configure = library.configure
        self._write_all = library.write_all
        self._index_argument = ctypes.c_uint32(self._raw_index)
        self._read_all = library.read_all_direct

    @property
    def index(self) -> int:
        """The device index as given."""
        return self._index

    def __repr__(self) -> str:
        return f"orbin32.Board(index={self._index})"

    def __enter__(self) -> Board:
        return self

    def __exit__(
        self,
        kind: Optional[type[BaseException]],
        error: Optional[BaseException],
        trace: Optional[TracebackType],
    ) -> None:
        return None

    def configure(self, outputs: int, levels: int) -> None:
        """Makes the channels whose bit is set in ``outputs`` outputs (the others inputs) and
        drives each output to its bit in ``levels`` (DIO_Configure)."""
        mask = ctypes.c_uint32(check_word(outputs, "outputs"))
        word = ctypes.c_uint32(check_word(levels, "levels"))
        code = self._configure(self._raw_index, 0, ctypes.byref(mask), ctypes.byref(word))
        if code:
            raise Orbin32Error("DIO_Configure", self._index, code)

    def write(self, levels: int) -> None:
        """Drives every output to its bit in ``levels`` at once; inputs ignore theirs
        (DIO_WriteAll)."""
        word = ctypes.c_uint32(check_word(levels, "levels"))
        code = self._write_all(self._raw_index, ctypes.byref(word))
        if code:
            raise Orbin32Error("DIO_WriteAll", self._index, code)

    def read(self) -> int:
        """The level of every channel as a 32-bit word, channel n in bit n; an output reads the
        level it drives (DIO_ReadAll)."""
        word = _c_uint32()
        code = self._read_all(self._index_argument, _byref(word))
        if code:
            raise Orbin32Error("DIO_ReadAll", self._index, code)
        return word.value

    def level(self, channel: Channel) -> bool:
        """The level of one channel, 0-31 or "A0".."D7", read now: True for high."""
        bit = channel_number(channel)
        return bool(self.read() >> bit & 1)

    def monitor(self, interval: float = 0.1, count: Optional[int] = None) -> Iterator[Change]:
        """Reads the board every ``interval`` seconds and yields the first reading at once, then
        each reading that differs from the one before, until ``count`` changes (None: for ever).
        A failed read raises Orbin32Error from the iterator."""
        if isinstance(interval, bool) or not isinstance(interval, (int, float)) or not 0 < interval <= 3600:
            raise ValueError(f"the interval must be more than 0 and at most 3600 seconds, not {interval!r}")
        if count is not None and (isinstance(count, bool) or not isinstance(count, int) or count < 1):
            raise ValueError(f"the count must be None or at least 1, not {count!r}")
        return self._monitor(float(interval), count)

    def _monitor(self, interval: float, count: Optional[int]) -> Iterator[Change]:
        previous = self.read()
        yield Change(_now(), previous, {}, start=True)
        changes = 0
        deadline = time.monotonic() + interval
        while count is None or changes < count:
            time.sleep(max(0.0, deadline - time.monotonic()))
            # A slow read does not make the next ones come in a burst.
            deadline = max(deadline + interval, time.monotonic())
            word = self.read()
            if word == previous:
                continue
            yield Change(_now(), word, changed_channels(previous, word))
            previous = word
            changes += 1


def _now() -> datetime.datetime:
    return datetime.datetime.now().astimezone()
