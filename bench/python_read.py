# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""board.read() of the orbin32 package against the C call it makes, DIO_ReadAll: calls per
second of each and their ratio, taken in one run on one board (a private state file).

Usage: python_read.py C_PROGRAM [CALLS] [ROUNDS]
The package is the one on PYTHONPATH. The two sides take turns for ROUNDS rounds of CALLS
calls each, so both see the same load of a shared machine; the rate of each side is its best
round, and the ratio the median of the rounds' ratios, each taken from two neighbouring runs.
"""

from __future__ import annotations

import os
import statistics
import subprocess
import sys
import tempfile
import time

import orbin32


def python_rate(board: orbin32.Board, calls: int) -> float:
    read = board.read
    start = time.perf_counter()
    for _ in range(calls):
        read()
    return calls / (time.perf_counter() - start)


def c_rate(program: str, calls: int) -> float:
    done = subprocess.run([program, str(calls)], capture_output=True, text=True, check=True, timeout=600)
    return float(done.stdout)


def main() -> None:
    program = sys.argv[1]
    calls = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    with tempfile.TemporaryDirectory(prefix="orbin32-bench-") as folder:
        os.environ["OZMIUSB_STATE"] = os.path.join(folder, "board.state")
        os.environ.pop("OZMIUSB_SIM", None)
        board = orbin32.Board()
        board.configure(outputs=0x0000FFFF, levels=0x00005A5A)
        print(f"library: {orbin32.library_path()}")
        best_c = best_python = 0.0
        ratios = []
        for round_number in range(1, rounds + 1):
            c = c_rate(program, calls)
            python = python_rate(board, calls)
            best_c, best_python = max(best_c, c), max(best_python, python)
            ratios.append(c / python)
            print(f"round {round_number}: C {c:,.0f} calls/s, Python {python:,.0f} calls/s, ratio {c / python:.2f}")
    print(
        f"board.read(): {best_python:,.0f} calls/s; DIO_ReadAll from C: {best_c:,.0f} calls/s; "
        f"the Python call costs {statistics.median(ratios):.2f} times the C call "
        f"(median of {rounds} rounds; target: at most 3)"
    )


if __name__ == "__main__":
    main()
