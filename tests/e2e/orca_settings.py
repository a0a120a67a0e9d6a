# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Settings with the Orca screen reader, driven from the keyboard as a blind user would: what
Orca speaks is what a sighted user sees. The program starts after the screen reader.

Each step is (what, keys, a phrase Orca speaks after them); a new behaviour is one more line in
STEPS, for example ("the Future Options entry", "alt+o Down Return", "Done push button")."""

from orca_client import check, main, run_steps

# The text of the spot Pull Up/Down; where its lines break depends on the window's width.
PULL_TEXT = ("Each port's digital bits can be pulled up or down, when in input mode or tristated. For pull-ups "
             "(most common), install these jumpers in the +5V position. For pull-downs, install these "
             "jumpers in the GND position.")


def line_of(text):
    def matches(line):
        words = line.split()
        # Orca ends some utterances with a full stop of its own.
        return len(words) > 1 and (" ".join(words) in text or " ".join(words).rstrip(".") in text)
    matches.__doc__ = "a line of the text %r" % text[:30]
    return matches


# Pressed one after another, each step from where the one before left the focus.
STEPS = [
    ("Tab to the help text", "Tab", "How to use this program read only text"),
    ("Down in the help text", "Down", "Settings Program"),
    ("Tab back to Start", "Tab", "Start push button"),
    ("Enter on Start", "Return", "Pull Up/Pull Down combo box"),
    ("Down on the closed pull list", "Down", "Pull Down"),
    ("Where Am I on the pull list", "KP_Enter", "Pull Down"),
    ("Up on the closed pull list", "Up", "Pull Up"),
    ("Tab to the spot's text", "Tab Tab Tab Tab", "Pull Up/Down read only text"),
    ("Down in the spot's text", "Down", line_of(PULL_TEXT)),
    ("Shift+Tab to Next", "shift+Tab shift+Tab", "Next push button"),
    ("Space on Next", "space", "USB Bus Powered"),
    ("Down on the power radio buttons", "Down", "External Powered"),
    ("Esc on the spot's window", "Escape", "Setup frame"),
    ("the Settings menu", "alt+s", "Pull Up/Down"),
    ("Enter on its entry Pull Up/Down", "Return", "Pull Up/Pull Down combo box"),
    ("Esc on the pull window", "Escape", "Setup frame"),
    ("the Options menu", "alt+o", "Future Options"),
    ("Down twice to USB Connector", "Down Down", "USB Connector"),
]

# A window whose panel takes no focus opens on its Done button, which carries the spot's whole
# text: Orca reads the button and then the text, not only the text's first line.
USB_TEXT = "The USB connector on this board is a USB type B socket"


def test(session):
    orca = session.start_orca()
    session.start_program("Settings")
    line = orca.wait_said("Start push button", 20, "the first focus in the help window")
    print("first focus: %r" % line)
    run_steps(orca, STEPS)
    run_steps(orca, [("Enter on USB Connector", "Return", USB_TEXT)])
    check(any("Done push button" in line for line in orca.since_mark()),
          "the USB Connector window did not open on Done: Orca said %s" % orca.since_mark())


main(test)
