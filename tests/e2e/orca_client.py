# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""The Orca screen reader, headless, for the end-to-end tests: Orca speaks through a private
speech-dispatcher into libao's null driver, and every phrase it speaks is read back from its
debug log ("SPEECH OUTPUT: '...'" lines). The tests press keys in the real X session as a blind
user would and wait for the phrase a step should bring, with a deadline.

A test is a table of steps: (what, action, expected phrase). The action is a string of keys
for xdotool ("Tab", "shift+Tab", "space", "Down Down") or a function (a change of the board,
made without a key); the phrase is a substring of one line Orca speaks after the action, or a
test of such a line (a function of the line, for words that depend on the window's width).
Used by the orca_*.py scripts, run by orca.sh in a D-Bus session of their own."""

import os
import re
import subprocess
import sys
import time

# Orca's events come in within milliseconds; a deadline this long only matters on a loaded machine.
SPEECH_SECONDS = 10
# Between key events: Qt's menus close again when a key comes while Orca still reads the menu.
KEY_DELAY_MS = 80
# Before a step's keys, after the phrase of the step before: Orca speaks a menu entry as the menu
# opens, a moment before the menu takes keys.
STEP_GAP_SECONDS = 0.25

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:\{.*)?$")


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def private_home(workdir):
    """A home of its own for the speech stack: libao's null driver (libao reads ~/.libao after
    /etc/libao.conf, so the user's file wins), speech-dispatcher's socket (in the runtime
    folder), the desktop settings Orca and the toolkits read, and Orca's preferences."""
    home = os.path.join(workdir, "orca-home")
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    write(os.path.join(home, ".libao"), "default_driver=null\nquiet\n")
    os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                      XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=runtime)
    return home


def start_speech_dispatcher(workdir):
    """speech-dispatcher in the foreground, a child of the test, with a configuration of its own:
    sound through libao, whose null driver (~/.libao) swallows it, from the espeak-ng module where
    it is installed, else from the dummy module that comes with speech-dispatcher itself. Orca
    connects to its socket in the runtime folder; what Orca speaks is read from Orca's log, so no
    voice is needed."""
    config = os.path.join(workdir, "speechd-config")
    modules = 'AddModule "dummy" "sd_dummy" ""\n'
    default = "dummy"
    if os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"):
        modules += 'AddModule "espeak-ng" "sd_espeak-ng" ""\n'
        default = "espeak-ng"
    write(os.path.join(config, "speechd.conf"),
          'AudioOutputMethod "libao"\n%sDefaultModule %s\n' % (modules, default))
    os.makedirs(os.path.join(workdir, "speechd-log"), exist_ok=True)
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    process = subprocess.Popen(
        ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
         "--log-dir", os.path.join(workdir, "speechd-log")],
        stdout=open(os.path.join(workdir, "speechd.out"), "a"), stderr=subprocess.STDOUT)
    deadline = time.monotonic() + 20
    while not os.path.exists(socket):
        check(process.poll() is None, "speech-dispatcher ended at start; see %s/speechd.out" % workdir)
        check(time.monotonic() < deadline, "speech-dispatcher did not open its socket %s" % socket)
        time.sleep(0.05)
    return process


def end(process):
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Orca:
    """Orca running in this D-Bus session, and the phrases it has spoken so far."""

    def __init__(self, workdir):
        self.workdir = workdir
        home = os.environ["HOME"]
        self.speech = start_speech_dispatcher(workdir)
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"],
                       check=True, timeout=20)
        self.log_path = os.path.join(workdir, "orca-debug.log")
        here = os.path.dirname(os.path.abspath(__file__))
        self.output = open(os.path.join(workdir, "orca.out"), "a")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(here, "orca_run.py"), os.path.join(home, "orca-prefs"),
             self.log_path], stdout=self.output, stderr=subprocess.STDOUT)
        self.offset = 0
        self.heard = []
        self.mark = 0
        self.wait_said("Screen reader on", 30, "Orca to start")

    def read(self):
        """Takes in the phrases Orca has spoken since the last look."""
        try:
            with open(self.log_path, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n") + 1  # a line still being written waits for the next look
        self.offset += end
        for line in data[:end].decode("utf-8", "replace").splitlines():
            found = SPOKEN.search(line)
            if found:
                self.heard.append(found.group(1))

    def since_mark(self):
        self.read()
        return self.heard[self.mark:]

    def set_mark(self):
        """From here on, the phrases of the next step."""
        self.read()
        self.mark = len(self.heard)

    def wait_said(self, phrase, seconds, what):
        """Waits until Orca has spoken a line holding the phrase (or passing it, if a function)
        since the mark; that line."""
        if self.process.poll() is not None:
            raise Failure("Orca has ended (exit %s); see %s" % (self.process.returncode, self.log_path))
        matches = phrase if callable(phrase) else lambda line: phrase in line
        deadline = time.monotonic() + seconds
        while True:
            for line in self.since_mark():
                if matches(line):
                    return line
            if time.monotonic() >= deadline:
                raise Failure("Orca did not say %s for %s; it said %s" % (
                    phrase.__doc__ if callable(phrase) else repr(phrase), what, self.since_mark()))
            time.sleep(0.05)

    def quiet_for(self, seconds):
        """Lets the program run for a while with no key pressed; what Orca said meanwhile."""
        time.sleep(seconds)
        return self.since_mark()

    def stop(self):
        end(self.process)
        end(self.speech)


def keys(sequence):
    """Presses the keys ("Tab Tab", "alt+s"), KEY_DELAY_MS apart from one key event to the next,
    the parts of a chord too: xdotool's own "key" sends a chord's events at once."""
    pause = ["sleep", "%.3f" % (KEY_DELAY_MS / 1000)]
    command = ["xdotool"]
    for chord in sequence.split():
        parts = chord.split("+")
        for part in parts:
            command += ["keydown", part, *pause]
        for part in reversed(parts):
            command += ["keyup", part, *pause]
    subprocess.run(command, check=True, timeout=30)


def run_steps(orca, steps):
    """Runs (what, action, phrase) steps in order: each action, then the phrase within the deadline."""
    for what, action, phrase in steps:
        time.sleep(STEP_GAP_SECONDS)
        orca.set_mark()
        if callable(action):
            action()
        else:
            keys(action)
        line = orca.wait_said(phrase, SPEECH_SECONDS, what)
        print("%s: %r" % (what, line))


def exactly(text):
    """A test of a line that is the text alone (with the full stop Orca may add)."""
    def matches(line):
        return line.strip().rstrip(".") == text
    matches.__doc__ = "exactly %r" % text
    return matches


def said_once(orca, phrase, seconds, what):
    """After a step: while nothing more happens for a while, the phrase is not spoken again."""
    matches = phrase if callable(phrase) else lambda line: phrase in line
    lines = [line for line in orca.quiet_for(seconds) if matches(line)]
    check(len(lines) == 1, "%s: Orca said %s %d times: %s" % (
        what, phrase.__doc__ if callable(phrase) else repr(phrase), len(lines), orca.since_mark()))


class Session:
    """The programs and the screen reader of one test, ended in reverse order when it ends."""

    def __init__(self):
        self.workdir = os.environ["E2E_WORKDIR"]
        private_home(self.workdir)
        self.orca = None
        self.programs = []

    def start_orca(self):
        self.orca = Orca(self.workdir)
        return self.orca

    def start_program(self, name):
        log = open(os.path.join(self.workdir, name + ".log"), "a")
        self.programs.append(subprocess.Popen([os.path.join(os.environ["ORBIN_BIN"], name)], stdout=log,
                                              stderr=subprocess.STDOUT))
        return self.programs[-1]

    def stop_program(self, program):
        end(program)
        self.programs.remove(program)

    def close(self):
        for program in reversed(self.programs):
            end(program)
        if self.orca is not None:
            self.orca.stop()


def main(test):
    session = Session()
    try:
        test(session)
    except Failure as failure:
        print("FAIL: %s" % failure)
        if session.orca is not None:
            print("Orca's log: %s" % session.orca.log_path)
        sys.exit(1)
    finally:
        session.close()
    print("PASS")
