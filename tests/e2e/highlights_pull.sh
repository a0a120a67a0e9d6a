#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Hovering one "Pull Up/Down" spot in a real window tints all four pull rings on the screen
# and opens exactly one "Pull Up/Down" window; leaving closes it and all four go dark.
# Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

start_settings
board_geometry

# The four pull highlights: 52 x 30 at 407 and these tops; the crest crosses the middle row at
# columns 3 and 48.
tops=(67 181 294 405)
away_x=$((board_x - 60))
[ "$away_x" -ge 5 ] || away_x=5
move_to "$away_x" $((board_y + 20))
sleep 0.3
screenshot "$E2E_WORKDIR/idle.png"

move_to $((board_x + 407 + 26)) $((board_y + 294 + 15))
wait_window "Pull Up/Down" 10 >/dev/null || fail "hovering the third pull spot did not open \"Pull Up/Down\""
sleep 0.5
count=$(xdotool search --onlyvisible --name "^Pull Up/Down\$" | wc -l)
[ "$count" = 1 ] || fail "$count \"Pull Up/Down\" windows are open, not one"
screenshot "$E2E_WORKDIR/lit.png"
for top in "${tops[@]}"; do
    for column in 3 48; do
        x=$((board_x + 407 + column))
        y=$((board_y + top + 15))
        before=$(brightness "$E2E_WORKDIR/idle.png" "$x" "$y")
        after=$(brightness "$E2E_WORKDIR/lit.png" "$x" "$y")
        [ "$after" -gt $((before + 60)) ] || fail "the pull ring at $top is not tinted (crest $before -> $after)"
    done
done
echo "all four pull rings lit, one window"

move_to "$away_x" $((board_y + 20))
window_gone "Pull Up/Down" 5 || fail "leaving the spot did not close the window"
sleep 0.3
screenshot "$E2E_WORKDIR/dark.png"
for top in "${tops[@]}"; do
    x=$((board_x + 407 + 48))
    y=$((board_y + top + 15))
    [ "$(brightness "$E2E_WORKDIR/dark.png" "$x" "$y")" -le $(($(brightness "$E2E_WORKDIR/idle.png" "$x" "$y") + 10)) ] ||
        fail "the pull ring at $top stayed lit"
done
echo "leaving closed the window; all four rings dark"
