#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# A user's own test file against the package as `cmake --install` lays it out: the install is
# staged, python3 finds the package through the staged dist-packages folder alone, pytest
# finds the orbin32_sim fixture through the installed entry point, and the package finds the
# stand-in library and ozmiusb-sim beside itself. Then mypy --strict on the user's file.
#   installed_user.sh BUILD_DIR PYTHON3 PYTHON_DIR   (PYTHON_DIR: the package folder under the prefix)
set -euo pipefail
build=$1
python=$2
python_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "cmake --install failed"; exit 1; }
root="$work/stage/usr"
mkdir "$work/user"
cp "$here/test_user_board.py" "$work/user/"
cd "$work/user"
export PYTHONPATH="$root/$python_dir"

# The package, its library and the tool all from the staged install, not from the build tree.
"$python" - "$root" <<'PYTHON'
import os
import sys

import orbin32
import orbin32.sim

root = os.path.realpath(sys.argv[1]) + os.sep
for what, path in (
    ("package", orbin32.__file__),
    ("library", orbin32.library_path()),
    ("tool", orbin32.sim.find_tool()),
):
    if not os.path.realpath(path).startswith(root):
        sys.exit(f"the {what} is not the installed one: {path}")
    print(f"installed {what}: {path}")
PYTHON

"$python" -m pytest -p no:cacheprovider -v test_user_board.py
"$python" -m mypy --strict --cache-dir "$work/mypy-cache" test_user_board.py
