#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# CPU share of orbin32-dio monitor --interval 1 over 10 s: writing a VCD (--vcd) against printing
# text, each with the board quiet and with channel A0 toggled every 10 ms (by ozmiusb-sim play
# --loop, 100 changes a second). CPU time is the monitor's own user and system time, from
# getrusage of the finished child; each run on a private board.
# Usage: vcd_record_cpu.sh BIN_DIR [SECONDS]
set -euo pipefail
bin=$1
seconds=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export OZMIUSB_STATE=$work/board.state
unset OZMIUSB_SIM XDG_RUNTIME_DIR
printf '$timescale 1 ms $end\n$var wire 1 ! A0 $end\n$enddefinitions $end\n#0\n0!\n#10\n1!\n#20\n' >"$work/toggle.vcd"

# Prints the monitor's CPU seconds and its share of one CPU.
cpu_of() {
    python3 - "$seconds" "$@" <<'PY'
import resource, subprocess, sys
seconds = float(sys.argv[1])
subprocess.run(sys.argv[2:], stdout=subprocess.DEVNULL, check=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = usage.ru_utime + usage.ru_stime
print(f"{cpu * 1000:8.1f} ms CPU  {100 * cpu / seconds:6.2f} % of one CPU")
PY
}

for board in quiet toggling; do
    player=
    if [ "$board" = toggling ]; then
        "$bin/ozmiusb-sim" play "$work/toggle.vcd" --loop >/dev/null 2>&1 &
        player=$!
        sleep 0.5
    fi
    printf '%-9s text: ' "$board"
    cpu_of "$bin/orbin32-dio" monitor --interval 1 --duration "$seconds"
    printf '%-9s vcd:  ' "$board"
    cpu_of "$bin/orbin32-dio" monitor --interval 1 --duration "$seconds" --vcd "$work/record.vcd"
    [ "$board" = toggling ] && echo "          ($(grep -c '^#' "$work/record.vcd") timestamps in the VCD)"
    [ -n "$player" ] && { kill "$player"; wait "$player" || true; }
done
