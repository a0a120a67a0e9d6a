// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PlatformRecorder.h"

#include "Beep.h"
#include "CursorPos.h"

#include <QCursor>

// Routes the platform layer's message boxes, beeps and pointer position into this object until the
// destructor hands back empty functions. The callbacks capture this, so the object must stay alive
// while they are installed.
PlatformRecorder::PlatformRecorder()
{
    platform::setMessageBoxFunction([this](const QString &text, const QString &caption, unsigned flags) {
        boxes.append({text, caption, flags});
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        // Only the low four bits choose the answer, so other bits in flags do not matter: MB_YESNO
        // gives IDYES.
        switch (flags & 0x0F) {
        case platform::MB_ABORTRETRYIGNORE:
            return platform::IDABORT;
        case platform::MB_YESNOCANCEL:
        case platform::MB_YESNO:
            return platform::IDYES;
        case platform::MB_RETRYCANCEL:
            return platform::IDRETRY;
        default:
            return platform::IDOK;
        }
    });
    platform::setBeepFunction([this] { ++beeps; });
    platform::setCursorPosFunction([this] { return m_cursor ? *m_cursor : QCursor::pos(); });
}

PlatformRecorder::~PlatformRecorder()
{
    platform::setMessageBoxFunction({});
    platform::setBeepFunction({});
    platform::setCursorPosFunction({});
}
