#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Outer sizes and places in a real window under the window manager: the help window, shown by
# itself after start before the window manager has framed it, is centred over the main window
# by their frames, and the main window, restored from maximised, has the frame-inclusive bounds
# Left 312, Top 80, Width 873, Height 653, and keeps them when maximised and restored again.
# Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

# outer ID -> "X Y W H": the window's frame-inclusive rectangle.
outer() {
    local x y w h fl fr ft fb
    read -r fl fr ft fb < <(frame_extents "$1")
    read -r x y w h < <(window_geometry "$1")
    echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
}

rows=()
failed=0
# check WHAT EXPECTED ACTUAL [TOLERANCE]
check() {
    local verdict=ok difference=$(($3 - $2))
    [ "${difference#-}" -le "${4:-0}" ] || { verdict=WRONG; failed=1; }
    rows+=("$(printf '%-50s %8s %8s  %s' "$1" "$2" "$3" "$verdict")")
}

"$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"
wait_maximised "$main" || fail "the main window did not come up maximised"

# ---- The help window, shown by itself after start, centred by frames.
help=$(wait_window "Instructions for Settings utility" 20) || fail "the help window did not appear by itself"
sleep 0.5
read -r mx my mw mh < <(outer "$main")
read -r hx hy hw hh < <(outer "$help")
# The centre of the frame, halves dropped as the placing does: within one pixel.
check "help frame: horizontal centre" $((mx + mw / 2)) $((hx + hw / 2)) 1
check "help frame: vertical centre" $((my + mh / 2)) $((hy + hh / 2)) 1
close_window "$help" "Instructions for Settings utility" || fail "the help window did not close"

# frame_window ID -> the window manager's frame around the window (the root window's child
# that holds it), as a second reading of the outer rectangle.
frame_window() {
    local id=$1 parent root
    for _ in 1 2 3 4 5; do
        read -r parent root < <(xwininfo -tree -id "$id" |
            awk '/Parent window id/ {p=$4} /Root window id/ {r=$4} END {print p, r}')
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    echo "$id"
}

# restore_main: restores the main window through the window manager and waits until its outer
# rectangle has been the same for half a second; sets rx ry rw rh (outer) and fx fy fw fh (the
# frame window's own rectangle).
restore_main() {
    local last="" now stable=0
    wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
    for _ in $(seq 1 50); do
        sleep 0.1
        xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED && continue
        now=$(outer "$main")
        if [ "$now" = "$last" ]; then stable=$((stable + 1)); else stable=0; fi
        last=$now
        [ "$stable" -ge 5 ] && break
    done
    read -r rx ry rw rh <<<"${last:-0 0 0 0}"
    read -r fx fy fw fh < <(window_geometry "$(frame_window "$main")")
}

# ---- The main window restored from maximised: its nominal bounds, frame included.
restore_main
for pass in "restored" "restored again"; do
    check "main window $pass: Left" 312 "$rx"
    check "main window $pass: Top" 80 "$ry"
    check "main window $pass: Width" 873 "$rw"
    check "main window $pass: Height" 653 "$rh"
    check "main window $pass: frame window Left" 312 "$fx"
    check "main window $pass: frame window Top" 80 "$fy"
    check "main window $pass: frame window Width" 873 "$fw"
    check "main window $pass: frame window Height" 653 "$fh"
    [ "$pass" = "restored again" ] && break
    # Maximised and restored again: the window manager brings back the same bounds.
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    wait_maximised "$main" || fail "the main window did not maximise again"
    restore_main
done

printf '%-50s %8s %8s\n' "check" "expected" "actual"
printf '%s\n' "${rows[@]}"
[ "$failed" = 0 ] || fail "outer sizes and places differ (table above)"
echo "PASS"
