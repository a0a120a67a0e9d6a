// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <QtGlobal>

// What a guide's form file may ask of the program. A form is a file from anywhere: what it
// asks for is measured before any of it becomes widgets, so that a hostile form is refused
// with its reason instead of exhausting the stack, the memory or the patience of the user.
namespace guide {

// A form larger than this is no guide; the program's own window is some 20 KiB.
inline constexpr qint64 MaxGuideBytes = qint64(16) * 1024 * 1024;
// How deep the form's elements may nest. The form reader and the widgets it builds take stack
// and time for every level; a widget inside a layout costs three levels, so this allows widgets
// nested some 80 deep. The program's own window nests 10 deep.
inline constexpr int MaxFormNesting = 256;
// A ring's images are as large as the ring, and each ring holds three: no ring may be wider or
// higher than this, and all rings of a guide together may cover no more than its square.
inline constexpr int MaxRingSide = 2048;
inline constexpr qint64 MaxRingArea = qint64(MaxRingSide) * MaxRingSide;

struct GuideOutline
{
    // Why the form is refused before it is read as widgets; empty when it may be read.
    QString problem;
    // The picture files the form names, as written in it, each once, in the form's order.
    QStringList pictures;
};

// Reads FORM as XML, without building anything: how deep it nests, the size it gives its window
// and the pictures it names. Text that is not XML is refused with the XML reader's reason.
GuideOutline outlineGuide(const QByteArray &form);

// Why a window of this size cannot be shown, or empty. A window with no width or no height is
// never mapped by the window system: the program would run with nothing on the screen.
QString windowSizeProblem(QSize size);

struct Ring
{
    QString name;
    QSize size;
};

// Why these rings take more than a guide may ask for, or empty.
QString ringsProblem(const QList<Ring> &rings);

} // namespace guide
