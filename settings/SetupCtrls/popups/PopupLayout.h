// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Anchors.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// Geometry of a highlight's popup window: pure rules, no widgets.

// The smallest outer size a popup window opens with.
inline constexpr int PopupMinOuterWidth = 194;
inline constexpr int PopupMinOuterHeight = 122;
// Outer size of a window without a radio panel: 58 memo rows + 64 + 19.
inline constexpr QSize PopupOuterSizeWithoutPanel(194, 141);
// Memo height of a window without a radio panel.
inline constexpr int PopupDefaultMemoHeight = 58;
// Client rows below the panel and the memo: one free row, a gap, the buttons, the status bar.
inline constexpr int PopupRowsBelowMemo = 51;

// The first client size of a popup window. With a radio panel the client area is asked for
// (the panel's width, its height + memo height + 51); without one the outer size 194 x 141.
// The outer size is then made at least 194 x 122, and the client area is what the frame
// leaves of it. The same size is the window's minimum.
QSize popupFirstClientSize(QSize requested, bool requestIsOuter, QMargins frame);

// Where the window's outer top-left goes, before it is kept on the screen.
// panelPlace: where the radio panel was laid out (PL, PT); boardPos and boardDesignPos: the
// board image's position now and at its first paint; parentPos and parentHeight: the
// highlight's parent when it is not a board image.
struct PopupPlacementInput
{
    bool hasPanel = false;
    bool parentIsBoardImage = false;
    QPoint panelPlace;
    QPoint parentPos;
    QPoint parentDesignPos;
    int parentHeight = 0;
};
QPoint popupPlacement(const PopupPlacementInput &input);

// Moves a window that sticks out of the screen back in, once: a negative coordinate becomes
// 0, otherwise one that sticks out right or at the bottom is moved so its edge meets the
// screen's. A window larger than the screen may so end at a negative coordinate.
QPoint keepOnScreen(QPoint outerTopLeft, QSize outerSize, QSize screen);

// The controls the popup window creates in code, in creation order.
enum class PopupControl
{
    PopupStatus,
    PreviousButton,
    NextButton,
    DoneButton,
    StatusMemo
};

struct PopupControlPlace
{
    PopupControl control;
    const char *name;
    const char *caption;
    QRect rect;
    platform::Anchors anchors;
};

// Their places for the client width and height the window has when they are created, and
// the memo height: status bar at the bottom, the three buttons above it, the memo above them.
std::array<PopupControlPlace, 5> popupControlPlaces(int clientWidth, int clientHeight, int memoHeight);
