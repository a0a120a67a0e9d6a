#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# The board image centres itself by the main window's outer size as it is once the window is
# maximised again after a restore, with a popup window pinned and closed in the restored
# window: the photograph comes back to the place it had at start (on a 1024 x 768 screen the
# board image at 212,134 of the outer size). The window manager tells the maximised window's
# frame only after its first paint at the new size. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

photo="$ORBIN_SRC/settings/resources/board.jpg"
[ -f "$photo" ] || fail "no photograph at $photo"
spots=${#photo_points[@]}

# photo_place WHAT: where the photograph is on the screen, as "LEFT TOP" relative to the client
# area's top-left; the left is searched around the centred place, the top below the menu bar.
photo_place() {
    local cx cy cw ch fl fr ft fb outer_w outer_h left best=0 best_left="" count offset
    read -r cx cy cw ch < <(window_geometry "$main")
    read -r fl fr ft fb < <(frame_extents "$main")
    outer_w=$((cw + fl + fr))
    outer_h=$((ch + ft + fb))
    screenshot "$E2E_WORKDIR/$1.png"
    for left in $(seq $(((outer_w - 600) / 2 - 3)) $(((outer_w - 600) / 2 + 3))); do
        read -r count offset < <(photograph_matches "$E2E_WORKDIR/$1.png" "$photo" $((cx + left)) $((cy + (outer_h - 500) / 2 - 8)) 60 | head -n 1)
        if [ "${count:-0}" -gt "$best" ]; then
            best=$count
            best_left="$left $(((outer_h - 500) / 2 - 8 + offset))"
        fi
    done
    [ "$best" -ge $((spots * 3 / 4)) ] || fail "$1: the photograph is nowhere near the centre ($best of $spots spots)"
    echo "$best_left"
}

start_settings
wait_maximised "$main" || fail "the main window did not come up maximised"
sleep 0.5
at_start=$(photo_place start)
echo "at start: photograph at $at_start of the client area"

# Restored; a popup window opened pinned from the Settings menu, then closed.
wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
for _ in $(seq 1 50); do
    xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED || break
    sleep 0.1
done
sleep 0.5
move_to 5 $((screen_h - 5))
xdotool windowactivate --sync "$main" 2>/dev/null
sleep 0.3
xdotool key alt+s
sleep 0.3
xdotool key Return
pull=$(wait_window "Pull Up/Down" 10) || fail "Alt+S, Enter did not open \"Pull Up/Down\" in the restored window"
sleep 0.3
close_window "$pull" "Pull Up/Down" || fail "\"Pull Up/Down\" did not close"

# Maximised again: once the geometry is quiet, the photograph is where it was at start.
wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
wait_maximised "$main" || fail "the main window did not maximise again"
# The window settles within a moment; on a loaded machine the last paint may come later, so the
# place is read again until it is right or ten seconds have passed.
deadline=$((SECONDS + 10))
while :; do
    sleep 1
    again=$(photo_place maximised-again)
    [ "$again" = "$at_start" ] || [ "$SECONDS" -ge "$deadline" ] && break
done
echo "maximised again: photograph at $again of the client area"
[ "$again" = "$at_start" ] || fail "maximised again, the photograph is at $again, not at $at_start as at start"
echo "PASS"
