#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Highlight figures of Settings, counted by callgrind on the offscreen platform:
#   shading  instructions of ShadeEllipse per shaded pixel, over the three images of all ten
#            highlights (the idle ones shaded at the main window's first paint, the active and
#            lit ones as at a first entry) (target: at most 60);
#   build    instructions from the entry into a highlight to its popup window's first paint,
#            for the first build of each of the seven groups' windows;
#   reshow   the same for showing a closed window again.
# Wall-clock medians of both spans come from an uninstrumented run.
# Usage: highlights.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

total() { awk '/^(summary|totals):/ { print $2; exit }' "$1"; }

pixels=$("$program" shade | awk '/^pixels/ { print $2 }')
valgrind --tool=callgrind --toggle-collect='ShadeEllipse*' --callgrind-out-file="$work/shade" \
    "$program" shade >/dev/null 2>"$work/shade.log"
shade=$(total "$work/shade")
echo "shading: $shade instructions for $pixels pixels: $((shade / pixels)) per shaded pixel (target: at most 60)"

rounds=10
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/build" \
    "$program" build >/dev/null 2>"$work/build.log"
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/reshow" \
    "$program" reshow "$rounds" >/dev/null 2>"$work/reshow.log"
build=$(total "$work/build")
reshow=$(( $(total "$work/reshow") - build ))
groups=7
echo "popup first build: $((build / groups)) instructions from entry to first paint (mean of $groups windows)"
echo "popup re-show: $((reshow / (groups * rounds))) instructions (mean of $((groups * rounds)))"
echo "ratio build / re-show: $(awk -v b="$build" -v r="$reshow" -v n="$rounds" 'BEGIN { printf "%.1f", (b / 7) / (r / (7 * n)) }')"
"$program" reshow 50 2>/dev/null | sed 's/^/wall clock: /'
