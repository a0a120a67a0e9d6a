#!/bin/bash
# Settings' start-up time (process start to the first complete paint of its main window) and
# its resident memory after start, against a bare Qt main window, in an X session of its own
# (Xvfb + openbox). Build in Release first.
# Usage: run_startup.sh BIN_DIR SOURCE_DIR [RUNS]
#   BIN_DIR holds Settings, bench_bare_mainwindow and bench_startup.
set -euo pipefail
if [ -z "${E2E_WORKDIR:-}" ]; then
    exec bash "$(dirname "$0")/../tests/e2e/run-in-x.sh" "$0" "$@"
fi
bin=$1
src=$2
runs=${3:-15}
"$bin/bench_startup" "$bin/Settings" "$bin/bench_bare_mainwindow" "$src/settings/resources/board.jpg" "$runs"
