#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Runs a test with the Orca screen reader (orca_*.py) in a D-Bus session of its own: the
# accessibility bus, the desktop settings and speech-dispatcher are the session's, so nothing
# of the machine's own desktop or sound comes in, and every program started inside goes with it.
#   orca.sh SCRIPT.py
source "$ORBIN_SRC/tests/e2e/lib.sh"

for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher orca speech-dispatcher gsettings; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "SKIP: $tool is missing; the screen-reader test needs orca, speech-dispatcher, at-spi2-core and dbus"
        exit 77
    }
done
python=/usr/bin/python3
"$python" -c 'import importlib.util as u, speechd; assert u.find_spec("orca") and u.find_spec("pyatspi")' 2>/dev/null || {
    echo "SKIP: Orca's Python modules or speech-dispatcher's client for Python are missing"
    exit 77
}
gsettings list-keys org.gnome.desktop.interface 2>/dev/null | grep -qx toolkit-accessibility || {
    echo "SKIP: the desktop settings' schemas are missing (gsettings-desktop-schemas)"
    exit 77
}

export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM QT_LINUX_ACCESSIBILITY_ALWAYS_ON
"$ORBIN_BIN/ozmiusb-sim" reset >/dev/null || fail "the simulator cannot set up its board"
exec dbus-run-session -- "$python" "$ORBIN_SRC/tests/e2e/$1"
