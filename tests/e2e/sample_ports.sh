#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Orbin32Samp in a real window against the simulated board: a click drives a channel low on
# the board, a changed input shows within 300 ms, and an unplugged board shows its error
# code until it is plugged in again.
source "$ORBIN_SRC/tests/e2e/lib.sh"

# A board of this run's own, so runs never share one.
export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM
sim="$ORBIN_BIN/ozmiusb-sim"
deadline_ms=${E2E_SAMPLE_DEADLINE_MS:-300}
"$sim" reset >/dev/null || fail "the simulator cannot set up its board"

"$ORBIN_BIN/Orbin32Samp" >"$E2E_WORKDIR/sample.log" 2>&1 &
sample_pid=$!
trap 'kill "$sample_pid" 2>/dev/null' EXIT
window=$(wait_window Sample 30) || fail "the window \"Sample\" did not appear"
read -r client_x client_y _ _ < <(window_geometry "$window")

# Centre of a control given by its place in the client area.
control_x() { echo $((client_x + $1 + 12)); }
control_y() { echo $((client_y + $1 + 12)); }

# grab_control LEFT TOP FILE: the 24 x 24 pixels of an image control.
grab_control() { import -window root -crop "24x24+$((client_x + $1))+$((client_y + $2))" +repage "$3"; }

# The status text's area, and the width of the dark text drawn in it.
grab_status() { import -window root -crop "153x25+$((client_x + 248))+$((client_y + 136))" +repage "$1"; }
text_width() {
    convert "$1" -colorspace gray -threshold 50% -negate -trim -format '%w' info: 2>/dev/null
}
wait_status_change() { # REFERENCE FILE: waits until the status differs from the reference
    for _ in $(seq 1 40); do
        grab_status "$2"
        [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ] && return 0
        sleep 0.1
    done
    return 1
}
wait_status_same() { # REFERENCE FILE: waits until the status shows the reference again
    for _ in $(seq 1 40); do
        grab_status "$2"
        [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ] && return 0
        sleep 0.1
    done
    return 1
}

# An ImageMagick format giving the pixel X,Y as "R G B", 0-255, whatever the image's type.
rgb_format() {
    local p="p{$1,$2}"
    echo "%[fx:round(255*$p.r)] %[fx:round(255*$p.g)] %[fx:round(255*$p.b)]"
}

# Words of slot 0 from the simulator: directions and output latch.
board_words() { "$sim" status | awk '/directions/ {gsub(/\$/, ""); print $2, $4; exit}'; }

# Wait for the first reading: the status shows "OK".
sleep 0.5
ok_status="$E2E_WORKDIR/status-ok.png"
grab_status "$ok_status"
ok_width=$(text_width "$ok_status")
[ -n "$ok_width" ] || fail "no status text after the first reading"

# 1. "Out Low" of channel 3 (port A bit 3: Left 184, row at 104) makes it a low output.
click_at "$(control_x 184)" "$(control_y 104)"
low_output=0
for _ in $(seq 1 30); do
    read -r directions latch < <(board_words)
    if (( (0x$directions >> 3) & 1 )) && ! (( (0x$latch >> 3) & 1 )); then
        low_output=1
        break
    fi
    sleep 0.1
done
[ "$low_output" = 1 ] || fail "channel 3 is not a low output on the board: $("$sim" status)"
echo "channel 3: low output (directions \$$directions, latch \$$latch)"

# 2. An input set low from outside: channel 5's "Input" picture (Left 120, row at 80) turns
#    from the red plus (level high) to the ring within the deadline.
input_before="$E2E_WORKDIR/input5-before.png"
grab_control 120 80 "$input_before"
[ "$(pixel "$input_before" 12 12)" = "255 0 0" ] || fail "channel 5 does not show a high input: $(pixel "$input_before" 12 12)"
start=$(date +%s%N)
"$sim" set 5 low >/dev/null || fail "the simulator cannot set channel 5"
changed=0
while :; do
    grab_start=$(date +%s%N)
    (( (grab_start - start) / 1000000 > deadline_ms )) && break
    # The ring: black wall left of the centre, face grey in the hole. One grab and one
    # look per round, so that a round stays short.
    pixels=$(import -window root -crop "24x24+$((client_x + 120))+$((client_y + 80))" +repage png:- |
        convert png:- -format "$(rgb_format 5 12) $(rgb_format 12 12)" info:)
    if [ "$pixels" = "0 0 0 132 132 132" ]; then
        changed=1
        break
    fi
done
seen_from=$(( (grab_start - start) / 1000000 ))
seen_to=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$changed" = 1 ] || fail "channel 5's Input picture did not change within ${deadline_ms} ms"
echo "channel 5: low input seen by a grab made ${seen_from}-${seen_to} ms after the change"

# 3. Unplugged, the reads fail: "Error " and the code replace "OK"; plugged in, "OK" returns.
"$sim" unplug 0 >/dev/null || fail "the simulator cannot unplug slot 0"
error_status="$E2E_WORKDIR/status-error.png"
wait_status_change "$ok_status" "$error_status" || fail "the status did not change when the board was unplugged"
error_width=$(text_width "$error_status")
(( error_width > ok_width + 10 )) || fail "the status is no error text (width $error_width against $ok_width for OK)"
echo "unplugged: status text $error_width pixels wide (OK: $ok_width)"

# A longer code gives a wider text: the code is part of it.
"$sim" plug 0 >/dev/null || fail "the simulator cannot plug slot 0 in"
"$sim" fail-reads 0 4294967295 >/dev/null || fail "the simulator cannot make the reads fail"
long_status="$E2E_WORKDIR/status-long.png"
for _ in $(seq 1 40); do
    grab_status "$long_status"
    long_width=$(text_width "$long_status")
    (( long_width > error_width + 30 )) && break
    sleep 0.1
done
(( long_width > error_width + 30 )) || fail "the code 4294967295 is not shown (width $long_width)"
echo "failing reads with 4294967295: status text $long_width pixels wide"

"$sim" ok 0 >/dev/null || fail "the simulator cannot let the reads succeed"
wait_status_same "$ok_status" "$E2E_WORKDIR/status-again.png" || fail "the status did not return to OK"
echo "plugged in again: OK"

kill -0 "$sample_pid" 2>/dev/null || fail "the sample ended on its own"
grep -v 'XDG_RUNTIME_DIR' "$E2E_WORKDIR/sample.log" | grep -q . && fail "the sample wrote: $(cat "$E2E_WORKDIR/sample.log")"
echo "PASS"
