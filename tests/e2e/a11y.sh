#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Runs an assistive-technology test (a11y_*.py) in a D-Bus session of its own, with the
# accessibility bus started on demand by the session and Qt's accessibility bridge switched on
# in the programs, as on a desktop with a screen reader running.
#   a11y.sh SCRIPT.py
source "$ORBIN_SRC/tests/e2e/lib.sh"

for tool in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "SKIP: $tool is missing; assistive-technology tests need dbus and at-spi2-core"
        exit 77
    }
done
python=/usr/bin/python3
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null || {
    echo "SKIP: the AT-SPI client library for Python is missing (python3-gi, gir1.2-atspi-2.0)"
    exit 77
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM
# The session ends with the script: the bus, the accessibility bus and every program started
# inside it go with it.
exec dbus-run-session -- "$python" "$ORBIN_SRC/tests/e2e/$1"
