# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

"""Where the stand-in device library and the simulator's tool lie, relative to this package.

This copy serves the package straight from the source tree, beside a build in ``build/`` as
the README makes it. The build writes its own copy into the build tree's package, and the
install another into the installed package, each naming the files beside that copy.
"""

ORIGIN = "the build tree"
STAND_IN_LIBRARY = "../../build/lib/libOZMIUSB.so.1"
SIM_TOOL = "../../build/bin/ozmiusb-sim"
