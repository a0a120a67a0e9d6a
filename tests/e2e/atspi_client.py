# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""A small assistive-technology client for the end-to-end tests: finds a program on the AT-SPI
bus, walks its accessible tree, presses objects through their actions and listens for events,
as a screen reader does. Used by the a11y_*.py scripts, run by a11y.sh in a D-Bus session."""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump(seconds=0.0):
    """Runs the main loop for a while, so events reach their listeners."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def wait_for(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


def find_app(name, seconds=30):
    def look():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_name() == name:
                    return app
            except GLib.Error:
                pass
        return None

    return wait_for(look, seconds, "the program " + name + " on the accessibility bus")


def role(obj):
    return obj.get_role_name()


def states(obj):
    state_set = obj.get_state_set()
    return {Atspi.StateType(s).value_nick for s in state_set.get_states()}


def children(obj):
    return [c for c in (obj.get_child_at_index(i) for i in range(obj.get_child_count())) if c is not None]


def walk(obj, depth=0):
    """Every object below obj (obj included), depth first, with its depth."""
    yield obj, depth
    for child in children(obj):
        yield from walk(child, depth + 1)


def describe(obj):
    try:
        return "%s %r (%s)" % (role(obj), obj.get_name(), obj.get_description())
    except GLib.Error as error:
        return "<gone: %s>" % error


def dump(obj, out=sys.stdout):
    for item, depth in walk(obj):
        out.write("  " * depth + describe(item) + " " + ",".join(sorted(states(item))) + "\n")


def showing(obj):
    return "showing" in states(obj)


def find(root, predicate, what, seconds=10):
    def look():
        for item, _ in walk(root):
            try:
                if predicate(item):
                    return item
            except GLib.Error:
                pass
        return None

    return wait_for(look, seconds, what)


def find_named(root, name, role_name=None, seconds=10):
    return find(root, lambda o: o.get_name() == name and (role_name is None or role(o) == role_name),
                "an object named %r%s" % (name, " of role " + role_name if role_name else ""), seconds)


def find_window(app, name, seconds=15):
    """The showing top-level window of the program with this name."""
    return find(app, lambda o: o.get_parent() == app and o.get_name() == name and showing(o),
                "the window %r" % name, seconds)


def press(obj):
    actions = [obj.get_action_name(i) for i in range(obj.get_n_actions())]
    check("Press" in actions, "%s offers no press action: %s" % (describe(obj), actions))
    obj.do_action(actions.index("Press"))


def focused(app):
    """The object with the focus in a showing window of the program, or None."""
    for item, _ in walk(app):
        try:
            if "focused" in states(item):
                return item
        except GLib.Error:
            pass
    return None


# Roles that a screen reader presents by their name: one without a name reads as nothing.
NAMED_ROLES = {"push button", "radio button", "check box", "combo box", "label", "image", "text", "list",
               "status bar", "panel", "frame", "dialog", "menu item", "filler", "page tab", "slider",
               "spin button", "toggle button", "table", "tree"}


def unnamed_or_unknown(window):
    """Showing objects of the window that a screen reader could not present: of unknown role,
    or of a role that needs a name and has none. The inner parts of a text or a list (their
    viewport and scroll bars) belong to the toolkit's own text and list, which the screen
    reader presents as one."""
    bad = []

    def visit(obj):
        if not showing(obj):
            return
        r = role(obj)
        if r in ("unknown", "invalid", "redundant object"):
            bad.append(describe(obj))
        elif r in NAMED_ROLES and not obj.get_name():
            bad.append(describe(obj))
        if r in ("text", "list", "combo box", "menu bar", "scroll bar"):
            return
        for child in children(obj):
            visit(child)

    visit(window)
    return bad


OBJECT_DATA = "<an object, not a text>"


class Listener:
    """Records events of the program (by type) as (type, role, name, detail1, any_data). The data
    is kept as the event brought it: a text stays a text, and an object where a screen reader
    expects a text (the new name or value) is recorded as OBJECT_DATA, so that a check of the
    data catches it."""

    def __init__(self, app_name, *event_types):
        self.app_name = app_name
        self.heard = []
        self.listener = Atspi.EventListener.new(self._on_event)
        for event_type in event_types:
            self.listener.register(event_type)

    def _on_event(self, event):
        try:
            source = event.source
            app = source.get_application() if source is not None else None
            if app is None or app.get_name() != self.app_name:
                return
            data = event.any_data
            if isinstance(data, Atspi.Accessible):
                data = OBJECT_DATA
            self.heard.append((event.type, role(source), source.get_name(), event.detail1, data))
        except GLib.Error:
            pass

    def clear(self):
        pump(0.2)
        self.heard.clear()

    def matching(self, event_type, name_prefix=None):
        return [e for e in self.heard
                if e[0] == event_type and (name_prefix is None or (e[2] or "").startswith(name_prefix))]

    def wait(self, predicate, seconds, what):
        return wait_for(lambda: [e for e in self.heard if predicate(e)], seconds, what + "; heard: %s" % self.heard)


def sim(*args):
    """Runs ozmiusb-sim with the arguments; its output."""
    tool = os.path.join(os.environ["ORBIN_BIN"], "ozmiusb-sim")
    return subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout


def main(test):
    Atspi.init()
    try:
        test()
    except Failure as failure:
        print("FAIL: %s" % failure)
        sys.exit(1)
    print("PASS")
