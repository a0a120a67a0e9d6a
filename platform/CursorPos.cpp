// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "CursorPos.h"

#include <QCursor>

#include <utility>

namespace platform {
namespace {

// Answers pointer queries from QCursor unless this slot, shared by the reader and the setter,
// holds a callable function; the setter swaps the old one out, so a caller can put it back later.
CursorPosFunction &replacementSlot()
{
    static CursorPosFunction slot;
    return slot;
}

} // namespace

QPoint cursorPos()
{
    if (const CursorPosFunction &replacement = replacementSlot())
        return replacement();
    return QCursor::pos();
}

CursorPosFunction setCursorPosFunction(CursorPosFunction replacement)
{
    return std::exchange(replacementSlot(), std::move(replacement));
}

} // namespace platform
