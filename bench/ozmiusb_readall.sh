#!/bin/bash
# Instructions of one DIO_ReadAll call of the simulated USB board, counted by callgrind.
# Two runs that differ only in the number of calls: their difference leaves out the one-time
# cost of the first call (mapping the state file), so the figure is the steady poll.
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
