#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# The pull-up jumper in a real window: in the "Pull Up/Down" window a click on the drawn jumper
# moves its shunt from the +5V end to the GND end on screen, and the next click moves it back;
# the open position never shows. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

"$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

wait_window "Setup" 20 >/dev/null || fail "the main window \"Setup\" did not appear"

# The help window comes by itself; Esc in it opens "Pull Up/Down", pinned, as its guided walk.
help=$(wait_window "Instructions for Settings utility" 20) || fail "the help window did not appear by itself"
read -r hx hy hw _ < <(window_geometry "$help")
xdotool windowactivate --sync "$help" 2>/dev/null || click_at $((hx + hw / 2)) $((hy + 8))
sleep 0.3
xdotool key Escape
popup=$(wait_window "Pull Up/Down" 10) || fail "the \"Pull Up/Down\" window did not open"
sleep 0.5
read -r px py pw ph < <(window_geometry "$popup")
echo "\"Pull Up/Down\": client ${pw}x${ph} at $px,$py"

# The pull panel fills the window's top left; the jumper is laid out on it at 75,28, 43 x 18.
jx=$((px + 75))
jy=$((py + 28))
maroon="128 0 0"
gray="128 128 128"
yellow="255 255 0"

# expect_shunt SHOT END: the shunt covers the given end ("+5V" left, "GND" right) and the base
# shows at the other; all three pins show.
expect_shunt() {
    local shot=$1 end=$2 left right
    left=$(pixel "$shot" $((jx + 3)) $((jy + 9)))
    right=$(pixel "$shot" $((jx + 39)) $((jy + 9)))
    if [ "$end" = "+5V" ]; then
        [ "$left" = "$maroon" ] && [ "$right" = "$gray" ] ||
            fail "shunt not at +5V in $shot: left end $left, right end $right"
    else
        [ "$left" = "$gray" ] && [ "$right" = "$maroon" ] ||
            fail "shunt not at GND in $shot: left end $left, right end $right"
    fi
    for pin in 10 21 33; do
        [ "$(pixel "$shot" $((jx + pin)) $((jy + 9)))" = "$yellow" ] || fail "pin at $pin does not show in $shot"
    done
}

# Pointer away from the jumper while the pictures are taken.
move_to $((px + 5)) $((py + ph - 5))
sleep 0.3
screenshot "$E2E_WORKDIR/before.png"
expect_shunt "$E2E_WORKDIR/before.png" "+5V"
echo "the pull jumper opens at +5V"

click_at $((jx + 21)) $((jy + 9))
sleep 0.5
move_to $((px + 5)) $((py + ph - 5))
sleep 0.3
screenshot "$E2E_WORKDIR/gnd.png"
expect_shunt "$E2E_WORKDIR/gnd.png" "GND"
echo "a click moved the shunt to GND"

click_at $((jx + 21)) $((jy + 9))
sleep 0.5
move_to $((px + 5)) $((py + ph - 5))
sleep 0.3
screenshot "$E2E_WORKDIR/back.png"
expect_shunt "$E2E_WORKDIR/back.png" "+5V"
echo "the next click moved it back to +5V, never open"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
trap - EXIT
echo "the pull jumper follows clicks on screen"
