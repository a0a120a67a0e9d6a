#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Installs the build into a staging folder, as `cmake --install` does for a package, and starts
# the installed programs in a real window: each must find its device library in the installed
# tree, and the desktop entries must name installed programs and icons.
#   install_run.sh BUILD_DIR
source "$(dirname "$0")/lib.sh"

build_dir=$1
stage="$E2E_WORKDIR/stage"
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >"$E2E_WORKDIR/install.log" 2>&1 ||
    { cat "$E2E_WORKDIR/install.log"; fail "cmake --install failed"; }
root="$stage/usr"

for program in Settings Orbin32Samp ozmiusb-sim orbin32-dio; do
    [ -x "$root/bin/$program" ] || fail "$program is not installed"
    [ -e "$root/share/man/man1/$program.1.gz" ] || fail "$program has no manual page"
    man -l "$root/share/man/man1/$program.1.gz" 2>&1 >/dev/null | grep . && fail "the manual page of $program has errors"
done
[ -e "$root/share/doc/orbin32/copyright" ] || fail "no copyright file"
# The stand-in libraries in a private folder under the machine's library folder.
libdir=$(dirname "$(find "$root/lib" -name libOZMIUSB.so.1 | head -1)")
[ "$(basename "$libdir")" = orbin32 ] || fail "the USB device library is not installed in a folder of its own"
[ -e "$libdir/libOZMIWDM.so" ] || fail "the PCI driver library is not installed"
for entry in "$root"/share/applications/org.orbin32.*.desktop; do
    exec_name=$(sed -n 's/^Exec=//p' "$entry")
    icon_name=$(sed -n 's/^Icon=//p' "$entry")
    [ -x "$root/bin/$exec_name" ] || fail "$(basename "$entry") starts $exec_name, which is not installed"
    [ -e "$root/share/icons/hicolor/32x32/apps/$icon_name.png" ] || fail "no 32x32 icon $icon_name"
    [ -e "$root/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no scalable icon $icon_name"
done
[ "$(ls "$root"/share/applications/org.orbin32.*.desktop | wc -l)" -eq 2 ] || fail "expected two desktop entries"
# A software centre reads the installed tree: each program's metainfo with its desktop entry.
appstreamcli validate-tree --no-net --strict "$stage" >"$E2E_WORKDIR/appstream.log" 2>&1 ||
    { cat "$E2E_WORKDIR/appstream.log"; fail "appstreamcli finds faults in the installed metadata"; }

# The installed programs must not fall back on the build tree: move it out of sight of their
# run path by starting them from the staging copy only (their RUNPATH is relative to themselves).
uses_installed_library() {
    local pid=$1 library=$2
    grep -q "$libdir/$library" "/proc/$pid/maps"
}

# ---- Settings
"$root/bin/Settings" >"$E2E_WORKDIR/settings.log" 2>&1 &
settings=$!
trap 'kill $settings 2>/dev/null' EXIT
main=$(wait_window "Setup" 30) || fail "the installed Settings showed no \"Setup\" window"
wait_window "Instructions for Settings utility" 20 >/dev/null || fail "the installed Settings showed no help window"
wait_maximised "$main" || fail "Settings is not maximised (client $(window_geometry "$main"))"
close_window "$main" "Setup" || fail "Settings did not close"
status=0
wait_exit "$settings" 10 || status=$?
[ "$status" -eq 0 ] || fail "the installed Settings ended with $status"
echo "installed Settings: maximised main window and help window, closed with exit code 0"

# ---- Orbin32Samp against the installed stand-in library, on a board of its own
export OZMIUSB_STATE="$E2E_WORKDIR/board.state"
"$root/bin/Orbin32Samp" >"$E2E_WORKDIR/sample.log" 2>&1 &
sample=$!
trap 'kill $sample 2>/dev/null' EXIT
wait_window "Sample" 30 >/dev/null || fail "the installed Orbin32Samp showed no \"Sample\" window"
uses_installed_library "$sample" libOZMIUSB.so.1 || fail "Orbin32Samp did not load the installed libOZMIUSB"
"$root/bin/ozmiusb-sim" status >"$E2E_WORKDIR/status.txt" || fail "the installed ozmiusb-sim failed"
grep -q "USB-Orbin-32" "$E2E_WORKDIR/status.txt" || fail "ozmiusb-sim does not show the running board"
"$root/bin/ozmiusb-sim" set C2 low || fail "the installed ozmiusb-sim cannot set an input"
"$root/bin/orbin32-dio" read >"$E2E_WORKDIR/read.txt" || fail "the installed orbin32-dio cannot read the board"
grep -q "^C    1 1 0 1 1 1 1 1$" "$E2E_WORKDIR/read.txt" || fail "orbin32-dio does not read the running board: $(cat "$E2E_WORKDIR/read.txt")"
kill "$sample"
wait "$sample" 2>/dev/null
trap - EXIT
echo "installed Orbin32Samp runs on the installed device library; ozmiusb-sim and orbin32-dio see its board"
