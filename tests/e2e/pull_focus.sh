#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# The pull list follows keyboard focus entering the pull panel, not the activation of its
# window, in a real window under the window manager. With the jumper at GND and "Pull Down"
# shown, activating the "Pull Up/Down" window again (after a click on the main window) and
# opening it again (after Done) keep "Pull Down" and the jumper at GND. Runs inside run-in-x.sh
# (Xvfb + openbox).

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

start_settings
board_geometry

# The first "Pull Up/Down" spot: 407,67, 52 x 30 on the board image.
spot_x=$((board_x + 407 + 26))
spot_y=$((board_y + 67 + 15))
away_x=$((board_x - 60))
[ "$away_x" -ge 5 ] || away_x=5
away_y=$((board_y + board_dy + 480))

move_to "$spot_x" "$spot_y"
popup=$(wait_window "Pull Up/Down" 10) || fail "hovering the spot did not open \"Pull Up/Down\""
xdotool click 1 # pinned: it stays while the pointer goes elsewhere
sleep 0.5
read -r px py pw ph < <(window_geometry "$popup")
echo "\"Pull Up/Down\": client ${pw}x${ph} at $px,$py"

# list_text_width SHOT: how far the list's text reaches, in pixels from the text's left edge.
# The list lies at 8,72 on the panel (177 x 21); its text starts a few pixels in and the drop
# arrow takes the right end. "Pull Down" reaches further than "Pull Up".
list_text_width() {
    convert "$1" -crop "140x13+$((px + 8 + 4))+$((py + 72 + 4))" -depth 8 txt:- |
        sed -nE 's/^([0-9]+),([0-9]+): *\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \3 \4 \5/p' |
        awk '$2 + $3 + $4 < 300 && $1 > right { right = $1 } END { print right + 0 }'
}
# shunt_end SHOT: "+5V" or "GND", the end of the pull jumper (75,28 on the panel) its shunt covers.
shunt_end() {
    local left right
    left=$(pixel "$1" $((px + 75 + 3)) $((py + 28 + 9)))
    right=$(pixel "$1" $((px + 75 + 39)) $((py + 28 + 9)))
    if [ "$left" = "128 0 0" ] && [ "$right" != "128 0 0" ]; then echo "+5V"
    elif [ "$right" = "128 0 0" ] && [ "$left" != "128 0 0" ]; then echo "GND"
    else echo "unknown ($left / $right)"; fi
}
# look NAME: a screenshot with the pointer off the list, then "WIDTH END".
look() {
    sleep 0.4
    screenshot "$E2E_WORKDIR/$1.png"
    echo "$(list_text_width "$E2E_WORKDIR/$1.png") $(shunt_end "$E2E_WORKDIR/$1.png")"
}

# The window's first opening gave the panel the focus: "Pull Up", jumper at +5V.
read -r up_width end < <(look opened)
[ "$end" = "+5V" ] || fail "the jumper is at $end when the window first opens"
# A click on the jumper moves it to GND and the list to "Pull Down".
click_at $((px + 75 + 21)) $((py + 28 + 9))
move_to $((px + pw - 20)) $((py + 20))
read -r down_width end < <(look gnd)
[ "$end" = "GND" ] || fail "the jumper is at $end after a click"
[ "$down_width" -gt $((up_width + 8)) ] ||
    fail "the list's text did not grow from \"Pull Up\" ($up_width) to \"Pull Down\" ($down_width)"
echo "opened: \"Pull Up\" reaches $up_width pixels; after a click on the jumper \"Pull Down\" reaches $down_width"

# expect_list NAME WIDTH TEXT END: the list shows TEXT (by the reach of its text) and the jumper END.
expect_list() {
    local width end
    read -r width end < <(look "$1")
    [ "${width}" -ge $(($2 - 1)) ] && [ "${width}" -le $(($2 + 1)) ] ||
        fail "$1: the list does not show \"$3\" (text reaches $width, \"$3\" reaches $2)"
    [ "$end" = "$4" ] || fail "$1: the jumper is at $end, not $4"
    echo "$1: \"$3\", jumper at $4"
}

# ---- The main window is activated by a click on its white client area, then the "Pull Up/Down"
# window again by a click on its status strip: no entry into the panel.
read -r mx my mw mh < <(window_geometry "$main")
click_at $((mx + 5)) $((my + mh - 5))
sleep 0.5
click_at $((px + 20)) $((py + ph - 8))
move_to $((px + pw - 20)) $((py + 20))
expect_list reactivated "$down_width" "Pull Down" GND

# ---- Done closes the window; the pointer on the spot shows it again: no entry either.
click_at $((px + pw - 64 + 29)) $((py + ph - 44 + 12))
window_gone "Pull Up/Down" 5 || fail "Done did not close the window"
move_to "$away_x" "$away_y"
sleep 0.3
move_to "$spot_x" "$spot_y"
popup=$(wait_window "Pull Up/Down" 10) || fail "hovering the spot did not show \"Pull Up/Down\" again"
read -r px2 py2 _ _ < <(window_geometry "$popup")
[ "$px2,$py2" = "$px,$py" ] || fail "the window came back at $px2,$py2, not where it was ($px,$py)"
expect_list reopened "$down_width" "Pull Down" GND

echo "PASS"
