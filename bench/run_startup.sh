#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Settings' start-up time (process start to the first complete paint of its main window), its CPU
# time until then and its resident memory after start, against a bare Qt main window, in an X
# session of its own (Xvfb + openbox). Build in Release first.
# Two figures, each of RUNS interleaved runs of both programs in the same environment:
#   desktop: a private session bus (dbus-run-session) around both, as in a desktop session;
#            the figure of record;
#   no bus:  no session bus address at all, both programs alike.
# Usage: run_startup.sh BIN_DIR SOURCE_DIR [RUNS [SETTINGS_B]]
#   BIN_DIR holds Settings, bench_bare_mainwindow and bench_startup; SETTINGS_B, another build of
#   Settings, takes its turn in every round as well (an A/B comparison of a change to the start).
set -euo pipefail
if [ -z "${E2E_WORKDIR:-}" ]; then
    exec bash "$(dirname "$0")/../tests/e2e/run-in-x.sh" "$0" "$@"
fi
bin=$1
src=$2
runs=${3:-20}
other=${4:-}
if ! command -v dbus-run-session >/dev/null; then
    echo "dbus-run-session is missing (package dbus): the desktop figure needs it" >&2
    exit 1
fi
bench=("$bin/bench_startup" "$bin/Settings" "$bin/bench_bare_mainwindow" "$src/settings/resources/board.jpg" "$runs")
[ -n "$other" ] && bench+=("$other")
echo "== desktop: one private session bus around both programs (the figure of record)"
env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- "${bench[@]}"
echo
echo "== no session bus"
env -u DBUS_SESSION_BUS_ADDRESS -u DBUS_STARTER_ADDRESS -u DBUS_STARTER_BUS_TYPE "${bench[@]}"
