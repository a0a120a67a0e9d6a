#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Orbin32Samp in a real window while its board's state file is cut to nothing and while another
# program holds the file's lock and is stopped: the window stays alive and answers, its status
# shows "Error 6" and "Error 7", and "OK" again by itself once the file is sound and the lock free.
#   sample_hostile.sh LOCK_HOLDER
source "$ORBIN_SRC/tests/e2e/lib.sh"
holder_program=$1

export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM
sim="$ORBIN_BIN/ozmiusb-sim"
"$sim" reset >/dev/null || fail "the simulator cannot set up its board"

# Started with an empty entry in the library search path, as an unset variable leaves it: the
# program says so once.
LD_LIBRARY_PATH="$ORBIN_LIB:" "$ORBIN_BIN/Orbin32Samp" >"$E2E_WORKDIR/sample.log" 2>&1 &
sample_pid=$!
holder_pid=
trap 'kill "$sample_pid" 2>/dev/null; [ -n "$holder_pid" ] && kill -KILL "$holder_pid" 2>/dev/null' EXIT
window=$(wait_window Sample 30) || fail "the window \"Sample\" did not appear"
read -r client_x client_y client_w client_h < <(window_geometry "$window")

grab_status() { import -window root -crop "153x25+$((client_x + 248))+$((client_y + 136))" +repage "$1"; }
grab_window() { import -window root -crop "${client_w}x${client_h}+${client_x}+${client_y}" +repage "$1"; }
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
wait_status() { # REFERENCE FILE [SECONDS]: waits until the status shows exactly the reference
    for _ in $(seq 1 $((${3:-4} * 10))); do
        grab_status "$2"
        same_image "$1" "$2" && return 0
        sleep 0.1
    done
    return 1
}
wait_status_change() { # REFERENCE FILE: waits until the status differs from the reference
    for _ in $(seq 1 40); do
        grab_status "$2"
        same_image "$1" "$2" || return 0
        sleep 0.1
    done
    return 1
}
# The window answers input: a Tab moves the focus, and the window shows it.
answers_keys() {
    local before="$E2E_WORKDIR/keys-before.png" after="$E2E_WORKDIR/keys-after.png"
    grab_window "$before"
    xdotool key --window "$window" Tab
    for _ in $(seq 1 20); do
        grab_window "$after"
        same_image "$before" "$after" || return 0
        sleep 0.1
    done
    return 1
}

sleep 0.5
ok="$E2E_WORKDIR/status-ok.png"
grab_status "$ok"
# What "Error 6" and "Error 7" look like in this window, from reads that fail with those codes.
for code in 6 7; do
    "$sim" fail-reads 0 $code >/dev/null || fail "the simulator cannot make the reads fail"
    wait_status_change "$ok" "$E2E_WORKDIR/status-error$code.png" || fail "no \"Error $code\" shown"
    sleep 0.3
    grab_status "$E2E_WORKDIR/status-error$code.png"
    "$sim" ok 0 >/dev/null || fail "the simulator cannot let the reads succeed"
    wait_status "$ok" "$E2E_WORKDIR/status-now.png" || fail "no \"OK\" after the reads succeed again"
done
echo "status references taken: OK, Error 6, Error 7"

# 1. The state file cut to nothing: "Error 6", the window alive and answering; its bytes
#    written back into the same file: "OK".
cp "$OZMIUSB_STATE" "$E2E_WORKDIR/state.saved"
truncate -s 0 "$OZMIUSB_STATE"
wait_status "$E2E_WORKDIR/status-error6.png" "$E2E_WORKDIR/status-now.png" ||
    fail "the status does not show \"Error 6\" with the state file cut to nothing"
kill -0 "$sample_pid" 2>/dev/null || fail "the sample ended when its state file was cut"
answers_keys || fail "the window does not answer a key with the state file cut"
cat "$E2E_WORKDIR/state.saved" >"$OZMIUSB_STATE"
wait_status "$ok" "$E2E_WORKDIR/status-now.png" || fail "no \"OK\" once the state file is sound again"
echo "state file cut: Error 6, then OK"

# 2. A program holding the lock, stopped: "Error 7", the window alive and answering; continued,
#    it lets go: "OK".
"$holder_program" "$OZMIUSB_STATE" stop >"$E2E_WORKDIR/holder.out" 2>&1 &
holder_pid=$!
for _ in $(seq 1 50); do grep -q held "$E2E_WORKDIR/holder.out" && break; sleep 0.1; done
grep -q held "$E2E_WORKDIR/holder.out" || fail "the lock holder did not take the lock: $(cat "$E2E_WORKDIR/holder.out")"
wait_status "$E2E_WORKDIR/status-error7.png" "$E2E_WORKDIR/status-now.png" ||
    fail "the status does not show \"Error 7\" while a stopped program holds the lock"
kill -0 "$sample_pid" 2>/dev/null || fail "the sample ended while the lock was held"
answers_keys || fail "the window does not answer a key while the lock is held"
kill -CONT "$holder_pid"
wait_exit "$holder_pid" 10 >/dev/null || fail "the lock holder did not end once continued"
holder_pid=
wait_status "$ok" "$E2E_WORKDIR/status-now.png" || fail "no \"OK\" once the lock is free"
echo "lock held by a stopped program: Error 7, then OK"

kill -0 "$sample_pid" 2>/dev/null || fail "the sample ended on its own"
warnings=$(grep -c 'LD_LIBRARY_PATH has an empty entry' "$E2E_WORKDIR/sample.log")
[ "$warnings" = 1 ] || fail "the empty library path entry was told $warnings times: $(cat "$E2E_WORKDIR/sample.log")"
grep -v -e 'XDG_RUNTIME_DIR' -e 'LD_LIBRARY_PATH has an empty entry' "$E2E_WORKDIR/sample.log" | grep -q . &&
    fail "the sample wrote: $(cat "$E2E_WORKDIR/sample.log")"
echo "PASS"
