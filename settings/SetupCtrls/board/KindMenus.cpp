// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "KindMenus.h"

#include "BoardHighlight.h"
#include "Identifiers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The dynamic property of a menu entry that names the highlight whose MenuItemClick it runs.
constexpr char EntryHighlightProperty[] = "orbinEntryHighlight";

// Stem of an entry's name when the title has no identifier form at all (no ASCII letter or
// "_"): a name made only of digits is not a valid component name.
const QString EmptyIdentifierStem = QStringLiteral("Item");

} // namespace

TKindMenus::TKindMenus(QMenuBar *bar, THighlightType kind) : FBar(bar), FKind(kind) {}

TBoardHighlight *TKindMenus::entryHighlight(const QAction *entry)
{
    if (!entry)
        return nullptr;
    return entry->property(EntryHighlightProperty).value<QPointer<TBoardHighlight>>();
}

TKindMenus::Listing TKindMenus::find(const QString &title) const
{
    Listing listing;
    if (!FBar)
        return listing;
    const QString caption = QString::fromLatin1(highlightKindInfo(FKind).menuCaption);
    const QList<QAction *> items = FBar->actions();
    for (const QAction *item : items) {
        if (item->text() != caption || !item->menu())
            continue;
        if (!listing.kindMenu)
            listing.kindMenu = item->menu();
        const QList<QAction *> entries = item->menu()->actions();
        for (QAction *entry : entries) {
            if (entry->text() == title) {
                listing.entryMenu = item->menu();
                listing.entry = entry;
                return listing;
            }
        }
    }
    return listing;
}

QObject *TKindMenus::nameOwner() const
{
    return FBar->parent() ? FBar->parent() : FBar.data();
}

bool TKindMenus::standsAfter(const QString &caption) const
{
    if (caption == QLatin1String(HelpMenuCaption))
        return true;
    const int rank = highlightKindInfo(FKind).menuRank;
    for (const THighlightKindInfo &other : highlightKinds()) {
        if (other.menuRank > rank && caption == QLatin1String(other.menuCaption))
            return true;
    }
    return false;
}

QMenu *TKindMenus::addKindMenu() const
{
    const THighlightKindInfo &info = highlightKindInfo(FKind);
    QObject *owner = nameOwner();
    const auto taken = [owner](const QString &name) { return owner->findChild<QObject *>(name) != nullptr; };
    auto *kindMenu = new QMenu(QString::fromLatin1(info.menuCaption), FBar);
    kindMenu->setObjectName(LowestFreeName(QString::fromLatin1(info.menuStem), taken));
    // A missing kind menu goes before the first top-level menu that stands after it.
    QAction *before = nullptr;
    const QList<QAction *> items = FBar->actions();
    for (QAction *item : items) {
        if (standsAfter(item->text())) {
            before = item;
            break;
        }
    }
    if (before)
        FBar->insertMenu(before, kindMenu);
    else
        FBar->addMenu(kindMenu);
    return kindMenu;
}

QAction *TKindMenus::createEntry(QMenu *kindMenu, TBoardHighlight *highlight) const
{
    QObject *owner = nameOwner();
    const auto taken = [owner](const QString &name) { return owner->findChild<QObject *>(name) != nullptr; };
    auto *entry = new QAction(highlight->Title(), kindMenu);
    const QString &ident = highlight->TitleIdent();
    entry->setObjectName(LowestFreeName(ident.isEmpty() ? EmptyIdentifierStem : ident, taken));
    // The entry is checkable only while it bears its mark (setChecked): some styles draw an
    // empty box beside every checkable entry, and an entry shows nothing but the mark.
    entry->setProperty(EntryHighlightProperty, QVariant::fromValue(QPointer<TBoardHighlight>(highlight)));
    // A checkable (marked) entry toggles itself when triggered, so the mark is put back before
    // the click action reads it.
    QObject::connect(entry, &QAction::triggered, highlight, [highlight, entry](bool checked) {
        if (entry->isCheckable())
            entry->setChecked(!checked);
        highlight->MenuItemClick(entry);
    });
    kindMenu->addAction(entry);
    return entry;
}

QAction *TKindMenus::addEntry(TBoardHighlight *highlight) const
{
    if (!FBar)
        return nullptr;
    const Listing listing = find(highlight->Title());
    // A linked highlight listed the group already.
    if (listing.kindMenu && listing.entryMenu == listing.kindMenu)
        return nullptr;
    QMenu *kindMenu = listing.kindMenu ? listing.kindMenu : addKindMenu();
    if (highlight->Title().isEmpty())
        return nullptr;
    return createEntry(kindMenu, highlight);
}

void TKindMenus::setChecked(const QString &title, bool value) const
{
    QAction *entry = find(title).entry;
    if (!entry)
        return;
    if (value) {
        entry->setCheckable(true);
        entry->setChecked(true);
    } else {
        entry->setChecked(false);
        entry->setCheckable(false);
    }
}

QAction *TKindMenus::step(const QString &title, int direction) const
{
    const Listing listing = find(title);
    if (!listing.entry)
        return nullptr;
    QList<QAction *> steps;
    qsizetype current = -1;
    const QList<QAction *> entries = listing.entryMenu->actions();
    for (QAction *entry : entries) {
        if (!entryHighlight(entry))
            continue;
        if (current < 0 && entry->text() == title)
            current = steps.size();
        steps.append(entry);
    }
    if (current < 0)
        return nullptr;
    const qsizetype count = steps.size();
    return steps.at((current + direction % count + count) % count);
}
