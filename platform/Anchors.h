// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFlags>

class QWidget;

// Anchoring of a control to the edges of its parent's client area. While its parent is
// resized, a control keeps its distance to every edge it is anchored to: anchored left and
// right it stretches; anchored to neither side it keeps its centre at the same share of the
// parent's width (so a centred button stays centred); the same holds vertically.
// Moving or resizing the control from code takes its new place as the one to keep.
namespace platform {

enum class Anchor
{
    Left = 0x1,
    Top = 0x2,
    Right = 0x4,
    Bottom = 0x8,
};
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

inline constexpr Anchors DefaultAnchors = Anchors(Anchor::Left) | Anchor::Top;
inline constexpr Anchors AllAnchors = Anchors(Anchor::Left) | Anchor::Top | Anchor::Right | Anchor::Bottom;

void setAnchors(QWidget *control, Anchors anchors);
Anchors anchors(const QWidget *control);

// Takes the control's present place and its parent's present size as the ones to keep;
// needed after the control moves to another parent.
void refreshAnchors(QWidget *control);

} // namespace platform
