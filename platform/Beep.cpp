// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Beep.h"

#include <QApplication>

#include <utility>

namespace platform {
namespace {

// Plays the alert through whichever function sits in this one slot, built empty on first use, so
// beep() falls through to QApplication until setBeepFunction() stores a callable one.
BeepFunction &replacementSlot()
{
    static BeepFunction slot;
    return slot;
}

} // namespace

void beep()
{
    if (const BeepFunction &replacement = replacementSlot())
        replacement();
    else
        QApplication::beep();
}

BeepFunction setBeepFunction(BeepFunction replacement)
{
    return std::exchange(replacementSlot(), std::move(replacement));
}

} // namespace platform
