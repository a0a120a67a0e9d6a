// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "MessageBox.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// Puts recorders in place of the message box, the beep and (optionally) the pointer
// position for as long as it lives. Boxes are answered from a queue of scripted answers,
// or with the box's first button when the queue is empty.
class PlatformRecorder
{
public:
    struct Box
    {
        QString text;
        QString caption;
        unsigned flags;
    };

    PlatformRecorder();
    ~PlatformRecorder();
    PlatformRecorder(const PlatformRecorder &) = delete;
    PlatformRecorder &operator=(const PlatformRecorder &) = delete;

    void queueAnswer(int answer) { m_answers.append(answer); }
    // While set, the pointer position reads this point instead of the real pointer.
    void setCursor(std::optional<QPoint> position) { m_cursor = position; }

    QList<Box> boxes;
    int beeps = 0;

private:
    QList<int> m_answers;
    std::optional<QPoint> m_cursor;
};
