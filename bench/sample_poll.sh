#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Instructions of one poll tick of Orbin32Samp's window against the simulated board, counted
# by callgrind on the offscreen platform:
#   handler  the tick's handler alone (read, status text, pictures when needed);
#   tick     all the program does per tick: timer event, handler and the repaint that follows.
# The tick figure is the difference of two runs that differ only in the number of ticks, so
# start-up and the first, full redraw are left out.
# Usage: sample_poll.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# A board of its own, in a state file of its own.
export OZMIUSB_STATE="$work/ozmiusb.state"
unset OZMIUSB_SIM

run() { # MODE TICKS [callgrind options] -> total instructions of the run (or of the toggled function)
    local mode=$1 ticks=$2
    shift 2
    valgrind --tool=callgrind "$@" --callgrind-out-file="$work/out.$mode.$ticks" \
        "$program" "$mode" "$ticks" >/dev/null 2>"$work/log.$mode.$ticks"
    awk '/^(summary|totals):/ { print $2; exit }' "$work/out.$mode.$ticks"
}

few=200
many=1200
for mode in ${MODES:-quiet redraw}; do
    handler=$(run "$mode" "$many" --toggle-collect='TMainForm::ReadTimeTimer*')
    base=$(run "$mode" "$few")
    more=$(run "$mode" "$many")
    per_tick=$(( (more - base) / (many - few) ))
    # The handler's count includes the first tick's full redraw; spread over many ticks.
    echo "$mode: handler $(( handler / many )) instructions per tick, whole tick $per_tick (callgrind, $((many - few)) ticks)"
done
echo "target: a quiet tick at most 20000 instructions"
