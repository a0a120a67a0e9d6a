#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Settings' first frame in a real window: the window's first paint already shows the board
# photograph where the board image centres itself, not at its stored place with the centred
# picture following in a later frame. The probe library (argument 1, loaded ahead of Qt)
# captures the screen right after the first frame reaches it. Runs inside run-in-x.sh.
source "$(dirname "$0")/lib.sh"

probe=$1
[ -f "$probe" ] || fail "no probe library at $probe"
photo="$ORBIN_SRC/settings/resources/board.jpg"
shot="$E2E_WORKDIR/first-frame.png"

# A program built with the sanitizers needs their run-time libraries loaded before the probe.
sanitizers=$(sanitizer_runtimes "$ORBIN_BIN/Settings")
FIRST_FRAME_SHOT="$shot" LD_PRELOAD="${sanitizers:+$sanitizers:}$probe" "$ORBIN_BIN/Settings" \
    >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"
wait_maximised "$main" || fail "the main window was not maximised"
# The capture is written while the program waits for it; it is complete once nothing of the
# program's children is left.
for _ in $(seq 1 100); do
    [ -s "$shot" ] && ! pgrep -P "$pid" >/dev/null && break
    sleep 0.1
done
[ -s "$shot" ] || fail "no capture of the first frame"

read -r cx cy cw ch < <(window_geometry "$main")
read -r fl fr ft fb < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed -E 's/.*= //; s/,//g')
outer_w=$((cw + fl + fr))
outer_h=$((ch + ft + fb))
spots=${#photo_points[@]}

# Where the board image centres itself on the window's outer size (its top lies below the menu
# bar, whose height is searched), and where it was laid out (134, 2 in the client area).
read -r centred _ < <(photograph_matches "$shot" "$photo" $((cx + (outer_w - 600) / 2)) $((cy + (outer_h - 500) / 2)) 80 | head -n 1)
read -r stored _ < <(photograph_matches "$shot" "$photo" $((cx + 134)) $((cy + 2)) 60 | head -n 1)
echo "first frame: ${centred:-0} of $spots spots at the centred place, ${stored:-0} at the stored place"
[ "${centred:-0}" -ge $((spots * 3 / 4)) ] || fail "the first frame does not show the photograph centred"
[ "${stored:-0}" -le $((spots / 3)) ] || fail "the first frame shows the photograph at its stored place"
