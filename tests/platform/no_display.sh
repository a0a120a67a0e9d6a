#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Both programs started where no window can be opened: no DISPLAY, a display where no X server
# runs (named by DISPLAY and by -display), a Wayland session whose compositor does not answer. Each prints one line of its own naming the display
# and ends with 1, with no signal. On the offscreen platform, the tests' own, they run without
# any display; on an X server that resets when its last client leaves, the check's own
# connection does not leave it resetting as the program connects. Arguments: the Settings program, the Orbin32Samp program.
set -u
fail() {
    echo "FAIL: $*"
    exit 1
}

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
# The sample's simulated board keeps its state here, not in the user's.
export OZMIUSB_STATE=$workdir/state
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# A display number no X server holds: neither its socket nor its lock file exists.
free=4000
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do
    free=$((free + 1))
done

# Runs the program with what follows; the one line it must print on standard error.
expect_refusal() {
    local expected=$1 code lines
    shift
    timeout 20 "$@" >"$workdir/out" 2>"$workdir/err"
    code=$?
    [ "$code" = 1 ] || fail "$* ended with $code, not 1: $(head -c 400 "$workdir/err")"
    lines=$(wc -l <"$workdir/err")
    [ "$lines" = 1 ] || fail "$* printed $lines lines on standard error, not one: $(head -c 400 "$workdir/err")"
    [ "$(cat "$workdir/err")" = "$expected" ] || fail "$* said \"$(cat "$workdir/err")\", not \"$expected\""
    [ -s "$workdir/out" ] && fail "$* printed on standard output"
    echo "$(basename "$2"): $expected"
}

for program in "$1" "$2"; do
    name=$(basename "$program")
    expect_refusal "$name: cannot open a window: no X display is named (DISPLAY is not set)." \
        env -u DISPLAY "$program"
    expect_refusal "$name: cannot open a window: the X display \":$free\" does not answer or refuses the connection." \
        env DISPLAY=":$free" "$program"
    expect_refusal "$name: cannot open a window: the X display \":$free\" does not answer or refuses the connection." \
        env -u DISPLAY "$program" -display ":$free"
    # A Wayland session whose compositor is gone, and no X display to fall back on.
    expect_refusal "$name: cannot open a window: the Wayland display \"wayland-9\" does not answer, and no X display is named (DISPLAY is not set)." \
        env -u DISPLAY WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$workdir" "$program"
    # The offscreen platform needs no display: the program is still running when stopped.
    timeout 3 env -u DISPLAY QT_QPA_PLATFORM=offscreen "$program" >"$workdir/out" 2>&1
    code=$?
    [ "$code" = 124 ] || fail "$name on the offscreen platform ended with $code before it was stopped: $(head -c 400 "$workdir/out")"
    echo "$name: runs on the offscreen platform without a display"
done

# An X server of its own that resets whenever its last client leaves (no -noreset): each program
# is its only client, and is still running when stopped.
command -v Xvfb >/dev/null || {
    echo "no Xvfb: the resetting server is not tried"
    exit 0
}
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -rf "$workdir"' EXIT
for _ in $(seq 1 100); do
    [ -s "$workdir/display" ] && break
    sleep 0.1
done
[ -s "$workdir/display" ] || fail "Xvfb did not start: $(head -c 400 "$workdir/xvfb.log")"
display=":$(cat "$workdir/display")"
for program in "$1" "$2" "$1" "$2"; do
    timeout 2 env DISPLAY="$display" "$program" >"$workdir/out" 2>&1
    code=$?
    [ "$code" = 124 ] || fail "$(basename "$program") on a resetting X server ended with $code before it was stopped: $(head -c 400 "$workdir/out")"
done
echo "both programs run on an X server that resets when its last client leaves"
