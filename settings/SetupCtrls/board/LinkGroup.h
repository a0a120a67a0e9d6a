// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointer>

#include <type_traits>

class QObject;
class TBoardHighlight;

// The highlights of one board image that share a highlight's Title and kind: they light, open,
// pin and go dark together. A highlight whose parent is no board image has no group.
class TLinkGroup
{
public:
    explicit TLinkGroup(const TBoardHighlight &member) : FMember(member) {}

    // Whether other is a highlight of the same Title and kind as the member (the member itself
    // included).
    bool links(const QObject *other) const;

    // The group, the member included, in its parent's child-list order.
    QList<TBoardHighlight *> members() const;

    // Visits the group as it stood when the walk began, in child-list order and the member
    // included; a highlight freed by an earlier visit is passed over. A visit that returns a
    // bool ends the walk with false, and the walk then returns the highlight it ended at;
    // otherwise (also for visits returning nothing) it returns nullptr.
    template <typename Visit> TBoardHighlight *forEachLinked(Visit &&visit) const
    {
        const QList<QPointer<TBoardHighlight>> group = snapshot();
        for (const QPointer<TBoardHighlight> &member : group) {
            if (!member)
                continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit &, TBoardHighlight &>, bool>) {
                if (!visit(*member))
                    return member.data();
            } else {
                visit(*member);
            }
        }
        return nullptr;
    }

private:
    QList<QPointer<TBoardHighlight>> snapshot() const;

    const TBoardHighlight &FMember;
};
