// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PopupLayout.h"

#include <algorithm>

namespace {

using platform::Anchor;
using platform::Anchors;

constexpr int StatusHeight = 19;
constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int Margin = 6;
// The buttons' top is this far above the client area's bottom.
constexpr int ButtonRowFromBottom = 44;

struct ControlData
{
    PopupControl control;
    const char *name;
    const char *caption;
    Anchors anchors;
};

// The stored part of the controls table: names, captions and anchors in creation order.
const std::array<ControlData, 5> ControlTable = {{
    {PopupControl::PopupStatus, "PopupStatus", "", Anchors(Anchor::Left) | Anchor::Right | Anchor::Bottom},
    {PopupControl::PreviousButton, "PreviousButton", "Previous", Anchors(Anchor::Left) | Anchor::Bottom},
    // Anchored to the bottom only, so it stays horizontally centred when the window is resized.
    {PopupControl::NextButton, "NextButton", "Next", Anchors(Anchor::Bottom)},
    {PopupControl::DoneButton, "DoneButton", "Done", Anchors(Anchor::Right) | Anchor::Bottom},
    {PopupControl::StatusMemo, "StatusMemo", "", platform::AllAnchors},
}};

QRect controlRect(PopupControl control, int cw, int ch, int mh)
{
    const int buttonTop = ch - ButtonRowFromBottom;
    switch (control) {
    case PopupControl::PopupStatus:
        return QRect(0, ch - StatusHeight, cw, StatusHeight);
    case PopupControl::PreviousButton:
        return QRect(Margin, buttonTop, ButtonWidth, ButtonHeight);
    case PopupControl::NextButton:
        return QRect((cw - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight); // truncates toward zero
    case PopupControl::DoneButton:
        return QRect(cw - ButtonWidth - Margin, buttonTop, ButtonWidth, ButtonHeight);
    case PopupControl::StatusMemo:
        return QRect(Margin, buttonTop - Margin - mh, cw - 2 * Margin, mh);
    }
    return QRect();
}

} // namespace

QSize popupFirstClientSize(QSize requested, bool requestIsOuter, QMargins frame)
{
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize outer = requestIsOuter ? requested : requested + frameExtra;
    const QSize firstOuter(std::max(PopupMinOuterWidth, outer.width()),
                           std::max(PopupMinOuterHeight, outer.height()));
    return firstOuter - frameExtra;
}

QPoint popupPlacement(const PopupPlacementInput &input)
{
    if (!input.hasPanel)
        return QPoint(input.parentPos.x(), input.parentPos.y() + input.parentHeight + 38); // below the board
    if (!input.parentIsBoardImage)
        return input.parentPos;
    // Where the panel was laid out, moved as far as the board image has moved since its
    // first paint; main-window client coordinates taken as screen coordinates.
    return input.panelPlace + (input.parentPos - input.parentDesignPos);
}

QPoint keepOnScreen(QPoint outerTopLeft, QSize outerSize, QSize screen)
{
    const auto keep = [](int start, int length, int screenLength) {
        if (start < 0)
            return 0;
        if (start + length > screenLength)
            return screenLength - length;
        return start;
    };
    return QPoint(keep(outerTopLeft.x(), outerSize.width(), screen.width()),
                  keep(outerTopLeft.y(), outerSize.height(), screen.height()));
}

std::array<PopupControlPlace, 5> popupControlPlaces(int clientWidth, int clientHeight, int memoHeight)
{
    std::array<PopupControlPlace, 5> places{};
    for (std::size_t i = 0; i < ControlTable.size(); ++i) {
        const ControlData &data = ControlTable[i];
        places[i] = {data.control, data.name, data.caption,
                     controlRect(data.control, clientWidth, clientHeight, memoHeight), data.anchors};
    }
    return places;
}
