"""Orbin32Samp through a real assistive-technology client on the AT-SPI bus: the window is a
frame with a status bar and named picture buttons; pressing a picture reaches the board; the
board unplugged and plugged back is heard once per change of the status; the device dialog's
status text is read-only."""

import os
import subprocess

from atspi_client import (Failure, Listener, check, children, describe, find, find_app, find_named, find_window,
                          main, press, pump, role, sim, states, unnamed_or_unknown, wait_for)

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


def status_changes(listener):
    return [e[4] for e in listener.matching("object:property-change:accessible-name") if e[1] == "status bar"]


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
        pictures = [o for o in children(window) if role(o) == "push button"]
        check(len(pictures) == 96, "%d picture buttons instead of 96" % len(pictures))
        bad = unnamed_or_unknown(window)
        check(not bad, "unnamed or unknown objects in the window: %s" % bad)
        print("tree: frame 'Sample', status bar %r, 96 named picture buttons" % status.get_name())

        # A press through AT-SPI reaches the library: channel 30 becomes an output driven high,
        # and the picture's new name is told once.
        listener.clear()
        picture = find_named(window, "Channel 30, port D bit 6, Out High, dimmed", "push button")
        press(picture)
        wait_for(lambda: (direction_word() >> 30) & 1, 10, "channel 30 to be an output on the board")
        wait_for(lambda: picture.get_name() == "Channel 30, port D bit 6, Out High, lit", 5,
                 "the pressed picture to read lit")
        pump(0.5)
        told = [e for e in listener.matching("object:property-change:accessible-name")
                if e[4] == "Channel 30, port D bit 6, Out High, lit"]
        check(len(told) == 1, "the pressed picture's new name was told %d times" % len(told))
        print("press: channel 30 driven on the board, its picture's new name told once")

        # Unplugged: the status bar's name change is heard once, not at every reading.
        listener.clear()
        sim("unplug", "0")
        listener.wait(lambda e: e[1] == "status bar" and e[4] == "Status: Error 3", 10,
                      "the status bar to tell Error 3")
        pump(1.5)  # fifteen more readings, all failing
        check(status_changes(listener) == ["Status: Error 3"],
              "unplugging told the status bar's changes %s" % status_changes(listener))
        print("unplug heard: %s" % status_changes(listener))

        listener.clear()
        sim("plug", "0")
        listener.wait(lambda e: e[1] == "status bar" and e[4] == "Status: OK", 10, "the status bar to tell OK")
        pump(1.5)
        check(status_changes(listener) == ["Status: OK"],
              "plugging in told the status bar's changes %s" % status_changes(listener))
        check(status.get_name() == "Status: OK", "the status bar reads %r" % status.get_name())
        print("plug heard: %s" % status_changes(listener))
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
