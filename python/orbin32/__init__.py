# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The USB-Orbin-32 digital I/O board from Python.

A pure-Python binding (ctypes) of the five functions of the USB device library, with a
simulator (orbin32.sim) and a pytest fixture, ``orbin32_sim``, that puts a fresh simulated
board under every test.

    import orbin32

    for device in orbin32.devices():          # indexes 0-7: product and name
        print(device.index, hex(device.product), device.name, device.is_orbin32)

    with orbin32.Board() as board:            # index -3: the library chooses the board
        board.configure(outputs=0x000000FF, levels=0x0000000F)  # port A outputs, A0-A3 high
        board.write(0x000000F0)               # every output at once
        print(hex(board.read()), board.level("B0"))
        for change in board.monitor(interval=0.05, count=3):
            print(change.time, hex(change.word), dict(change.changed))

Channel n is bit n of every 32-bit word; ports A-D are channels 0-7, 8-15, 16-23, 24-31, named
"A0".."D7". A call that the library answers with a failure code raises Orbin32Error; a bad
channel or a word outside 32 bits raises ValueError before any call.

The library is the file named in ORBIN32_LIBRARY if that is set (and then only that file);
else the first libOZMIUSB.so.1 or libOZMIUSB.so in the folders of LD_LIBRARY_PATH (where a
maker's library is put); else the simulating stand-in installed with this package. When none
loads, LibraryNotFoundError names every path tried.
"""

from ._board import (
    DEVICE_INDEXES,
    ORBIN32_PRODUCT,
    RESERVED_INDEX,
    Board,
    Change,
    DeviceInfo,
    devices,
)
from ._channels import CHANNEL_NAMES, Channel, channel_name, channel_number
from ._errors import LibraryNotFoundError, Orbin32Error
from ._library import library_path
from . import sim

__all__ = [
    "Board",
    "CHANNEL_NAMES",
    "Change",
    "Channel",
    "DEVICE_INDEXES",
    "DeviceInfo",
    "LibraryNotFoundError",
    "ORBIN32_PRODUCT",
    "Orbin32Error",
    "RESERVED_INDEX",
    "channel_name",
    "channel_number",
    "devices",
    "library_path",
    "sim",
]

__version__ = "1.0.0"

# Shown as the package's own names in tracebacks and by pydoc, where users import them from.
for _exported in (Board, Change, DeviceInfo, LibraryNotFoundError, Orbin32Error):
    _exported.__module__ = __name__
del _exported
