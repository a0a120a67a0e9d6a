# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Helpers for the highlight and menu scripts: start Settings, put the help window away, and
# find where the board image and its spots are on the screen. Sourced after lib.sh.

# start_settings: starts the program, waits for its main window ($main) and puts away the help
# window that comes by itself (closed, so it starts no guided walk).
start_settings() {
    "$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null' EXIT
    main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"
    local help
    help=$(wait_window "Instructions for Settings utility" 20) || fail "the help window did not appear"
    close_window "$help" "Instructions for Settings utility" || fail "the help window did not close"
    read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
}

# frame_extents ID -> "LEFT RIGHT TOP BOTTOM" of the frame the window manager put around it.
frame_extents() {
    local extents=""
    for _ in $(seq 1 50); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -nE 's/.*= //; s/,//gp')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    echo "${extents:-0 0 0 0}"
}

# board_geometry: sets board_x, board_y (the board image's top-left on the screen) and
# board_dx, board_dy (how far it moved from its stored place, 134,2, when it centred itself on
# the window's outer size).
board_geometry() {
    local cx cy cw ch fl fr ft fb client_top
    read -r cx cy cw ch < <(window_geometry "$main")
    read -r fl fr ft fb < <(frame_extents "$main")
    local outer_w=$((cw + fl + fr)) outer_h=$((ch + ft + fb))
    board_dx=$(((outer_w - 600) / 2 - 134))
    board_dy=$(((outer_h - 500) / 2 - 2))
    # The white client area starts below the menu bar.
    screenshot "$E2E_WORKDIR/board.png"
    client_top=$(convert "$E2E_WORKDIR/board.png" -crop "1x61+$((cx + 3))+$cy" -depth 8 txt:- |
        sed -nE 's/^0,([0-9]+): *\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4/p' |
        awk -v top="$cy" '$2 == 255 && $3 == 255 && $4 == 255 { print top + $1; exit }')
    [ -n "$client_top" ] || fail "no white client area under the menu bar"
    board_x=$((cx + 134 + board_dx))
    board_y=$((client_top + 2 + board_dy))
    echo "board image at $board_x,$board_y on the screen, moved by $board_dx,$board_dy"
}

# brightness SHOT X Y -> R + G + B of a pixel.
brightness() {
    local r g b
    read -r r g b < <(pixel "$1" "$2" "$3")
    echo $((r + g + b))
}

# expect_on_screen_place ID LEFT TOP: the window's outer top-left is at the place asked for,
# moved onto the screen if it sticks out there.
expect_outer_place() {
    local id=$1 left=$2 top=$3 x y w h fl fr ft fb outer_w outer_h
    read -r fl fr ft fb < <(frame_extents "$id")
    sleep 0.3
    read -r x y w h < <(window_geometry "$id")
    outer_w=$((w + fl + fr))
    outer_h=$((h + ft + fb))
    if [ "$left" -lt 0 ]; then left=0; elif [ $((left + outer_w)) -gt "$screen_w" ]; then left=$((screen_w - outer_w)); fi
    if [ "$top" -lt 0 ]; then top=0; elif [ $((top + outer_h)) -gt "$screen_h" ]; then top=$((screen_h - outer_h)); fi
    [ "$((x - fl))" = "$left" ] && [ "$((y - ft))" = "$top" ] ||
        fail "window's outer top-left is $((x - fl)),$((y - ft)), expected $left,$top"
    echo "window ${w}x${h} (outer ${outer_w}x${outer_h}) at $left,$top"
}
