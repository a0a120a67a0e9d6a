#!/usr/bin/env bash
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
# Spots of the photograph that match no other pixel of their column within the search (so a
# wrong height cannot match them), outside the highlight rings, which tint what lies under
# them, and away from the middle of the screen, where the help window opens. Picked by a scan
# of board.jpg; a redrawn photograph may need a new pick (the check below then fails clearly).
points=(28,20 184,20 266,20 496,20 576,20 418,56 104,72 334,90 490,104 180,108 24,130 88,266
    154,342 300,348 476,358 20,362 378,408 100,414 180,418 480,438 292,452 26,460 560,462)
sleep 1
screenshot "$E2E_WORKDIR/start.png"
search=80
matches=$(
    for point in "${points[@]}"; do
        x=${point%,*}
        y=${point#*,}
        read -r r g b < <(pixel "$photo" "$x" "$y")
        convert "$E2E_WORKDIR/start.png" -crop "1x$((search + 1))+$((left + x))+$((base + y))" -depth 8 txt:- |
            sed -nE 's/^0,([0-9]+): *\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4/p' |
            awk -v r="$r" -v g="$g" -v b="$b" '
                function abs(v) { return v < 0 ? -v : v }
                abs($2 - r) <= 6 && abs($3 - g) <= 6 && abs($4 - b) <= 6 { print $1 }'
    done | sort -n | uniq -c | sort -rn
)
read -r best_count menu_h < <(echo "$matches" | head -n 1)
best_count=${best_count:-0}
menu_h=${menu_h:-0}
# The best offset other than the found one and its immediate neighbours (the picture is smooth
# at the pixel level, so one pixel off still matches in places).
second_count=$(echo "$matches" | awk -v m="$menu_h" '$2 < m - 2 || $2 > m + 2 { print $1; exit }')
second_count=${second_count:-0}
echo "photograph: $best_count of ${#points[@]} spots match with the menu bar ${menu_h:-?} pixels high (next best $second_count)"
[ "$best_count" -ge $(( ${#points[@]} * 3 / 4 )) ] || fail "the photograph is not where the board image centres"
[ "$second_count" -le $(( ${#points[@]} / 3 )) ] || fail "the photograph's position is ambiguous"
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
