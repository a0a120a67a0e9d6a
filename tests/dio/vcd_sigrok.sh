#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Capture and replay against sigrok-cli, a program of the outside world that reads and writes
# Value Change Dumps:
#  1. orbin32-dio monitor --vcd records while ozmiusb-sim changes levels; sigrok-cli reads the file
#     back and sees the same levels in the same order on every channel.
#  2. sigrok-cli's demo device makes a VCD; ozmiusb-sim play --map replays it onto four channels
#     while monitor --vcd records them; sigrok-cli reads both files, and each mapped channel shows
#     the levels of its signal in the same order.
# Usage: vcd_sigrok.sh BIN_DIR
set -euo pipefail

bin=$1
command -v sigrok-cli >/dev/null || { echo "sigrok-cli is not installed (./build.sh installs it)"; exit 1; }
work=$(mktemp -d)
monitor_pid=
cleanup() {
    [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export OZMIUSB_STATE=$work/board.state
unset OZMIUSB_SIM XDG_RUNTIME_DIR

fail() { echo "FAIL: $*"; exit 1; }

# Each channel of a sigrok-cli CSV as NAME:LEVELS, its levels with repeats dropped ("A1:101").
levels() {
    sigrok-cli -I "vcd:downsample=${2:-1}" -i "$1" -O csv | awk -F, '
        /^; Channels/ { sub(/^[^:]*: /, ""); n = split($0, names, ", "); next }
        /^[;A-Za-z]/ { next }
        { for (i = 1; i <= n; i++) if (substr(seq[i], length(seq[i])) != $i) seq[i] = seq[i] $i }
        END { for (i = 1; i <= n; i++) print names[i] ":" seq[i] }'
}

# Starts monitor --vcd into $1 and returns when its first reading is in the file.
start_monitor() {
    "$bin/orbin32-dio" monitor --interval 1 --vcd "$1" &
    monitor_pid=$!
    for _ in $(seq 200); do
        grep -q '^\$dumpvars' "$1" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "monitor --vcd wrote no first reading"
}

# Ends the monitor with a signal; it has to end by itself with status 0 and a complete file.
stop_monitor() {
    kill "-$1" "$monitor_pid"
    local status=0
    wait "$monitor_pid" || status=$?
    monitor_pid=
    [ "$status" -eq 0 ] || fail "monitor ended with status $status on SIG$1"
}

# 1. Recorded by monitor --vcd, read by sigrok-cli.
start_monitor "$work/record.vcd"
"$bin/ozmiusb-sim" set A1 low >/dev/null
sleep 0.1
"$bin/ozmiusb-sim" set C3 low >/dev/null
sleep 0.1
"$bin/ozmiusb-sim" set A1 high >/dev/null
sleep 0.1
stop_monitor INT
levels "$work/record.vcd" 100 >"$work/record.levels"
[ "$(wc -l <"$work/record.levels")" -eq 32 ] || fail "sigrok-cli sees $(wc -l <"$work/record.levels") channels, not 32"
grep -qx 'A1:101' "$work/record.levels" || fail "A1 in sigrok-cli: $(grep '^A1:' "$work/record.levels")"
grep -qx 'C3:10' "$work/record.levels" || fail "C3 in sigrok-cli: $(grep '^C3:' "$work/record.levels")"
[ "$(grep -cx '..:1' "$work/record.levels")" -eq 30 ] || fail "channels changed that nobody changed"
echo "recorded: sigrok-cli reads A1 1-0-1 and C3 1-0, the other 30 channels high"

# 2. Made by sigrok-cli's demo device (a sample every 50 ms), replayed, recorded, compared.
sigrok-cli -d demo --channels D0,D1,D2,D3 --config samplerate=20 --samples 40 -O vcd -o "$work/demo.vcd"
levels "$work/demo.vcd" >"$work/demo.levels"
"$bin/ozmiusb-sim" reset >/dev/null
start_monitor "$work/replayed.vcd"
"$bin/ozmiusb-sim" play "$work/demo.vcd" --map D0=A0 --map D1=A1 --map D2=C6 --map D3=16 >/dev/null
sleep 0.05
stop_monitor TERM
levels "$work/replayed.vcd" 100 >"$work/replayed.levels"
for pair in D0=A0 D1=A1 D2=C6 D3=C0; do
    signal=${pair%=*}
    channel=${pair#*=}
    expected=$(sed -n "s/^$signal://p" "$work/demo.levels")
    got=$(sed -n "s/^$channel://p" "$work/replayed.levels")
    # The line is high (pulled up) until the replay sets it.
    [ "${expected:0:1}" = 0 ] && expected=1$expected
    [ ${#expected} -gt 2 ] || fail "the demo's $signal hardly changes: $expected"
    [ "$got" = "$expected" ] || fail "$signal replayed on $channel: $got, not $expected"
    echo "replayed: $signal on $channel, ${#expected} levels in order"
done
