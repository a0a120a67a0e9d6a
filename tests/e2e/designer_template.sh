#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Qt Designer itself, with the setup controls' plugin from the build, opens the main window's own
# form, settings/template.ui: the form shows the board photograph, read from the file the form
# names beside it, with the rings drawn over their spots by the controls in design mode. Runs
# inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

# The form and the photograph it names, laid out as in the source tree.
form_dir="$E2E_WORKDIR/form"
mkdir -p "$form_dir/resources"
cp "$ORBIN_SRC/settings/template.ui" "$form_dir/"
cp "$ORBIN_SRC/settings/resources/board.jpg" "$form_dir/resources/"

start_designer "$form_dir" template.ui
pid=$designer_pid
trap 'pkill -P "$pid" 2>/dev/null; kill "$pid" 2>/dev/null' EXIT

# The photograph as decoded from its file, pixel by pixel (600 x 500).
convert "$form_dir/resources/board.jpg" -depth 8 "rgb:$E2E_WORKDIR/board.rgb" || fail "could not decode the photograph"

# Where the photograph's top-left pixel lies on the screen: a run of pixels from the middle of a
# row of the photograph, found in the screenshot (no ring covers that run).
locate_photo() {
    convert "$1" -depth 8 "rgb:$E2E_WORKDIR/screen.rgb" || return 1
    python3 - "$E2E_WORKDIR/screen.rgb" "$E2E_WORKDIR/board.rgb" "$(identify -format %w "$1")" <<'PY'
import sys
screen = open(sys.argv[1], "rb").read()
photo = open(sys.argv[2], "rb").read()
screen_width = int(sys.argv[3])
row, column, run = 150, 200, 40  # a run in the photograph's middle, away from every ring
start = (row * 600 + column) * 3
at = screen.find(photo[start:start + run * 3])
while at >= 0 and at % 3:
    at = screen.find(photo[start:start + run * 3], at + 1)
if at >= 0:
    pixel = at // 3
    print(pixel % screen_width - column, pixel // screen_width - row)
PY
}

origin=""
for _ in $(seq 1 40); do
    sleep 0.5
    screenshot "$E2E_WORKDIR/designer.png"
    origin=$(locate_photo "$E2E_WORKDIR/designer.png")
    [ -n "$origin" ] && break
done
[ -n "$origin" ] || { cat "$E2E_WORKDIR/designer.log"; fail "Qt Designer shows no form with the board photograph"; }
sleep 1
screenshot "$E2E_WORKDIR/designer.png"
read -r board_x board_y <<<"$origin"
echo "the photograph at $board_x,$board_y in Qt Designer"

# photo_pixel X Y -> "R G B" of the photograph as decoded from its file.
photo_pixel() {
    od -An -tu1 -j $((($2 * 600 + $1) * 3)) -N 3 "$E2E_WORKDIR/board.rgb" | awk '{print $1, $2, $3}'
}

# The whole photograph is shown: its corners and middle as in the file.
for spot in "3 3" "596 3" "3 496" "596 496" "300 250"; do
    read -r x y <<<"$spot"
    shown=$(pixel "$E2E_WORKDIR/designer.png" $((board_x + x)) $((board_y + y)))
    [ "$shown" = "$(photo_pixel "$x" "$y")" ] ||
        fail "the photograph at $x,$y shows $shown, the file holds $(photo_pixel "$x" "$y")"
done

# The rings over their spots, tinting the photograph beneath in their kinds' colours: the blue
# ring of the future options and the yellow one of the external power, where their crests cross
# the middle rows near their left edges. Blue rises against red and green there, yellow falls
# against them.
read -r sr sg sb < <(pixel "$E2E_WORKDIR/designer.png" $((board_x + 99)) $((board_y + 45)))
read -r pr pg pb < <(photo_pixel 99 45)
echo "options ring crest $sr $sg $sb over the photograph's $pr $pg $pb"
[ $(((sb - pb) - (sr - pr))) -gt 40 ] && [ $(((sb - pb) - (sg - pg))) -gt 40 ] ||
    fail "no blue ring over the future options in Designer"
read -r sr sg sb < <(pixel "$E2E_WORKDIR/designer.png" $((board_x + 25)) $((board_y + 287)))
read -r pr pg pb < <(photo_pixel 25 287)
echo "external power ring crest $sr $sg $sb over the photograph's $pr $pg $pb"
[ $(((sr - pr) - (sb - pb))) -gt 60 ] && [ $(((sg - pg) - (sb - pb))) -gt 40 ] ||
    fail "no yellow ring over the external power in Designer"
grep -i "setupctrls" "$E2E_WORKDIR/designer.log" && fail "Designer reported a problem with the plugin"
echo "Qt Designer shows the main window's photograph with its rings"
