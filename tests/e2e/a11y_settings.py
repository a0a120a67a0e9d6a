# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Settings through a real assistive-technology client on the AT-SPI bus: every ring is a
named button and the four pull rings are told apart; a spot's window opened by the guided
walk, a ring, Next or a menu entry puts the focus on its first control that matters, named, or
else on "Done", described by the spot's text; and no window holds an unnamed object or one of
unknown role."""

import os
import subprocess

from atspi_client import (Atspi, Failure, Listener, check, describe, find, find_app, find_named, find_window,
                          focused, main, press, pump, role, showing, unnamed_or_unknown, wait_for)

PROGRAM = os.path.join(os.environ["ORBIN_BIN"], "Settings")
APP = "Settings"
PORTS = ["PORT A (JP4)", "PORT B (JP5)", "PORT C (JP6)", "PORT D (JP7)"]
SHARED = "one window for all 4 Pull Up/Down spots"


def clean(window):
    bad = unnamed_or_unknown(window)
    check(not bad, "unnamed or unknown objects in %r: %s" % (window.get_name(), bad))


def labelled_by(obj):
    names = []
    for relation in obj.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def focus_in(app, window_name, what):
    """Waits until the focus is in the showing window of this name; the focused object."""
    def look():
        item = focused(app)
        if item is None:
            return None
        parent = item
        while parent is not None and parent.get_parent() != app:
            parent = parent.get_parent()
        return item if parent is not None and parent.get_name() == window_name and showing(parent) else None

    return wait_for(look, 10, what)


def open_window(app, window_name, first_role, first_name, how, first_description=None):
    """The spot's window, opened; checks where the focus landed and that the window is clean."""
    window = find_window(app, window_name)
    item = focus_in(app, window_name, "the focus in the window %r (%s)" % (window_name, how))
    check(role(item) == first_role, "%s: the focus is on %s, not a %s" % (how, describe(item), first_role))
    name = item.get_name() if first_role != "combo box" else ", ".join(labelled_by(item))
    check(name == first_name, "%s: the focus is on %s, named %r, not %r" % (how, describe(item), name, first_name))
    if first_description is not None:
        description = item.get_description()
        check(description == first_description, "%s: %s is described as %r, not %r"
              % (how, describe(item), description, first_description))
    text = find(window, lambda o: role(o) == "text", "the window's text")
    check(text.get_name() == window_name, "the text of %r is named %r" % (window_name, text.get_name()))
    clean(window)
    print("%s: window %r, focus on %s %r; text named %r" % (how, window_name, first_role, first_name,
                                                            text.get_name()))
    return window


def close(window):
    press(find_named(window, "Done", "push button"))
    wait_for(lambda: not showing(window), 10, "the window %r to close" % window.get_name())


def test():
    listener = Listener(APP, "object:", "window:")
    log = open(os.path.join(os.environ["E2E_WORKDIR"], "settings.log"), "a")
    process = subprocess.Popen([PROGRAM], stdout=log, stderr=subprocess.STDOUT)
    try:
        app = find_app(APP)
        main_window = find_window(app, "Setup")
        check(role(main_window) == "frame", "the main window is a %s" % role(main_window))
        help_window = find_window(app, "Instructions for Settings utility")

        # The rings: named buttons, the four pull rings told apart by their port and jumper.
        pulls = []
        for port in PORTS:
            name = "Pull Up/Down, %s, jumper to set" % port
            ring = find_named(main_window, name, "push button")
            check(SHARED in ring.get_description(), "%r is described as %r" % (name, ring.get_description()))
            pulls.append(ring)
        clean(main_window)
        clean(help_window)
        print("rings: %s" % [ring.get_name() for ring in pulls])

        # The guided walk starts at the first pull ring: the list has the focus.
        press(find_named(help_window, "Start", "push button"))
        window = open_window(app, "Pull Up/Down", "combo box", "Pull Up/Pull Down", "guided walk")
        close(window)

        # A ring pressed through AT-SPI: its window opens pinned and focused on the list; the
        # pressed ring is told of its new state.
        listener.clear()
        press(pulls[2])
        window = open_window(app, "Pull Up/Down", "combo box", "Pull Up/Pull Down", "ring PORT C pressed")
        wait_for(lambda: pulls[2].get_description().startswith("lit, window pinned"), 5,
                 "the pressed ring to read pinned")
        told = [e for e in listener.matching("object:property-change:accessible-description")
                if e[2] == pulls[2].get_name()]
        check(told, "the pressed ring's new state was not told")

        # The list's value is its text, as the entry it shows; the name stays the label's.
        pull_list = find(window, lambda o: role(o) == "combo box", "the pull list")
        check(pull_list.get_text(0, -1) == "Pull Up", "the pull list's text is %r" % pull_list.get_text(0, -1))
        check(labelled_by(pull_list) == ["Pull Up/Pull Down"], "the list is labelled by %s" % labelled_by(pull_list))

        # The drawn jumper pressed: its new position appears as a notification, once, and its
        # name follows.
        jumper = find(window, lambda o: role(o) == "push button" and "jumper, shunt" in o.get_name(), "the jumper")
        before = jumper.get_name()
        listener.clear()
        press(jumper)
        listener.wait(lambda e: e[1] == "notification" and e[3] == 1, 10, "the jumper's new position told")
        pump(0.5)
        said = [e[2] for e in listener.matching("object:state-changed:showing") if e[1] == "notification" and e[3]]
        check(said == [jumper.get_name()] and jumper.get_name() != before,
              "the jumper pressed (%r, now %r) told %s" % (before, jumper.get_name(), said))
        print("jumper pressed: told %r" % said)

        # Next walks on to External Power: the checked radio button has the focus.
        press(find_named(window, "Next", "push button"))
        window = open_window(app, "External Power", "radio button", "USB Bus Powered", "Next")
        close(window)

        # A menu entry: Future Options has no control that takes the focus, so "Done" has it,
        # described by the spot's whole text; the text stays a text object of its own.
        menu_bar = find(main_window, lambda o: role(o) == "menu bar", "the menu bar")
        entry = find(menu_bar, lambda o: role(o) == "menu item" and o.get_name() == "Future Options",
                     "the menu entry Future Options")
        entry.do_action(0)
        window = open_window(app, "Future Options", "push button", "Done", "menu entry",
                             "These jumpers are reserved for future options.")
        close(window)
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            raise Failure("Settings did not end when asked to")


main(test)
