# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Starts the Orca screen reader with its debug log written line by line, so that a test can read
what Orca speaks while it speaks. Orca's own launcher opens the log with full buffering, which
would hold the lines back until Orca ends; this does what the launcher does, without its check
for other Orca instances of the same user (this one lives in a D-Bus session of its own, so
others never meet it).
    orca_run.py PREFS_DIR DEBUG_FILE"""

import sys

from orca import debug


def main(prefs_dir, debug_file):
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1, encoding="utf-8")

    from orca import orca

    manager = orca.getSettingsManager()
    manager.activate(prefs_dir, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
