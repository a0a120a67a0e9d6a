#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Hovering the "&External Power" spot in a real window: its ring brightens and the "External
# Power" window opens where its panel was laid out (233,456), shifted by the board image's
# move; leaving the spot closes it and darkens the ring; a click keeps it open while the pointer
# goes elsewhere, and Done closes it. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

start_settings
board_geometry

# The spot: PowerHighlight at 21,267, 63 x 41 in the board image; its ring's crest crosses the
# middle row at columns 4 and 58.
spot_x=$((board_x + 21))
spot_y=$((board_y + 267))
centre_x=$((spot_x + 31))
centre_y=$((spot_y + 20))
away_x=$((board_x - 60))
away_y=$((board_y + 20))
[ "$away_x" -ge 5 ] || away_x=5

move_to "$away_x" "$away_y"
sleep 0.3
screenshot "$E2E_WORKDIR/idle.png"
idle_left=$(brightness "$E2E_WORKDIR/idle.png" $((spot_x + 4)) "$centre_y")
idle_right=$(brightness "$E2E_WORKDIR/idle.png" $((spot_x + 58)) "$centre_y")

# ---- Hover: the window opens where the panel was laid out, moved with the board image.
move_to "$centre_x" "$centre_y"
popup=$(wait_window "External Power" 10) || fail "hovering the spot did not open \"External Power\""
expect_outer_place "$popup" $((233 + board_dx)) $((456 + board_dy))
read -r _ _ pw ph < <(window_geometry "$popup")
[ "$pw" = 296 ] && [ "$ph" = 230 ] || fail "\"External Power\" has a client area of ${pw}x${ph}, not 296x230"
sleep 0.3
screenshot "$E2E_WORKDIR/lit.png"
lit_left=$(brightness "$E2E_WORKDIR/lit.png" $((spot_x + 4)) "$centre_y")
lit_right=$(brightness "$E2E_WORKDIR/lit.png" $((spot_x + 58)) "$centre_y")
echo "ring crest brightness: idle $idle_left/$idle_right, lit $lit_left/$lit_right"
[ "$lit_left" -gt $((idle_left + 60)) ] && [ "$lit_right" -gt $((idle_right + 60)) ] ||
    fail "the ring did not brighten"

# ---- Leaving the spot (not into the window) closes the window; the ring goes dark again.
move_to "$away_x" "$away_y"
window_gone "External Power" 5 || fail "leaving the spot did not close the window"
sleep 0.3
screenshot "$E2E_WORKDIR/dark.png"
[ "$(brightness "$E2E_WORKDIR/dark.png" $((spot_x + 58)) "$centre_y")" -le $((idle_right + 10)) ] ||
    fail "the ring stayed bright after the window closed"
echo "leaving the spot closed the window"

# ---- A click keeps it: the pointer may go anywhere but into and out of the window.
move_to "$centre_x" "$centre_y"
popup=$(wait_window "External Power" 10) || fail "hovering again did not open the window"
xdotool click 1 # the pointer is on the spot already
sleep 0.3
move_to "$away_x" "$away_y"
sleep 0.5
xdotool search --onlyvisible --name "^External Power\$" >/dev/null || fail "the clicked window closed when the pointer left"
echo "a click kept the window open"

# ---- Done closes it.
read -r px py pw ph < <(window_geometry "$popup")
click_at $((px + pw - 64 + 29)) $((py + ph - 44 + 12))
window_gone "External Power" 5 || fail "Done did not close the window"
echo "Done closed the window"
