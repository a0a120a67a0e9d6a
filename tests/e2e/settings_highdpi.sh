#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Settings on a display scaled by SCALE (1.25, the 120 pixels per inch of older desktops, or 2):
# the photograph is stretched by the scale, and every ring lies over its spot, at device
# resolution. The photograph is found on the screen by its own pixels; each ring group is then
# hovered, which shows its doubled ring, and the ring's white crest band (where the ring blends
# from white, whatever the photograph shows) must have exactly the tints of the ellipse shaded
# at the scaled place and size. The "External Power" window opens scaled, where its panel was
# laid out. Runs inside run-in-x.sh (Xvfb + openbox).
#   settings_highdpi.sh SCALE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

scale=${1:?the scale factor}
export QT_SCALE_FACTOR=$scale

# Starts the program and closes the help window that comes by itself. A scaled window takes
# longer to come up, and a key sent before the help window has the focus goes nowhere: the
# closing is tried again until the window goes.
"$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"
help=$(wait_window "Instructions for Settings utility" 20) || fail "the help window did not appear"
for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$help" 2>/dev/null
    sleep 0.3
    xdotool key alt+F4
    window_gone "Instructions for Settings utility" 3 && break
done
window_gone "Instructions for Settings utility" 1 || fail "the help window did not close"

# qround VALUE -> the value rounded to the nearest whole number, halves away from zero, as the
# platform rounds device pixels.
qround() { awk -v v="$1" 'BEGIN { printf "%d\n", (v >= 0) ? int(v + 0.5) : -int(-v + 0.5) }'; }
scaled() { qround "$(awk -v v="$1" -v s="$scale" 'BEGIN { print v * s }')"; }

read -r cx cy cw ch < <(window_geometry "$main")
read -r fl fr ft fb < <(frame_extents "$main")
move_to $((cx + 3)) $((cy + ch - 3)) # a white corner of the window, away from every ring
sleep 0.5
screenshot "$E2E_WORKDIR/idle.png"

# ---- The photograph: where the board image should stand (it centres itself on the window's
# outer size, in device-independent pixels), then where its pixels are found around there.
menu_rows=$(convert "$E2E_WORKDIR/idle.png" -crop "1x$(scaled 80)+$((cx + 3))+$cy" -depth 8 txt:- |
    sed -nE 's/^0,([0-9]+): *\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4/p' |
    awk '$2 == 255 && $3 == 255 && $4 == 255 { print $1; exit }')
[ -n "$menu_rows" ] || fail "no white client area under the menu bar"
outer_w=$(qround "$(awk -v v=$((cw + fl + fr)) -v s="$scale" 'BEGIN { print v / s }')")
outer_h=$(qround "$(awk -v v=$((ch + ft + fb)) -v s="$scale" 'BEGIN { print v / s }')")
guess_x=$((cx + $(scaled $(((outer_w - 600) / 2)))))
guess_y=$((cy + menu_rows + $(scaled $(((outer_h - 500) / 2)))))

photo_w=$(scaled 600)
photo_h=$(scaled 500)
convert "$ORBIN_SRC/settings/resources/board.jpg" -filter Triangle -resize "${photo_w}x${photo_h}!" "$E2E_WORKDIR/photo.png"
# A patch of the photograph with detail in it (the corner of the controller chip).
patch_x=$(scaled 195)
patch_y=$(scaled 135)
patch=$(scaled 50)
convert "$E2E_WORKDIR/photo.png" -crop "${patch}x${patch}+${patch_x}+${patch_y}" +repage "$E2E_WORKDIR/patch.png"
reach=8
convert "$E2E_WORKDIR/idle.png" -crop "$((patch + 2 * reach))x$((patch + 2 * reach))+$((guess_x + patch_x - reach))+$((guess_y + patch_y - reach))" \
    +repage "$E2E_WORKDIR/around.png"
found=$(compare -metric RMSE -subimage-search "$E2E_WORKDIR/around.png" "$E2E_WORKDIR/patch.png" null: 2>&1 | tail -n 1)
read -r match off_x off_y < <(echo "$found" | sed -nE 's/.*\(([0-9.e-]+)\) @ ([0-9]+),([0-9]+).*/\1 \2 \3/p')
[ -n "${match:-}" ] || fail "could not search the photograph: $found"
photo_x=$((guess_x - reach + off_x))
photo_y=$((guess_y - reach + off_y))
echo "photograph stretched to ${photo_w}x${photo_h} at $photo_x,$photo_y (match $match, expected near $guess_x,$guess_y)"
awk -v m="$match" 'BEGIN { exit !(m < 0.04) }' || fail "the photograph is not on the screen stretched by $scale (match $match)"
# The board image's place in the window in device-independent pixels: the device pixel it
# starts on is that place scaled, rounded.
board_lx=$(qround "$(awk -v v=$((photo_x - cx)) -v s="$scale" 'BEGIN { print v / s }')")
board_ly=$(qround "$(awk -v v=$((photo_y - cy)) -v s="$scale" 'BEGIN { print v / s }')")

# ring_errors SHOT LEFT TOP WIDTH HEIGHT COLOUR AVOID -> "checked wrong worst" for the
# doubled ring shaded in the device rectangle: every pixel of its crest band, where it blends
# from white, against the tint computed from its place alone. COLOUR is "R G B" of the kind;
# AVOID is "X0 Y0 X1 Y1", a window in front to leave out.
ring_errors() {
    local shot=$1 left=$2 top=$3 width=$4 height=$5 colour=$6 avoid=$7
    convert "$shot" -crop "${width}x${height}+${left}+${top}" -depth 8 txt:- |
        sed -nE 's/^([0-9]+),([0-9]+): *\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4 \5/p' |
        awk -v w="$width" -v h="$height" -v left="$left" -v top="$top" -v colour="$colour" -v avoid="$avoid" '
            BEGIN { split(colour, c, " "); split(avoid, a, " "); dx = 2 / (w - 1); dy = 2 / (h - 1) }
            {
                if (left + $1 >= a[1] && left + $1 < a[3] && top + $2 >= a[2] && top + $2 < a[4]) next
                u = $1 * dx - 1; v = $2 * dy - 1; off = sqrt(u * u + v * v) - 0.875
                if (off < 0) off = -off
                if (off >= 0.055) next
                s = 16 * off; checked++; bad = 0
                for (i = 1; i <= 3; i++) {
                    e = 255 * (1 - s) + c[i] * s; d = $(i + 2) - e; if (d < 0) d = -d
                    if (d > worst) worst = d
                    if (d > 2) bad = 1
                }
                wrong += bad
            }
            END { printf "%d %d %.1f\n", checked, wrong, worst }'
}

# ---- Each group hovered in turn: its rings doubled, each over its spot at device resolution.
#          name            left top w   h   kind      caption
spots="OptHighlight    96  23  44  44  options  Future_Options
LedHighlight           0   96  92  30  options  LED_Light
USBHighlight           0   185 109 77  options  USB_Connector
DCINHighlight          0   370 96  63  options  DC_Input
DataHighlight          550 49  50  408 options  Digital_Connector
PullHighlight0         407 67  52  30  settings Pull_Up/Down
PullHighlight1         407 181 52  30  settings Pull_Up/Down
PullHighlight2         407 294 52  30  settings Pull_Up/Down
PullHighlight3         407 405 52  30  settings Pull_Up/Down
PowerHighlight         21  267 63  41  settings External_Power"

hovered=""
while read -r name hx hy hw hh kind caption; do
    caption=${caption//_/ }
    left=$((cx + $(scaled $((board_lx + hx)))))
    top=$((cy + $(scaled $((board_ly + hy)))))
    width=$((cx + $(scaled $((board_lx + hx + hw))) - left))
    height=$((cy + $(scaled $((board_ly + hy + hh))) - top))
    if [ "$caption" != "$hovered" ]; then
        move_to $((left + width / 2)) $((top + height / 2))
        popup=$(wait_window "$caption" 10) || fail "hovering $name did not open \"$caption\""
        sleep 0.5
        screenshot "$E2E_WORKDIR/hover.png"
        read -r px py pw ph < <(window_geometry "$popup")
        read -r pfl pfr pft pfb < <(frame_extents "$popup")
        avoid="$((px - pfl)) $((py - pft)) $((px + pw + pfr)) $((py + ph + pfb))"
        hovered=$caption
    fi
    if [ "$kind" = settings ]; then colour="255 255 0"; else colour="0 0 255"; fi
    read -r checked wrong worst < <(ring_errors "$E2E_WORKDIR/hover.png" "$left" "$top" "$width" "$height" "$colour" "$avoid")
    echo "$name: ring ${width}x${height} at $left,$top, $checked crest pixels checked, $wrong wrong (worst $worst)"
    [ "$checked" -ge $((hw + hh)) ] || fail "$name: too few of its crest pixels are in sight"
    [ "$wrong" = 0 ] || fail "$name: its ring is not the ellipse shaded over its spot at device pixels"
done <<<"$spots"

# ---- The "External Power" window: its 296 x 230 client area scaled, where its panel was laid
# out (233,456 in the window), moved as far as the board image moved from its stored place.
move_to $((cx + 3)) $((cy + ch - 3))
window_gone "External Power" 5 || fail "leaving the spot did not close \"External Power\""
power_x=$((cx + $(scaled $((board_lx + 21 + 31)))))
power_y=$((cy + $(scaled $((board_ly + 267 + 20)))))
move_to "$power_x" "$power_y"
popup=$(wait_window "External Power" 10) || fail "hovering the power spot did not open \"External Power\""
sleep 0.3
read -r px py pw ph < <(window_geometry "$popup")
read -r pfl pfr pft pfb < <(frame_extents "$popup")
near() { [ $(($1 - $2)) -ge -"$3" ] && [ $(($1 - $2)) -le "$3" ]; }
near "$pw" "$(scaled 296)" 1 && near "$ph" "$(scaled 230)" 1 ||
    fail "\"External Power\" has a client area of ${pw}x${ph}, not 296x230 scaled by $scale"
menu_l=$(qround "$(awk -v v="$menu_rows" -v s="$scale" 'BEGIN { print v / s }')")
want_x=$(scaled $((233 + board_lx - 134)))
want_y=$(scaled $((456 + board_ly - menu_l - 2)))
screen_w=$(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1]}')
screen_h=$(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[2]}')
outer_pw=$((pw + pfl + pfr))
outer_ph=$((ph + pft + pfb))
[ $((want_x + outer_pw)) -gt "$screen_w" ] && want_x=$((screen_w - outer_pw))
[ $((want_y + outer_ph)) -gt "$screen_h" ] && want_y=$((screen_h - outer_ph))
near $((px - pfl)) "$want_x" 2 && near $((py - pft)) "$want_y" 2 ||
    fail "\"External Power\" opened at $((px - pfl)),$((py - pft)), not near $want_x,$want_y"
echo "\"External Power\": client ${pw}x${ph} at $((px - pfl)),$((py - pft)) (outer top-left)"
