#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Runs an end-to-end script in a real X session of its own: Xvfb with the openbox window
# manager, so maximising, frames and stay-on-top behave as on a desktop.
#   run-in-x.sh SCRIPT [ARGS...]
# The screen size can be set with E2E_SCREEN (default 1024x768x24).
# Exit code 77 (skipped) when no X server can be started here.
set -u
script=$1
shift

for tool in Xvfb openbox xdotool xwininfo import; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed; end-to-end tests need Xvfb, openbox, xdotool, x11-utils and imagemagick"
        exit 77
    fi
done

workdir=$(mktemp -d /tmp/orbin-e2e.XXXXXX)
# The server picks a free display number itself and reports it (-displayfd): taking the number
# is atomic, so sessions started at the same moment by other test runs never share a server.
# -noreset: by default the server resets whenever its last client disconnects, and a client
# connecting during that reset (the window manager, right after the readiness probe) fails.
Xvfb -displayfd 3 -noreset -screen 0 "${E2E_SCREEN:-1024x768x24}" -nolisten tcp 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    if [ "${E2E_KEEP:-0}" = 1 ]; then echo "kept $workdir"; else rm -rf "$workdir"; fi
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    [ -s "$workdir/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "SKIP: Xvfb could not start:"
        cat "$workdir/xvfb.log"
        exit 77
    fi
    sleep 0.1
done
if [ ! -s "$workdir/display" ]; then
    echo "SKIP: Xvfb did not report its display"
    exit 77
fi
display=":$(head -n 1 "$workdir/display")"

export DISPLAY=$display
for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "SKIP: Xvfb could not start:"
        cat "$workdir/xvfb.log"
        exit 77
    fi
    sleep 0.1
done
if ! xdpyinfo >/dev/null 2>&1; then
    echo "SKIP: Xvfb did not answer on $display"
    exit 77
fi

# The window manager is ready once it has claimed the root window's selection. Without it the
# tests would meet unframed, unmanaged windows, so it is started again if it did not come up.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for attempt in 1 2 3; do
    openbox --sm-disable >>"$workdir/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 50); do
        wm_ready && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    wm_ready && break
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
done
if ! wm_ready; then
    echo "FAIL: the window manager did not start on $display:"
    cat "$workdir/openbox.log"
    exit 1
fi

export E2E_WORKDIR=$workdir
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR_ROUNDING_POLICY
bash "$script" "$@"
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ ! -e "$workdir/failure.png" ]; then
    shot="$workdir/failure.png"
    import -window root "$shot" 2>/dev/null && echo "screen at failure: $shot (set E2E_KEEP=1 to keep it)"
fi
exit "$status"
