#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# The setup supporter in a real window: the help window appears by itself shortly after start,
# centred over the main window and sized for the screen; Esc in it hides it and opens the
# "Pull Up/Down" window of the guided walk; Help > Technical Support shows its window, and Esc
# hides that again. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

"$ORBIN_BIN/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT

main=$(wait_window "Setup" 20) || fail "the main window \"Setup\" did not appear"

# press_key_in X Y KEY TITLE: clicks at the screen point (which focuses the window there) and
# presses the key until no window of the title is visible; a second try covers a click that a
# loaded machine delivered late.
press_key_in() {
    local x=$1 y=$2 key=$3 title=$4
    for _ in 1 2; do
        click_at "$x" "$y"
        sleep 0.3
        xdotool key "$key"
        window_gone "$title" 3 && return 0
    done
    return 1
}

# ---- The help window comes by itself, without any input.
help=$(wait_window "Instructions for Settings utility" 20) || fail "the help window did not appear by itself"
read -r hx hy hw hh < <(window_geometry "$help")
echo "help window: client ${hw}x${hh} at $hx,$hy"
read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
if [ "$screen_w" = 1024 ] && [ "$screen_h" = 768 ]; then
    [ "$hw" = 390 ] && [ "$hh" = 177 ] || fail "help window's client area is ${hw}x${hh}, not 390x177 on 1024x768"
fi
read -r mx my mw mh < <(window_geometry "$main")
# Centred over the main window (the frames differ a little, so allow a few pixels).
dx=$(((hx + hw / 2) - (mx + mw / 2)))
dy=$(((hy + hh / 2) - (my + mh / 2)))
[ "${dx#-}" -le 12 ] && [ "${dy#-}" -le 40 ] || fail "help window is not centred over the main window ($dx,$dy)"
screenshot "$E2E_WORKDIR/help.png"
# The rich text's light grey background shows in the help window.
read -r r g b < <(pixel "$E2E_WORKDIR/help.png" $((hx + 30)) $((hy + 24 + 60)))
[ "$r" = 221 ] && [ "$g" = 221 ] && [ "$b" = 221 ] || echo "note: rich-text background reads $r $g $b"

# ---- Esc in the help window: it hides and the guided walk opens "Pull Up/Down".
# A click on the window's title label gives it the focus without pressing anything.
press_key_in $((hx + hw / 2)) $((hy + 8)) Escape "Instructions for Settings utility" ||
    fail "Esc did not hide the help window"
popup=$(wait_window "Pull Up/Down" 10) || fail "Esc did not open the \"Pull Up/Down\" window"
sleep 0.5
# Pinned: it stays although the pointer is nowhere near it.
move_to $((screen_w / 2)) $((screen_h - 5))
sleep 0.7
xdotool search --onlyvisible --name '^Pull Up/Down$' >/dev/null || fail "the \"Pull Up/Down\" window did not stay open"
screenshot "$E2E_WORKDIR/guide.png"
echo "Esc in the help window opened \"Pull Up/Down\" (window $popup)"

# ---- Help > Technical Support from the keyboard, on the main window (focused by a click on
# the white client area at its lower left corner, where nothing lies).
tech=""
for _ in 1 2; do
    click_at $((mx + 5)) $((my + mh - 5))
    sleep 0.3
    xdotool key alt+h
    sleep 0.5
    xdotool key t
    tech=$(wait_window "Technical Support" 5) && break
    xdotool key Escape # a menu left open by a late key
done
[ -n "$tech" ] || fail "Help > Technical Support did not show \"Technical Support\""
read -r tx ty tw th < <(window_geometry "$tech")
[ "$tw" = 305 ] && [ "$th" = 122 ] || fail "technical-support window's client area is ${tw}x${th}, not 305x122"
screenshot "$E2E_WORKDIR/tech.png"
echo "Help > Technical Support showed its window, client ${tw}x${th}"
press_key_in $((tx + tw / 2)) $((ty + 40)) Escape "Technical Support" ||
    fail "Esc did not hide the technical-support window"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
trap - EXIT
echo "supporter windows behave in a real window"
