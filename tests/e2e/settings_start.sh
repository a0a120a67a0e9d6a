#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Settings in a real window: it comes up maximised on the work area, the board photograph is on
# the screen where the board image centred itself, and File > Exit (real clicks) ends the
# program with exit code 0. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

photo="$ORBIN_SRC/settings/resources/board.jpg"
[ -f "$photo" ] || fail "no photograph at $photo"

"$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"

# ---- Maximised: the outer rectangle (client plus the frame openbox draws) is the work area.
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed -E 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')
outer=""
for _ in $(seq 1 50); do
    read -r cx cy cw ch < <(window_geometry "$main")
    read -r fl fr ft fb < <(xprop -id "$main" _NET_FRAME_EXTENTS | sed -E 's/.*= //; s/,//g')
    outer="$((cx - fl)) $((cy - ft)) $((cw + fl + fr)) $((ch + ft + fb))"
    [ "$outer" = "$area_x $area_y $area_w $area_h" ] && break
    sleep 0.1
done
[ "$outer" = "$area_x $area_y $area_w $area_h" ] ||
    fail "window's outer rectangle is $outer, the work area $area_x $area_y $area_w $area_h"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ || fail "not maximised horizontally"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "not maximised vertically"
outer_w=$((cw + fl + fr))
outer_h=$((ch + ft + fb))
echo "maximised: outer ${outer_w}x${outer_h}, client at $cx,$cy"

# ---- The photograph where the board image centred itself on the window's outer size. Its
# left edge is exact; its top lies below the menu bar, whose height is found by searching.
left=$((cx + (outer_w - 600) / 2))
base=$((cy + (outer_h - 500) / 2))
sleep 1
screenshot "$E2E_WORKDIR/start.png"
search=80
matches=$(photograph_matches "$E2E_WORKDIR/start.png" "$photo" "$left" "$base" "$search")
read -r best_count menu_h < <(echo "$matches" | head -n 1)
best_count=${best_count:-0}
menu_h=${menu_h:-0}
# The best offset other than the found one and its immediate neighbours (the picture is smooth
# at the pixel level, so one pixel off still matches in places).
second_count=$(echo "$matches" | awk -v m="$menu_h" '$2 < m - 2 || $2 > m + 2 { print $1; exit }')
second_count=${second_count:-0}
echo "photograph: $best_count of ${#photo_points[@]} spots match with the menu bar ${menu_h:-?} pixels high (next best $second_count)"
[ "$best_count" -ge $(( ${#photo_points[@]} * 3 / 4 )) ] || fail "the photograph is not where the board image centres"
[ "$second_count" -le $(( ${#photo_points[@]} / 3 )) ] || fail "the photograph's position is ambiguous"
[ "$menu_h" -ge 10 ] && [ "$menu_h" -le 60 ] || fail "menu bar height $menu_h is implausible"

# ---- File > Exit with real clicks: the "&File" title at the left of the menu bar, then the
# single item of the menu that drops below it.
before=$(xdotool search --onlyvisible --pid "$pid" | sort)
click_at $((cx + 18)) $((cy + menu_h / 2))
menu=""
for _ in $(seq 1 50); do
    for window in $(xdotool search --onlyvisible --pid "$pid" | sort); do
        grep -qx "$window" <<<"$before" && continue
        read -r mx my mw mh < <(window_geometry "$window")
        # The drop-down opens at the menu bar's lower edge, under the "&File" title.
        if [ "$my" -ge $((cy + menu_h - 2)) ] && [ "$my" -le $((cy + menu_h + 4)) ] && [ "$mx" -le $((cx + 18)) ]; then
            menu=$window
        fi
    done
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "the File menu did not drop down"
echo "File menu at $mx,$my ${mw}x${mh}"
click_at $((mx + mw / 2)) $((my + mh / 2))

status=0
wait_exit "$pid" 10 || status=$?
[ "$status" -ne 124 ] || fail "Settings did not end after File > Exit"
[ "$status" -eq 0 ] || fail "Settings ended with exit code $status"
trap - EXIT
echo "File > Exit ended Settings with exit code 0"
