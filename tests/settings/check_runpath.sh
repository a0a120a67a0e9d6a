#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# check_runpath.sh PROGRAM: the program's library run path names the build's lib folder and
# has no empty or relative entry, which the loader would take for the current directory.
set -u
program=$1
runpath=$(readelf -d "$program" | sed -nE 's/.*\((RUNPATH|RPATH)\).*\[(.*)\]/\1 \2/p')
[ -n "$runpath" ] || { echo "FAIL: $program has no run path"; exit 1; }
kind=${runpath%% *}
path=${runpath#* }
[ "$kind" = RUNPATH ] || { echo "FAIL: $program has an RPATH, which LD_LIBRARY_PATH cannot override"; exit 1; }
IFS=: read -r -a entries <<<"$path:"
found_lib=0
for entry in "${entries[@]}"; do
    case "$entry" in
    '') echo "FAIL: empty entry in the run path \"$path\" (the current directory)"; exit 1 ;;
    /* | '$ORIGIN'*) ;;
    *) echo "FAIL: relative entry \"$entry\" in the run path \"$path\""; exit 1 ;;
    esac
    [ "$entry" = '$ORIGIN/../lib' ] && found_lib=1
done
[ "$found_lib" = 1 ] || { echo "FAIL: the run path \"$path\" does not name \$ORIGIN/../lib"; exit 1; }
echo "run path of $(basename "$program"): $path"
