// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// Whole or decimal numbers of the command line ("10", "2.5"), read with the same number syntax
// as the tool's other numbers for the whole part.

#include <cstdint>
#include <string_view>

namespace dio {

// The number times 10^fractionDigits: "2.5" with 6 digits is 2500000. False unless the whole
// text is a number: a whole part as parseNumber reads it (decimal when a fraction follows), then
// optionally a point and 1 to fractionDigits decimal digits.
bool parseDecimal(std::string_view text, int fractionDigits, uint64_t &scaled);

} // namespace dio
