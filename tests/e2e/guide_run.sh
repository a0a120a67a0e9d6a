#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# `Settings --guide FILE.ui` in a real window: a guide for another board, laid out in a form file
# (two rings over a blue picture), shows its own picture with its rings, and hovering a ring opens
# that spot's window. A file that is no guide is told in a box, and the program ends with 1.
# Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

guide_dir="$E2E_WORKDIR/guide"
mkdir -p "$guide_dir"
cp "$ORBIN_SRC/tests/settings/guides/two_rings.ui" "$guide_dir/"
convert -size 400x280 "xc:rgb(40,60,150)" "PNG24:$guide_dir/board.png" || fail "could not make the guide's picture"

"$ORBIN_BIN/Settings" --guide "$guide_dir/two_rings.ui" >"$E2E_WORKDIR/guide.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
main=$(wait_window "Two Rings Guide" 20) || fail "the guide's window \"Two Rings Guide\" did not appear"
xdotool search --onlyvisible --name "^Setup\$" >/dev/null && fail "the program's own main window showed too"
sleep 0.5
read -r cx cy cw ch < <(window_geometry "$main")

# The board image stands at 20,10 of the client area, below the menu bar: the first row of the
# guide's blue picture going down the column through it.
screenshot "$E2E_WORKDIR/guide.png"
board_y=""
for y in $(seq "$cy" $((cy + 80))); do
    if [ "$(pixel "$E2E_WORKDIR/guide.png" $((cx + 30)) "$y")" = "40 60 150" ]; then
        board_y=$y
        break
    fi
done
[ -n "$board_y" ] || fail "the guide's picture is not in its window"
board_x=$((cx + 20))
[ "$(pixel "$E2E_WORKDIR/guide.png" $((board_x + 200)) $((board_y + 20)))" = "40 60 150" ] ||
    fail "the picture is not the guide's"
echo "guide picture at $board_x,$board_y"

# Rings over the picture: the serial spot (40,60, 80 x 60, blue kind) and the trimmer (240,150,
# 70 x 70, red kind); their crests cross the middle rows near their left edges.
read -r sr sg sb < <(pixel "$E2E_WORKDIR/guide.png" $((board_x + 45)) $((board_y + 90)))
read -r tr tg tb < <(pixel "$E2E_WORKDIR/guide.png" $((board_x + 245)) $((board_y + 185)))
echo "serial ring crest $sr $sg $sb, trimmer ring crest $tr $tg $tb"
[ "$sb" -gt 170 ] && [ "$sr" -lt 40 ] || fail "no blue ring over the serial spot"
[ "$tr" -gt 90 ] && [ "$tb" -lt 150 ] || fail "no red ring over the trimmer"

# Hovering a spot opens its window, leaving it closes it.
away_x=$((board_x + 200))
away_y=$((board_y + 20))
move_to "$away_x" "$away_y"
sleep 0.3
move_to $((board_x + 80)) $((board_y + 90))
wait_window "Serial Port" 10 >/dev/null || fail "hovering the serial spot did not open \"Serial Port\""
move_to "$away_x" "$away_y"
window_gone "Serial Port" 5 || fail "leaving the serial spot did not close its window"
move_to $((board_x + 275)) $((board_y + 185))
trimmer=$(wait_window "Trimmer" 10) || fail "hovering the trimmer did not open \"Trimmer\""
echo "hovering the spots opened their windows"
kill "$pid"
wait "$pid" 2>/dev/null

# A file that is no guide: an error box, and the program ends with 1 once it is answered.
echo "not a form" >"$guide_dir/notes.ui"
"$ORBIN_BIN/Settings" --guide "$guide_dir/notes.ui" >"$E2E_WORKDIR/notes.log" 2>&1 &
pid=$!
box=$(wait_window "Settings" 20) || fail "no box told that the file is no guide"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "Settings ended before its box was answered"
xdotool windowactivate --sync "$box" 2>/dev/null
sleep 0.3
xdotool key Return
wait_exit "$pid" 10
code=$?
[ "$code" = 1 ] || fail "Settings ended with $code for a file that is no guide, not 1"
echo "a file that is no guide ends the program with 1 after its box"
