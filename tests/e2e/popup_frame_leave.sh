#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# A window that closes when the pointer leaves it, in a real window under the window manager:
# the pointer going from its client area onto its title bar keeps it, coming back in keeps it,
# and leaving the frame from the title bar (or from the left border) closes it; a pointer that
# goes from the spot straight onto the title bar closes it too once it leaves the frame. Last,
# with the main window restored, the pointer crosses the frame pixel by pixel onto the desktop,
# where no window of the program hears of it. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

start_settings
board_geometry

# outer ID -> "X Y W H FL FR FT FB": the window's frame-inclusive rectangle and its frame.
outer() {
    local x y w h fl fr ft fb
    read -r fl fr ft fb < <(frame_extents "$1")
    read -r x y w h < <(window_geometry "$1")
    echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb)) $fl $fr $ft $fb"
}

# stays TITLE MESSAGE: the window is still shown half a second later.
stays() {
    sleep 0.5
    xdotool search --onlyvisible --name "^$1\$" >/dev/null || fail "$2"
}

# walk_y X FROM TO: the pointer moves up or down at X, two pixels a step.
walk_y() {
    local step=-2
    [ "$3" -gt "$2" ] && step=2
    for y in $(seq "$2" "$step" "$3"); do
        xdotool mousemove "$1" "$y"
        sleep 0.01
    done
}

# open_by_spot TITLE X Y: hovers the spot at X,Y from a little above it; sets the window's id
# and its outer rectangle and frame (ox oy ow oh fl fr ft fb).
open_by_spot() {
    move_to "$2" $(($3 - 100))
    sleep 0.3
    move_to "$2" "$3"
    popup=$(wait_window "$1" 10) || fail "hovering the spot did not open \"$1\""
    sleep 0.3
    read -r ox oy ow oh fl fr ft fb < <(outer "$popup")
}

# ---- 1. Client area -> title bar -> client area -> title bar -> out, then through a border.
# The "External Power" spot: 21,267, 63 x 41 on the board image.
spot_x=$((board_x + 21 + 31))
spot_y=$((board_y + 267 + 20))
open_by_spot "External Power" "$spot_x" "$spot_y"
walk_x=$((ox + ow / 2))
move_to "$walk_x" $((oy + oh - fb - 12))
stays "External Power" "the window closed when the pointer went from the spot into it"
walk_y "$walk_x" $((oy + oh - fb - 12)) $((oy + ft / 2))
stays "External Power" "the window closed when the pointer went onto its title bar"
walk_y "$walk_x" $((oy + ft / 2)) $((oy + ft + 30))
move_to $((ox + fl + 20)) $((oy + oh / 2))
stays "External Power" "the window closed when the pointer came back in"
walk_y "$walk_x" $((oy + oh / 2)) $((oy + ft / 2))
stays "External Power" "the window closed on its title bar"
walk_y "$walk_x" $((oy + ft / 2)) $((oy - 20))
window_gone "External Power" 3 || fail "leaving the frame from the title bar did not close the window"
echo "client area -> title bar -> client area -> title bar -> out: closed only at the last step"

open_by_spot "External Power" "$spot_x" "$spot_y"
[ "$ox" -ge 30 ] || fail "the window's frame is at $ox, too near the screen's left edge to leave it there"
move_to $((ox + fl + 20)) $((oy + oh / 2))
stays "External Power" "the window closed when the pointer went from the spot into it"
for x in $(seq $((ox + fl + 20)) -1 "$ox"); do xdotool mousemove "$x" $((oy + oh / 2)); sleep 0.01; done
stays "External Power" "the window closed on its left border"
move_to $((ox - 20)) $((oy + oh / 2))
window_gone "External Power" 3 || fail "leaving the frame from the left border did not close the window"
echo "client area -> left border -> out: closed"

# ---- 2. From the spot straight onto the title bar, then off the frame.
# The third "Pull Up/Down" spot: 407,294, 52 x 30 on the board image.
spot_x=$((board_x + 407 + 26))
spot_y=$((board_y + 294 + 15))
open_by_spot "Pull Up/Down" "$spot_x" "$spot_y"
move_to $((ox + ow / 3)) $((oy + ft / 2))
stays "Pull Up/Down" "the window closed when the pointer went from the spot onto its title bar"
walk_y $((ox + ow / 3)) $((oy + ft / 2)) $((oy - 20))
window_gone "Pull Up/Down" 3 || fail "leaving the frame from the title bar did not close the window"
echo "spot -> title bar -> out: closed"

# ---- 3. The main window restored: the "USB Connector" window opens left of it, over the
# desktop. The pointer walks from the client area up onto the title bar and on onto the desktop.
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
sleep 1
board_geometry
read -r mx _ < <(outer "$main")
# The "USB Connector" spot: 0,185, 109 x 77 on the board image.
open_by_spot "USB Connector" $((board_x + 54)) $((board_y + 223))
[ $((ox + ow)) -le "$mx" ] || fail "\"USB Connector\" opened at $ox,$oy over the main window (at $mx), not beside it"
walk_x=$((ox + ow / 2))
move_to "$walk_x" $((oy + oh - fb - 10))
stays "USB Connector" "the window closed when the pointer came into it"
walk_y "$walk_x" $((oy + oh - fb - 10)) $((oy + ft / 2))
stays "USB Connector" "the window closed when the pointer reached its title bar"
walk_y "$walk_x" $((oy + ft / 2)) $((oy - 20))
window_gone "USB Connector" 3 || fail "leaving the frame onto the desktop did not close the window"
echo "restored main window: client area -> title bar -> desktop: closed"
echo "PASS"
