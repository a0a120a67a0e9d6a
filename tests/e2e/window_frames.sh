#!/usr/bin/env bash
# Outer sizes and places in a real window under the window manager: the help window, shown by
# itself after start before the window manager has framed it, is centred over the main window
# by their frames. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/highlights_lib.sh"

# outer ID -> "X Y W H": the window's frame-inclusive rectangle.
outer() {
    local x y w h fl fr ft fb
    read -r fl fr ft fb < <(frame_extents "$1")
    read -r x y w h < <(window_geometry "$1")
    echo "$((x - fl)) $((y - ft)) $((w + fl + fr)) $((h + ft + fb))"
}

rows=()
failed=0
# check WHAT EXPECTED ACTUAL [TOLERANCE]
check() {
    local verdict=ok difference=$(($3 - $2))
    [ "${difference#-}" -le "${4:-0}" ] || { verdict=WRONG; failed=1; }
    rows+=("$(printf '%-44s %8s %8s  %s' "$1" "$2" "$3" "$verdict")")
}

"$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"
wait_maximised "$main" || fail "the main window did not come up maximised"

# ---- The help window, shown by itself after start, centred by frames.
help=$(wait_window "Instructions for Settings utility" 20) || fail "the help window did not appear by itself"
sleep 0.5
read -r mx my mw mh < <(outer "$main")
read -r hx hy hw hh < <(outer "$help")
# The centre of the frame, halves dropped as the placing does: within one pixel.
check "help frame: horizontal centre" $((mx + mw / 2)) $((hx + hw / 2)) 1
check "help frame: vertical centre" $((my + mh / 2)) $((hy + hh / 2)) 1
close_window "$help" "Instructions for Settings utility" || fail "the help window did not close"

printf '%-44s %8s %8s\n' "check" "expected" "actual"
printf '%s\n' "${rows[@]}"
[ "$failed" = 0 ] || fail "outer sizes and places differ (table above)"
echo "PASS"
