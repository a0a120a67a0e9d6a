# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Orbin32Samp through a real assistive-technology client on the AT-SPI bus: the window is a
frame with a status bar and named picture buttons (radio buttons, checked while lit); pressing a
picture reaches the board and is told as its checked state; the board unplugged and plugged
back is told once per change of the status, by a notification that appears with the status's
text; the device dialog's status text is read-only."""

import os
import subprocess

from atspi_client import (OBJECT_DATA, Failure, Listener, check, children, describe, find, find_app, find_named,
                          find_window, main, press, pump, role, sim, states, unnamed_or_unknown, wait_for)

PROGRAM = os.path.join(os.environ["ORBIN_BIN"], "Orbin32Samp")
APP = "Orbin32Samp"


def start():
    log = open(os.path.join(os.environ["E2E_WORKDIR"], "sample.log"), "a")
    return subprocess.Popen([PROGRAM], stdout=log, stderr=subprocess.STDOUT)


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        raise Failure("the program did not end when asked to")


def notices(listener):
    """The texts of the notifications that appeared: what a screen reader speaks unasked."""
    return [e[2] for e in listener.matching("object:state-changed:showing") if e[1] == "notification" and e[3] == 1]


def status_names_told(listener):
    """The data of the status bar's name changes: the new name, or OBJECT_DATA where Qt 6.4 sends
    the object in its place (why the status is spoken through a notification)."""
    return [e[4] for e in listener.matching("object:property-change:accessible-name") if e[1] == "status bar"]


def check_status_told(listener, status, what):
    check(notices(listener) == [status], "%s: the notifications %s, not once %r" % (what, notices(listener), status))
    names = status_names_told(listener)
    check(names and all(name in ("Status: " + status, OBJECT_DATA) for name in names),
          "%s: the status bar's name changes brought %s" % (what, names))


def direction_word():
    for line in sim("status").splitlines():
        if "directions" in line:
            return int(line.split()[1].lstrip("$"), 16)
    raise Failure("ozmiusb-sim status shows no directions")


def main_window():
    listener = Listener(APP, "object:", "window:")
    process = start()
    try:
        app = find_app(APP)
        window = find_window(app, "Sample")
        check(role(window) == "frame", "the main window is a %s, not a frame" % role(window))
        status = find(window, lambda o: role(o) == "status bar", "the status bar")
        wait_for(lambda: status.get_name() == "Status: OK", 10, "the status bar to read OK")
        pictures = [o for o in children(window) if role(o) == "radio button"]
        check(len(pictures) == 96, "%d picture buttons instead of 96" % len(pictures))
        lit = [o for o in pictures if "checked" in states(o)]
        check(len(lit) == 32 and all(o.get_name().endswith(("lit", "reads high", "reads low")) for o in lit),
              "the checked pictures are not the 32 lit ones: %s" % [o.get_name() for o in lit])
        bad = unnamed_or_unknown(window)
        check(not bad, "unnamed or unknown objects in the window: %s" % bad)
        print("tree: frame 'Sample', status bar %r, 96 named picture buttons" % status.get_name())

        # A press through AT-SPI reaches the library: channel 30 becomes an output driven high,
        # and the picture's new state is told once: checked, and the Input picture unchecked.
        listener.clear()
        picture = find_named(window, "Channel 30, port D bit 6, Out High, dimmed", "radio button")
        press(picture)
        wait_for(lambda: (direction_word() >> 30) & 1, 10, "channel 30 to be an output on the board")
        wait_for(lambda: picture.get_name() == "Channel 30, port D bit 6, Out High, lit", 5,
                 "the pressed picture to read lit")
        pump(0.5)
        checked = [(e[2], e[3]) for e in listener.matching("object:state-changed:checked", "Channel 30,")]
        check(sorted(checked) == [("Channel 30, port D bit 6, Input, dimmed", 0),
                                  ("Channel 30, port D bit 6, Out High, lit", 1)],
              "the press told the checked states %s" % checked)
        check("checked" in states(picture), "the pressed picture is not checked: %s" % sorted(states(picture)))
        print("press: channel 30 driven on the board, its pictures' checked states told once")

        # Unplugged: the status bar's name change is heard once, not at every reading.
        listener.clear()
        sim("unplug", "0")
        listener.wait(lambda e: e[1] == "notification" and e[2] == "Error 3", 10, "a notification of Error 3")
        pump(1.5)  # fifteen more readings, all failing
        check_status_told(listener, "Error 3", "unplugged")
        check(status.get_name() == "Status: Error 3", "the status bar reads %r" % status.get_name())
        print("unplug told: %s" % notices(listener))

        listener.clear()
        sim("plug", "0")
        listener.wait(lambda e: e[1] == "notification" and e[2] == "OK", 10, "a notification of OK")
        pump(1.5)
        check_status_told(listener, "OK", "plugged in")
        check(status.get_name() == "Status: OK", "the status bar reads %r" % status.get_name())
        print("plug told: %s" % notices(listener))
    finally:
        stop(process)


def device_dialog():
    sim("refuse-reserved")
    process = start()
    try:
        app = find_app(APP)
        dialog = find_window(app, "Device Selection")
        check(role(dialog) == "dialog", "the device dialog is a %s" % role(dialog))
        memo = find_named(dialog, "Status", "text")
        memo_states = states(memo)
        check("read-only" in memo_states and "editable" not in memo_states,
              "the dialog's status text is not read-only: %s" % sorted(memo_states))
        find_named(dialog, "Devices", "list")
        bad = unnamed_or_unknown(dialog)
        check(not bad, "unnamed or unknown objects in the dialog: %s" % bad)
        print("dialog: %s; status text %s" % (describe(dialog), sorted(memo_states)))
    finally:
        stop(process)


def test():
    sim("reset")
    main_window()
    device_dialog()


main(test)
