#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Esc closes a highlight's popup window in a real window, wherever the pointer is: with the
# pointer resting on the spot (the window open by hovering), and with the window pinned. The
# window stays closed while the pointer stays; a click on the spot opens it again. Runs inside
# run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

start_settings
board_geometry

# The "&External Power" spot: PowerHighlight at 21,267, 63 x 41 in the board image.
centre_x=$((board_x + 21 + 31))
centre_y=$((board_y + 267 + 20))
pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }

# ---- Open by hovering; Esc closes it, the pointer stays on the spot.
move_to "$centre_x" "$centre_y"
popup=$(wait_window "External Power" 10) || fail "hovering the spot did not open \"External Power\""
sleep 0.3
xdotool key Escape
window_gone "External Power" 5 || fail "Esc did not close the window open by hovering"
[ "$(pointer)" = "$centre_x $centre_y" ] || fail "the pointer moved"
sleep 0.5
xdotool search --onlyvisible --name "^External Power\$" >/dev/null &&
    fail "the window came back with the pointer resting on the spot"
echo "Esc closed the window open by hovering; it stays closed while the pointer rests"

# ---- A click opens it pinned; Esc closes it too.
xdotool click 1
popup=$(wait_window "External Power" 10) || fail "a click on the spot did not open the window again"
sleep 0.3
xdotool key Escape
window_gone "External Power" 5 || fail "Esc did not close the pinned window"
echo "Esc closed the pinned window"
