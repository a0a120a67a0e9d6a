# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Helpers for the end-to-end scripts: wait for windows, read their geometry, move the real
# pointer, click, and read pixels from screenshots. Sourced by every script.
set -u

fail() {
    echo "FAIL: $*"
    # The screen as the failure left it, before the script's traps end the programs.
    [ -n "${E2E_WORKDIR:-}" ] && import -window root "$E2E_WORKDIR/failure.png" 2>/dev/null &&
        echo "screen at failure: $E2E_WORKDIR/failure.png (set E2E_KEEP=1 to keep it)"
    exit 1
}

# wait_window TITLE [SECONDS] -> prints the id of the visible window with exactly this title.
wait_window() {
    local title=$1 seconds=${2:-20} id
    for _ in $(seq 1 $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# window_gone TITLE [SECONDS]: succeeds once no visible window has this title.
window_gone() {
    local title=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# window_geometry ID -> "X Y WIDTH HEIGHT" of the client area on the screen.
window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

move_to() { xdotool mousemove --sync "$1" "$2"; }
click_at() {
    xdotool mousemove --sync "$1" "$2"
    sleep 0.1
    xdotool click 1
}

screenshot() { import -window root "$1"; }

# pixel FILE X Y -> "R G B" (0-255).
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 |
        sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' | awk '{printf "%d %d %d\n", $1, $2, $3}'
}

# wait_exit PID [SECONDS] -> the process's exit code, or fails after the time.
wait_exit() {
    local pid=$1 seconds=${2:-10}
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            return $?
        fi
        sleep 0.1
    done
    return 124
}

# close_window ID TITLE [SECONDS]: closes the window as its close box does, until no visible
# window has this title. The window manager is asked to close that very window (wmctrl sends it
# the close request), so it does not matter which window has the focus; Alt+F4 to the active
# window is the fallback where wmctrl is missing.
close_window() {
    local id=$1 title=$2 seconds=${3:-15}
    for _ in 1 2 3; do
        if command -v wmctrl >/dev/null 2>&1; then
            wmctrl -i -c "$id"
        else
            xdotool windowactivate --sync "$id" 2>/dev/null
            sleep 0.2
            xdotool key --clearmodifiers alt+F4
        fi
        window_gone "$title" $((seconds / 3 + 1)) && return 0
    done
    return 1
}

# wait_maximised ID [SECONDS]: succeeds once the window's client area is as wide as the screen
# (less a frame); the window manager maximises a new window shortly after it maps.
wait_maximised() {
    local id=$1 seconds=${2:-10} screen_width width
    screen_width=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')
    for _ in $(seq 1 $((seconds * 10))); do
        read -r _ _ width _ < <(window_geometry "$id")
        [ "${width:-0}" -ge $((screen_width - 20)) ] && return 0
        sleep 0.1
    done
    return 1
}

# Spots of the board photograph that match no other pixel of their column within 80 pixels (so
# a wrong height cannot match them), outside the highlight rings, which tint what lies under
# them, and away from the middle of the screen, where the help window opens. Picked by a scan
# of board.jpg; a redrawn photograph may need a new pick (the checks then fail clearly).
photo_points=(28,20 184,20 266,20 496,20 576,20 418,56 104,72 334,90 490,104 180,108 24,130 88,266
    154,342 300,348 476,358 20,362 378,408 100,414 180,418 480,438 292,452 26,460 560,462)

# photograph_matches SHOT PHOTO LEFT BASE SEARCH -> lines "COUNT OFFSET", most matches first:
# how many of the photograph's spots the screenshot shows with the photograph's top-left corner
# at LEFT, BASE + OFFSET, for every OFFSET from 0 to SEARCH (the height of the menu bar above
# the window's client area is not known in advance).
photograph_matches() {
    local shot=$1 photo=$2 left=$3 base=$4 search=$5 point x y r g b
    for point in "${photo_points[@]}"; do
        x=${point%,*}
        y=${point#*,}
        read -r r g b < <(pixel "$photo" "$x" "$y")
        convert "$shot" -crop "1x$((search + 1))+$((left + x))+$((base + y))" -depth 8 txt:- |
            sed -nE 's/^0,([0-9]+): *\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4/p' |
            awk -v r="$r" -v g="$g" -v b="$b" '
                function abs(v) { return v < 0 ? -v : v }
                abs($2 - r) <= 6 && abs($3 - g) <= 6 && abs($4 - b) <= 6 { print $1 }'
    done | sort -n | uniq -c | sort -rn
}

# sanitizer_runtimes FILE -> the sanitizers' run-time libraries that FILE is linked with, as an
# LD_PRELOAD list; empty when it is built without them. They must be loaded first when such a
# program or plugin runs in a host built without them, or after a preloaded library.
sanitizer_runtimes() {
    ldd "$1" | awk '/lib(asan|ubsan)\.so/ { print $3 }' | paste -sd: -
}

# start_designer DIR FORM: Qt Designer, with the setup controls' plugin from the build, opens
# DIR/FORM in the background, in a home of its own so that no saved Designer settings come in.
# Its output goes to $E2E_WORKDIR/designer.log; its process id is left in designer_pid.
start_designer() {
    local dir=$1 form=$2 designer=/usr/lib/qt6/bin/designer
    local plugin="$ORBIN_BIN/../plugins/designer/libsetupctrls_designer.so"
    [ -x "$designer" ] || fail "Qt Designer ($designer, Debian's designer-qt6) is not installed"
    [ -e "$plugin" ] || fail "the plugin $plugin is not built"
    mkdir -p "$E2E_WORKDIR/home"
    (cd "$dir" && HOME="$E2E_WORKDIR/home" XDG_CONFIG_HOME="$E2E_WORKDIR/home/.config" \
        LD_PRELOAD="$(sanitizer_runtimes "$plugin")" QT_PLUGIN_PATH="$ORBIN_BIN/../plugins" \
        "$designer" "$form" >"$E2E_WORKDIR/designer.log" 2>&1) &
    designer_pid=$!
}
