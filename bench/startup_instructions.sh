#!/bin/bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Instructions from process start to the first complete paint of the main window, for Settings
# and for the bare Qt main window, counted by callgrind (all threads) on the offscreen platform.
# Each backing-store flush ends a callgrind dump. The first complete paint is the first flush,
# for Settings the first flush that holds the board image's paint: the photograph and every
# ring have then been drawn once. (The board image centres itself during that paint; on the
# offscreen platform the repaint at the centred place follows the supporter's idle build, so it
# is left out, as the idle build must be.) For Settings the dumps up to it are also split by
# where the instructions go (inclusive counts).
# Usage: startup_instructions.sh BIN_DIR
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# Runs PROGRAM under callgrind for a few seconds, one dump after every flush.
record() {
    local name=$1 program=$2
    timeout -s INT 40 valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$work/$name.%p" "$program" >/dev/null 2>"$work/$name.log" || true
}

# Inclusive instructions of the functions matching each pattern, summed over the dump files
# given, for every pattern on a line of its own ("pattern<TAB>count").
inclusive() {
    local patterns=$1
    shift
    for dump in "$@"; do
        callgrind_annotate --inclusive=yes --threshold=100 "$dump" 2>/dev/null
    done | awk -v patterns="$patterns" '
        BEGIN { n = split(patterns, p, "|") }
        /^ *[0-9,]+ .*\(.*\)|^ *[0-9,]+ / {
            count = $1; gsub(",", "", count)
            for (i = 1; i <= n; ++i)
                if (index($0, p[i]) > 0) { sum[i] += count; break }
        }
        END { for (i = 1; i <= n; ++i) printf "%s\t%d\n", p[i], sum[i] }'
}

total() { awk '/^summary:/ { s += $2 } END { print s + 0 }' "$@"; }

# The dump files of one run in order (the last, written at exit, is left out).
dumps() { ls "$work"/"$1".*.[0-9]* 2>/dev/null | sort -t. -k3,3n; }

# First dump index whose functions include PATTERN.
first_with() {
    local pattern=$1
    shift
    local i=0
    for dump in "$@"; do
        i=$((i + 1))
        if grep -q "$pattern" "$dump"; then
            echo "$i"
            return
        fi
    done
    echo 0
}

record bare "$bin/bench_bare_mainwindow"
record settings "$bin/Settings"

mapfile -t bare < <(dumps bare)
mapfile -t settings < <(dumps settings)
bare_total=$(total "${bare[0]}")

complete=$(first_with 'TBoardImage::paintEvent' "${settings[@]}")
used=("${settings[@]:0:complete}")
settings_total=$(total "${used[@]}")

mi() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
echo "bare main window: $(mi "$bare_total") instructions to the first complete paint (flush 1)"
echo "Settings:         $(mi "$settings_total") instructions to the first complete paint (flush $complete)"
echo "ratio: $(awk -v s="$settings_total" -v b="$bare_total" 'BEGIN { printf "%.2f", s / b }')"
echo "Settings, where they go (inclusive):"
inclusive 'setupctrls::decodeJpeg(|ShadeEllipse(QImage|TBoardImage::RenderDeviceArea(|QFontconfigDatabase::fallbacksForFamily(|QFontDatabasePrivate::loadEngine(|QFontDatabasePrivate::ensureFontDatabase(|TMainForm::TMainForm(|QIcon::QIcon(|_dl_start ' "${used[@]}" |
    while IFS=$'\t' read -r name count; do printf '  %-40s %s\n' "$name" "$(mi "$count")"; done
