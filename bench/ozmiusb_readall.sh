#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Instructions of one DIO_ReadAll call of the simulated USB board, counted by callgrind, and its
# system calls, counted by strace. Two runs that differ only in the number of calls: their
# difference leaves out the one-time cost of the first call (opening the state file) and of the
# program, so the figures are the steady poll.
# Usage: ozmiusb_readall.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() { # calls -> instructions inside DIO_ReadAll
    valgrind --tool=callgrind --toggle-collect=DIO_ReadAll --callgrind-out-file="$work/out.$1" \
        "$program" "$1" >/dev/null 2>"$work/log.$1"
    awk '/^(summary|totals):/ { print $2; exit }' "$work/out.$1"
}

few=1000
many=11000
base=$(count $few)
more=$(count $many)
per_call=$(( (more - base) / (many - few) ))
echo "DIO_ReadAll: $per_call instructions per call (callgrind, $((many - few)) calls; target under 1000)"

if command -v strace >/dev/null 2>&1; then
    calls() { # reads -> system calls of the whole run
        strace -f -c -o "$work/strace.$1" "$program" "$1" >/dev/null 2>&1
        # Columns: % time, seconds, usecs/call, calls, [errors,] name.
        awk '$NF == "total" { print $4 }' "$work/strace.$1"
    }
    per_read=$(awk -v a="$(calls $few)" -v b="$(calls $many)" -v n=$((many - few)) 'BEGIN { printf "%.2f", (b - a) / n }')
    echo "DIO_ReadAll: $per_read system calls per call (strace -c, $((many - few)) calls)"
    grep -E '^ *[0-9.]+ ' "$work/strace.$many" | awk '$4 >= '"$many"' { print "  " $NF ": " $4 }'
else
    echo "strace is not installed: no count of system calls"
fi
