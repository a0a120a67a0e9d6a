#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# CPU time of Orbin32Samp idling for 10 s against the simulated board (nothing changes; the
# window polls every 100 ms), against a bare Qt window idling as long, and against a bare
# window with an empty 100 ms timer: shares of one CPU and the ratios. Runs in an X session
# of its own (Xvfb + openbox).
# Usage: sample_idle_cpu.sh BIN_DIR   (Orbin32Samp and bench_bare_window)
set -euo pipefail
if [ -z "${E2E_WORKDIR:-}" ]; then
    exec bash "$(dirname "$0")/../tests/e2e/run-in-x.sh" "$0" "$@"
fi
bin=$1
seconds=${IDLE_SECONDS:-10}
export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM

cpu_ns() { awk '{ print $1 }' "/proc/$1/schedstat"; }

# TITLE PROGRAM [ARGS] -> nanoseconds of CPU over the idle period, after the window has settled.
idle_cpu() {
    local title=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$! id=""
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window \"$title\"" >&2; kill "$pid"; exit 1; }
    sleep 2
    local before after
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $((after - before))
}

sample=$(idle_cpu Sample "$bin/Orbin32Samp")
bare=$(idle_cpu Bare "$bin/bench_bare_window")
timer=$(idle_cpu Bare "$bin/bench_bare_window" --timer)
describe() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.2f ms CPU (%.4f%% of one CPU)", ns / 1e6, ns / (s * 1e7) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else printf "n/a (reference used no measurable CPU)" }'; }
echo "idle ${seconds} s:"
echo "  Orbin32Samp                        $(describe "$sample")"
echo "  bare Qt window                     $(describe "$bare")"
echo "  bare Qt window, empty 100 ms timer $(describe "$timer")"
echo "ratio sample/bare window: $(ratio "$sample" "$bare"); sample/window with timer: $(ratio "$sample" "$timer")"
