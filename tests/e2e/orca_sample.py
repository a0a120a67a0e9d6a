# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Orbin32Samp with the Orca screen reader, driven from the keyboard as a blind user would: what
Orca speaks is what a sighted user sees. The program starts before the screen reader, with the
desktop's accessibility setting off, as on a desktop where Orca is turned on later; then once
more with the device selection dialog.

Each step is (what, keys or a change of the board, a phrase Orca speaks after it)."""

import os
import subprocess

from orca_client import exactly, main, run_steps, said_once

# Pressed one after another, each step from where the one before left the focus.
STEPS = [
    ("the board unplugged", lambda: sim("unplug", "0"), exactly("Error 3")),
    ("the board plugged in again", lambda: sim("plug", "0"), exactly("OK")),
    ("Space on channel 0's Out High", "space", "selected"),
    ("Tab to channel 0's Input", "Tab", "Channel 0, port A bit 0, Input, dimmed"),
    ("Tab to channel 0's Out Low", "Tab", "Channel 0, port A bit 0, Out Low, dimmed"),
    ("Space on channel 0's Out Low", "space", "selected"),
    ("Where Am I on channel 0's Out Low", "KP_Enter", "Channel 0, port A bit 0, Out Low, lit"),
    ("Tab to channel 1", "Tab", "Channel 1, port A bit 1, Out High, dimmed"),
]

# The device selection dialog, from its first focus.
DIALOG_STEPS = [
    ("Tab in the device dialog", "Tab", "Redetect push button"),
    ("Tab to the list of devices", "Tab", "Devices"),
]


def sim(*args):
    tool = os.path.join(os.environ["ORBIN_BIN"], "ozmiusb-sim")
    subprocess.run([tool, *args], check=True, capture_output=True, timeout=20)


def test(session):
    sample = session.start_program("Orbin32Samp")
    orca = session.start_orca()
    line = orca.wait_said("Channel 0, port A bit 0, Out High", 20, "the first focus in the window Sample")
    print("first focus: %r" % line)
    run_steps(orca, STEPS[:1])
    said_once(orca, exactly("Error 3"), 1.5, "fifteen more failed readings")
    run_steps(orca, STEPS[1:2])
    said_once(orca, exactly("OK"), 1.5, "fifteen more good readings")
    run_steps(orca, STEPS[2:])
    session.stop_program(sample)

    sim("refuse-reserved")
    orca.set_mark()
    sample = session.start_program("Orbin32Samp")
    line = orca.wait_said("Go push button", 20, "the first focus in the device dialog")
    print("first focus: %r" % line)
    run_steps(orca, DIALOG_STEPS)


main(test)
