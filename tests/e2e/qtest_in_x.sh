#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Runs a Qt test program (argument 1, then its own arguments) on the X platform, in the real X
# session that run-in-x.sh started for it, for behaviour that depends on the display server.
source "$(dirname "$0")/lib.sh"

program=$1
shift
[ -x "$program" ] || fail "no test program at $program"
QT_QPA_PLATFORM=xcb "$program" "$@" || fail "$(basename "$program") failed on the X platform"
