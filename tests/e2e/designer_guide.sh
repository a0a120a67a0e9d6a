#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Qt Designer itself, with the setup controls' plugin from the build, opens a guide's form (two
# rings over a blue picture): the form shows the picture with its rings, drawn by the controls in
# design mode. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

guide_dir="$E2E_WORKDIR/guide"
mkdir -p "$guide_dir"
cp "$ORBIN_SRC/tests/settings/guides/two_rings.ui" "$guide_dir/"
convert -size 400x280 "xc:rgb(40,60,150)" "PNG24:$guide_dir/board.png" || fail "could not make the guide's picture"

start_designer "$guide_dir" two_rings.ui
pid=$designer_pid
trap 'pkill -P "$pid" 2>/dev/null; kill "$pid" 2>/dev/null' EXIT

# The picture's top-left corner, once the form is on the screen: the first pixel of its blue in
# the screenshot (the board image's dashed design frame lies over its outermost pixels).
corner=""
for _ in $(seq 1 40); do
    sleep 0.5
    screenshot "$E2E_WORKDIR/designer.png"
    corner=$(convert "$E2E_WORKDIR/designer.png" -depth 8 txt:- | grep -m 1 '#283C96' | cut -d: -f1)
    [ -n "$corner" ] && break
done
[ -n "$corner" ] || { cat "$E2E_WORKDIR/designer.log"; fail "Qt Designer shows no form with the guide's picture"; }
sleep 1
screenshot "$E2E_WORKDIR/designer.png"
board_x=$((${corner%,*} - 1))
board_y=$((${corner#*,} - 1))
echo "the guide's picture at $board_x,$board_y in Qt Designer"
[ "$(pixel "$E2E_WORKDIR/designer.png" $((board_x + 200)) $((board_y + 20)))" = "40 60 150" ] ||
    fail "the picture in Designer is not the guide's"

# The rings over their spots, shaded from the picture beneath: the serial spot's blue ring and the
# trimmer's red one, their crests crossing the middle rows near their left edges.
read -r sr sg sb < <(pixel "$E2E_WORKDIR/designer.png" $((board_x + 45)) $((board_y + 90)))
read -r tr tg tb < <(pixel "$E2E_WORKDIR/designer.png" $((board_x + 245)) $((board_y + 185)))
echo "serial ring crest $sr $sg $sb, trimmer ring crest $tr $tg $tb"
[ "$sb" -gt 170 ] && [ "$sr" -lt 40 ] || fail "no blue ring over the serial spot in Designer"
[ "$tr" -gt 90 ] && [ "$tb" -lt 150 ] || fail "no red ring over the trimmer in Designer"
grep -i "setupctrls" "$E2E_WORKDIR/designer.log" && fail "Designer reported a problem with the plugin"
echo "Qt Designer shows the guide's picture with its rings"
