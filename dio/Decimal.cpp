// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Decimal.h"

#include "Channels.h"

namespace dio {

// Turns text such as "2.5" into an integer scaled by a power of ten, using integer arithmetic
// alone, so no rounding creeps in; scaled is written only on success.
bool parseDecimal(std::string_view text, int fractionDigits, uint64_t &scaled)
{
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    uint32_t wholeValue = 0;
    if (!parseNumber(whole, wholeValue))
        return false;
    if (point != std::string_view::npos) {
        // "0x1.8" is no number anybody writes: a fraction follows decimal digits only.
        if (fraction.empty() || fraction.size() > size_t(fractionDigits) ||
            whole.find_first_not_of("0123456789") != std::string_view::npos ||
            fraction.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
    }
    // With 6 digits "2.5" grows 2, 25, 250 and on to 2500000, zeros filling the missing places. A
    // 32-bit whole part with up to 9 fraction digits fits 64 bits.
    uint64_t value = wholeValue;
    for (int digit = 0; digit < fractionDigits; ++digit)
        value = value * 10 + (size_t(digit) < fraction.size() ? uint64_t(fraction[size_t(digit)] - '0') : 0);
    scaled = value;
    return true;
}

} // namespace dio
