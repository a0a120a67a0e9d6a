#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Start-up of Orbin32Samp in a real window against the simulated board when the reserved
# device index is refused: the selection dialog lists the slots; closed with its close box the
# program ends at once without showing its window; Go on a usable row opens the window on
# that device.
source "$ORBIN_SRC/tests/e2e/lib.sh"

export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM
sim="$ORBIN_BIN/ozmiusb-sim"
"$sim" reset >/dev/null || fail "the simulator cannot set up its board"
"$sim" refuse-reserved >/dev/null || fail "the simulator cannot refuse the reserved index"

# 1. Closed with the close box: the program ends with status 0 and never shows "Sample".
"$ORBIN_BIN/Orbin32Samp" >"$E2E_WORKDIR/first.log" 2>&1 &
pid=$!
dialog=$(wait_window "Device Selection" 30) || fail "the selection dialog did not appear"
read -r dx dy dw dh < <(window_geometry "$dialog")
xdotool windowactivate --sync "$dialog" 2>/dev/null
# The window manager closes the active window on Alt+F4, as with its close box.
xdotool key --clearmodifiers alt+F4
# Watch for the window while the program ends.
for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^Sample$' >/dev/null 2>&1 && fail "the window \"Sample\" was shown"
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
wait_exit "$pid" 1
status=$?
[ "$status" = 124 ] && fail "the program did not end when its dialog was closed"
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "dialog closed: the program ended with status 0, no window shown"

# 2. Go on row 0 (selected at creation; the board sits in slot 0): the window opens and the
#    board is configured under index 0, so a click reaches it.
"$ORBIN_BIN/Orbin32Samp" >"$E2E_WORKDIR/second.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
dialog=$(wait_window "Device Selection" 30) || fail "the selection dialog did not appear again"
read -r dx dy dw dh < <(window_geometry "$dialog")
# Go: in the button panel at the right edge (89 wide), 8 pixels in, 73 x 25.
click_at $((dx + dw - 89 + 8 + 36)) $((dy + 8 + 12))
window=$(wait_window Sample 30) || fail "the window \"Sample\" did not appear after Go"
window_gone "Device Selection" 10 || fail "the dialog stayed open after Go"
read -r client_x client_y _ _ < <(window_geometry "$window")
# "Out High" of channel 30 (port D bit 6: Left 376, row at 168).
click_at $((client_x + 376 + 12)) $((client_y + 168 + 12))
for _ in $(seq 1 30); do
    directions=$("$sim" status | awk '/directions/ {gsub(/\$/, ""); print $2; exit}')
    (( (0x$directions >> 30) & 1 )) && break
    sleep 0.1
done
(( (0x$directions >> 30) & 1 )) || fail "channel 30 of slot 0 is not an output: $("$sim" status)"
echo "Go on row 0: window shown, channel 30 driven on slot 0"
echo "PASS"
