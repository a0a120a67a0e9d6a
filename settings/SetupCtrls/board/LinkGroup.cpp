// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "LinkGroup.h"

#include "BoardHighlight.h"

namespace {

// Finds a highlight's group afresh on each call by filtering its parent's children: snapshot()
// wraps the result of members(), which puts each child to links(). The static casts rest on this
// name test. It compares the exact meta-object class name, so a subclass with its own Q_OBJECT
// does not match.
bool hasClassName(const QObject *object, const char *className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}

} // namespace

bool TLinkGroup::links(const QObject *other) const
{
    if (!hasClassName(other, "TBoardHighlight"))
        return false;
    const auto *highlight = static_cast<const TBoardHighlight *>(other);
    return highlight->Title() == FMember.Title() && highlight->HighlightType() == FMember.HighlightType();
}

QList<TBoardHighlight *> TLinkGroup::members() const
{
    QList<TBoardHighlight *> linked;
    const QWidget *parent = FMember.parentWidget();
    if (!hasClassName(parent, "TBoardImage"))
        return linked;
    const QObjectList children = parent->children();
    for (QObject *child : children) {
        if (links(child))
            linked.append(static_cast<TBoardHighlight *>(child));
    }
    return linked;
}

QList<QPointer<TBoardHighlight>> TLinkGroup::snapshot() const
{
    const QList<TBoardHighlight *> group = members();
    // Each QPointer turns null when its highlight is destroyed, which forEachLinked checks before
    // every visit.
    return {group.cbegin(), group.cend()};
}
