#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Set-up, build and run for a fresh Debian 12 machine (as root, or through sudo).
#   ./build.sh run        install what is missing, build in Release, start Settings
#   ./build.sh test       install what is missing, build in Release, run the whole test suite
#   ./build.sh sanitize   the same suite in a build with AddressSanitizer and UBSan, warnings as errors
#   ./build.sh sample     install what is missing, build in Release, start Orbin32Samp
#   ./build.sh package    install what is missing, build in Release, make the Debian package and
#                         check it with lintian: any error or warning fails
#   ./build.sh lint       install what is missing, build in Release, then check every C++ file of
#                         the tree against .clang-format and .clang-tidy: any difference or finding fails
#   ./build.sh metadata   install what is missing, then check that every file states its licence
#                         (reuse lint), the AppStream metainfo and the desktop entries: any error or
#                         warning fails
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev libqt6opengl6-dev designer-qt6 libgl-dev libx11-dev libxdamage-dev
    libjpeg62-turbo-dev
    libbenchmark-dev valgrind
    xvfb openbox xdotool wmctrl x11-utils imagemagick
    dbus-daemon dbus-session-bus-common at-spi2-core python3-gi gir1.2-atspi-2.0
    orca python3-pyatspi speech-dispatcher python3-speechd speech-dispatcher-audio-plugins libao4 libglib2.0-bin gsettings-desktop-schemas dconf-gsettings-backend
    fonts-dejavu-core fonts-liberation
    dpkg-dev file lintian man-db
    python3 python3-pytest python3-mypy
    clang-format clang-tidy ccache
    sigrok-cli
    reuse appstream desktop-file-utils
)

install_missing() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Where ccache is installed, compilations go through it, with paths taken relative to this
# folder so that another checkout of the tree on the same machine reuses the same objects.
compiler_launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)} CCACHE_NOHASHDIR=1
    compiler_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "${compiler_launcher[@]}" "$@"
    cmake --build "$dir" -j "$jobs"
}

# Every C++ file of the source tree, build folders left out.
source_files() {
    find . \( -path './build*' -o -path './.git' \) -prune -o -type f \
        \( -name '*.cpp' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \) -print0
}

# The style of every C++ file, then clang-tidy over every source the Release build compiles (its
# compile_commands.json; the project's own headers come with them), $jobs files at a time.
lint() {
    echo "clang-format: every C++ file of the tree"
    source_files | xargs -0 clang-format --dry-run -Werror
    echo "clang-format: no difference"
    local root
    root=$(pwd)
    echo "clang-tidy: every source compiled in build/"
    sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' build/compile_commands.json | grep "^$root/" |
        grep -v "^$root/build" | sort -u | xargs -P "$jobs" -n 1 clang-tidy -p build --quiet
    echo "clang-tidy: no finding"
}

# The licence and copyright of every file the REUSE way, then the metainfo of both programs and
# their desktop entries as software centres and menus read them. desktop-file-validate exits 0 on
# warnings, so anything it prints fails.
metadata() {
    reuse lint
    appstreamcli validate --no-net --strict --pedantic --explain share/metainfo/*.metainfo.xml
    local report
    report=$(desktop-file-validate packaging/*.desktop 2>&1) || true
    if [ -n "$report" ]; then
        echo "$report"
        echo "desktop-file-validate: the desktop entries have faults" >&2
        return 1
    fi
    echo "desktop-file-validate: no fault in $(echo packaging/*.desktop)"
}

run_tests() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

case "${1:-}" in
run)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release
    exec build/bin/Settings
    ;;
sample)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release
    exec build/bin/Orbin32Samp
    ;;
test)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release
    run_tests build
    ;;
package)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release
    rm -f build/orbin32_*.deb build/orbin32-dbgsym_*.ddeb
    (cd build && cpack -G DEB)
    deb=$(ls build/orbin32_*.deb)
    echo "lintian $deb"
    # Lintian's default profile, every tag shown.
    lintian --tag-display-limit 0 --fail-on error,warning "$deb"
    echo "lintian: no error and no warning"
    ;;
lint)
    install_missing
    build build -DCMAKE_BUILD_TYPE=Release
    lint
    ;;
metadata)
    install_missing
    metadata
    ;;
sanitize)
    install_missing
    build build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIN_SANITIZE=ON -DORBIN_WERROR=ON -DORBIN_BUILD_BENCH=OFF
    run_tests build-sanitize
    ;;
*)
    echo "usage: $0 run|test|sanitize|sample|package|lint|metadata" >&2
    exit 2
    ;;
esac
