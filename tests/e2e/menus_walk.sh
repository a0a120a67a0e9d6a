#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# The Settings menu and the walk in a real window: Alt+S then Enter opens "Pull Up/Down" pinned
# (it stays while the pointer wanders); its Next button opens "External Power" in its place,
# and Next there returns to "Pull Up/Down". Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

start_settings
move_to 5 $((screen_h - 5))
xdotool windowactivate --sync "$main" 2>/dev/null
sleep 0.3
xdotool key alt+s
sleep 0.5
xdotool key Return
pull=$(wait_window "Pull Up/Down" 10) || fail "Alt+S, Enter did not open \"Pull Up/Down\""
# Pinned: the pointer crossing the board and the screen does not close it.
for point in "300 300" "600 200" "5 5"; do
    move_to $point
    sleep 0.2
done
sleep 0.3
xdotool search --onlyvisible --name "^Pull Up/Down\$" >/dev/null || fail "\"Pull Up/Down\" was not pinned"
echo "Alt+S, Enter opened \"Pull Up/Down\" pinned"

# click_next ID: the Next button, centred in the button row of the window's client area.
click_next() {
    local x y w h
    read -r x y w h < <(window_geometry "$1")
    click_at $((x + (w - 58) / 2 + 29)) $((y + h - 44 + 12))
}

click_next "$pull"
power=$(wait_window "External Power" 10) || fail "Next did not open \"External Power\""
window_gone "Pull Up/Down" 5 || fail "Next did not close \"Pull Up/Down\""
echo "Next led to \"External Power\""
sleep 0.3
click_next "$power"
wait_window "Pull Up/Down" 10 >/dev/null || fail "Next in \"External Power\" did not return to \"Pull Up/Down\""
window_gone "External Power" 5 || fail "Next did not close \"External Power\""
echo "Next returned to \"Pull Up/Down\""
