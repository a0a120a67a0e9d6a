# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The exceptions of the package."""

from __future__ import annotations

from collections.abc import Sequence


class Orbin32Error(Exception):
    """A call of the USB device library answered a failure code.

    ``function`` is the library function's name ("DIO_ReadAll"), ``index`` the device index as
    given (-3 for the reserved index), ``code`` the 32-bit result. The stand-in's codes are 1 (no
    device at that index), 2 (a bad index), 3 (no board for -3), 4 (-3 refused), 6 (the
    simulator's state file is damaged), 7 (its lock is held by another program); a failure the
    simulator injects answers the code it was given.
    """

    def __init__(self, function: str, index: int, code: int) -> None:
        self.function = function
        self.index = index
        self.code = code
        super().__init__(function, index, code)

    def __str__(self) -> str:
        return f"{self.function}(device {self.index}) failed with code {self.code} ({self.code:#010x})"


class LibraryNotFoundError(OSError):
    """No USB device library could be loaded. ``tried`` holds each path tried, with why it was
    not used; the message names them all."""

    def __init__(self, message: str, tried: Sequence[tuple[str, str]]) -> None:
        self.tried = list(tried)
        lines = [message] + [f"  {path}: {reason}" for path, reason in self.tried]
        super().__init__("\n".join(lines))
