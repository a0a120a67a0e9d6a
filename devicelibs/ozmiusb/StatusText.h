// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The report of `ozmiusb-sim status`: every slot, and for each device its directions, output
// register, outside levels and the levels a read would answer, as hex words and per port.

#include "SimState.h"

#include <string>

namespace ozmiusb {

std::string statusText(const SimState &state, const std::string &path);

} // namespace ozmiusb
