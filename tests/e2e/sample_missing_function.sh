#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Orbin32Samp against a USB device library of the same interface that lacks DIO_WriteAll: the
# loader refuses to start the program, which ends with an error naming the function before
# any window of it appears. Every program is bound at start, so none can get as far as a
# window with a function missing.
source "$ORBIN_SRC/tests/e2e/lib.sh"

variant="$ORBIN_LIB/ozmiusb-variants/without-writeall"
[ -f "$variant/libOZMIUSB.so.1" ] || fail "no library without DIO_WriteAll at $variant"
nm -D --defined-only "$variant/libOZMIUSB.so.1" | grep -qw DIO_WriteAll &&
    fail "the library at $variant still has DIO_WriteAll"
nm -D --defined-only "$variant/libOZMIUSB.so.1" | grep -qw DIO_ReadAll ||
    fail "the library at $variant lacks more than DIO_WriteAll"

# Every program asks the loader to bind its imports at start.
for program in "$ORBIN_BIN"/*; do
    [ -x "$program" ] && [ -f "$program" ] || continue
    readelf -d "$program" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW|\(BIND_NOW\)' ||
        fail "$(basename "$program") binds its imports lazily"
done
echo "every program in $ORBIN_BIN binds its imports at start"

export OZMIUSB_STATE="$E2E_WORKDIR/ozmiusb.state"
unset OZMIUSB_SIM
LD_LIBRARY_PATH="$variant" "$ORBIN_BIN/Orbin32Samp" >"$E2E_WORKDIR/sample.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null' EXIT
# Watch for any window of the process until it ends; a program that started would show the
# selection dialog or its window within this time.
for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 ||
        xdotool search --onlyvisible --name '^(Sample|Device Selection)$' >/dev/null 2>&1; then
        fail "a window appeared although the library lacks DIO_WriteAll"
    fi
    sleep 0.1
done
wait_exit "$pid" 1
status=$?
trap - EXIT
[ "$status" = 124 ] && { kill "$pid" 2>/dev/null; fail "the program is still running with DIO_WriteAll missing"; }
[ "$status" != 0 ] || fail "the program ended with status 0"
grep -q 'DIO_WriteAll' "$E2E_WORKDIR/sample.log" ||
    fail "the error does not name the missing function: $(cat "$E2E_WORKDIR/sample.log")"
echo "refused at start with status $status: $(head -n 1 "$E2E_WORKDIR/sample.log")"
echo "PASS"
