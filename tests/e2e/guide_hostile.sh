#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# `Settings --guide` with hostile guides in a real window: a FIFO in the guide's place or in its
# picture's, /dev/zero as its picture, a picture whose header asks for 6 GB, a form nested 30,000
# deep, a window of width 0, a ring of 16,000 x 16,000 pixels. Each once crashed, hung or ran
# with nothing on the screen; each is now told in an error box, and the program ends with 1
# once it is answered. Runs inside run-in-x.sh (Xvfb + openbox).
source "$(dirname "$0")/lib.sh"

dir="$E2E_WORKDIR/hostile"
mkdir -p "$dir"
convert -size 400x280 "xc:rgb(40,60,150)" "PNG24:$dir/board.png" || fail "could not make the guide's picture"
cp "$ORBIN_SRC/tests/settings/guides/huge.png" "$dir/huge.png"
mkfifo "$dir/fifo.ui" "$dir/fifo.png" || fail "could not make the FIFOs"

# A guide: its window's geometry, the board image's contents, the plain widgets around it.
write_guide() {
    python3 - "$@" <<'PY'
import sys
path, width, board, levels = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
window = ('<property name="geometry"><rect><x>0</x><y>0</y><width>%s</width><height>340</height>'
          '</rect></property><property name="windowTitle"><string>Guide</string></property>' % width)
with open(path, "w") as form:
    form.write('<ui version="4.0"><widget class="QWidget" name="Guide">' + window)
    form.write(''.join('<widget class="QWidget" name="L%d">' % i for i in range(levels)))
    form.write('<widget class="TBoardImage" name="Board">' + board + '</widget>')
    form.write('</widget>' * levels + '</widget></ui>')
PY
}
picture() { echo "<property name=\"Picture\"><pixmap>$1</pixmap></property>"; }
ring='<widget class="TBoardHighlight" name="Huge"><property name="geometry"><rect><x>0</x><y>0</y><width>16000</width><height>16000</height></rect></property></widget>'
write_guide "$dir/deep.ui" 440 "$(picture board.png)" 30000
write_guide "$dir/width0.ui" 0 "$(picture board.png)" 0
write_guide "$dir/ring.ui" 440 "$(picture board.png)$ring" 0
write_guide "$dir/fifo_picture.ui" 440 "$(picture fifo.png)" 0
write_guide "$dir/zero_picture.ui" 440 "$(picture /dev/zero)" 0
write_guide "$dir/huge_picture.ui" 440 "$(picture huge.png)" 0
# The same guide with a good picture runs, so the boxes come from what each guide changes.
write_guide "$dir/good.ui" 440 "$(picture board.png)" 0

"$ORBIN_BIN/Settings" --guide "$dir/good.ui" >"$E2E_WORKDIR/good.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
wait_window "Guide" 20 >/dev/null || fail "the good guide's window did not appear"
kill "$pid"
wait "$pid" 2>/dev/null
echo "the good guide shows its window"

for guide in fifo deep width0 ring fifo_picture zero_picture huge_picture; do
    "$ORBIN_BIN/Settings" --guide "$dir/$guide.ui" >"$E2E_WORKDIR/$guide.log" 2>&1 &
    pid=$!
    box=$(wait_window "Settings" 20) || fail "$guide: no error box within 20 s"
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "$guide: Settings ended before its box was answered"
    xdotool search --onlyvisible --name "^Guide\$" >/dev/null && fail "$guide: the guide's window showed too"
    read -r _ _ width height < <(window_geometry "$box")
    screenshot "$E2E_WORKDIR/box_$guide.png"
    xdotool windowactivate --sync "$box" 2>/dev/null
    sleep 0.3
    xdotool key Return
    wait_exit "$pid" 10
    code=$?
    [ "$code" = 1 ] || fail "$guide: Settings ended with $code, not 1"
    echo "$guide: an error box of ${width} x ${height}, then exit code 1"
done
