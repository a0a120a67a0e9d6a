// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "HighlightKinds.h"

#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class TBoardHighlight;

// A board image's menu bar as one highlight kind uses it: the kind's top-level menu, captioned
// as the kind table says and standing among the other kind menus by rank, all of them before
// "&Help", and in it one entry per link group, captioned with the group's Title. Entries that
// highlights made run their highlight; any other entry (one laid out in a stored form, say)
// only stands there.
class TKindMenus
{
public:
    TKindMenus(QMenuBar *bar, THighlightType kind);

    // Where a title is listed, from one pass over the menu bar: the kind's first menu, and the
    // first entry captioned title in any menu of the kind together with the menu holding it.
    struct Listing
    {
        QMenu *kindMenu = nullptr;
        QMenu *entryMenu = nullptr;
        QAction *entry = nullptr;
    };
    Listing find(const QString &title) const;

    // Lists the highlight: the kind menu is made when there is none yet, and an entry for the
    // highlight's Title is added to it unless it lists that title already or the title is
    // empty. Returns the entry made.
    QAction *addEntry(TBoardHighlight *highlight) const;

    // Marks the title's entry (it is checkable only while marked), or takes the mark away.
    void setChecked(const QString &title, bool value) const;

    // The entry direction steps away from the title's, going round the entries highlights made
    // in the menu that lists the title; none when the title has no such entry.
    QAction *step(const QString &title, int direction) const;

    // The highlight that a menu entry runs, or none for entries no highlight made.
    static TBoardHighlight *entryHighlight(const QAction *entry);

private:
    QMenu *addKindMenu() const;
    QAction *createEntry(QMenu *kindMenu, TBoardHighlight *highlight) const;
    // Whether a top-level menu of this caption stands after the kind's menu.
    bool standsAfter(const QString &caption) const;
    QObject *nameOwner() const;

    QPointer<QMenuBar> FBar;
    THighlightType FKind;
};
