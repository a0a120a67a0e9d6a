// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The kind menus on their own: where a missing kind menu goes by its kind's rank, a link
// group listed once, and the walk through a kind menu's entries.

#include "BoardHighlight.h"
#include "KindMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// The texts keep their mnemonic ampersands, so expected lists say "&File" and not "File".
QStringList captions(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        result.append(action->text());
    return result;
}

// A window's menu bar with top-level menus of these captions.
struct Bar
{
    explicit Bar(const QStringList &menus)
    {
        // The window owns the bar, as it owns the highlights made below, so all of them go when
        // the Bar goes and nothing here is deleted by hand.
        bar = new QMenuBar(&window);
        for (const QString &caption : menus)
            bar->addMenu(caption);
    }

    // Sets kind and title only and lists nothing; a highlight gets into a menu when a test passes
    // it to addEntry.
    TBoardHighlight *highlight(THighlightType kind, const QString &title)
    {
        auto *h = new TBoardHighlight(&window);
        h->SetHighlightType(kind);
        h->SetTitle(title);
        return h;
    }

    QWidget window;
    QMenuBar *bar = nullptr;
};

} // namespace

// Each test builds a Bar, adds highlights through TKindMenus::addEntry and reads the result back
// from the menu captions. The menus themselves carry the state: an entry leads back to its
// highlight, and another TKindMenus on the same bar finds it.
class tst_KindMenus : public QObject
{
    Q_OBJECT

private slots:
    void missingKindMenuStandsByRank_data();
    void missingKindMenuStandsByRank();
    void aGroupIsListedOnceInTheFirstKindMenu();
    void stepGoesRoundTheEntriesHighlightsMade_data();
    void stepGoesRoundTheEntriesHighlightsMade();
};

// Each row gives the bar before, the kind whose menu is missing and the bar after one entry is
// added. The order the rows pin down is Settings, Calibration, Options, then Help.
void tst_KindMenus::missingKindMenuStandsByRank_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<THighlightType>("kind");
    QTest::addColumn<QStringList>("after");

    const QStringList fileHelp = {"&File", "&Help"};
    QTest::newRow("settings alone") << fileHelp << htSettings << QStringList({"&File", "&Settings", "&Help"});
    QTest::newRow("options alone") << fileHelp << htOptions << QStringList({"&File", "&Options", "&Help"});
    QTest::newRow("settings before calibration")
        << QStringList({"&File", "&Calibration", "&Help"}) << htSettings
        << QStringList({"&File", "&Settings", "&Calibration", "&Help"});
    QTest::newRow("calibration between")
        << QStringList({"&File", "&Settings", "&Options", "&Help"}) << htCalibration
        << QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"});
    QTest::newRow("options after both")
        << QStringList({"&File", "&Settings", "&Calibration", "&Help"}) << htOptions
        << QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"});
    // Help and Options both rank after Calibration. The new menu goes before whichever stands
    // first in the bar, here Help, even though these two are out of order themselves.
    QTest::newRow("before the first that stands after") << QStringList({"&Help", "&Options"}) << htCalibration
                                                        << QStringList({"&Calibration", "&Help", "&Options"});
    // Nothing in the bar ranks after Options, so its menu is appended.
    QTest::newRow("last without a help menu") << QStringList({"&File", "&Settings"}) << htOptions
                                              << QStringList({"&File", "&Settings", "&Options"});
    QTest::newRow("other menus do not count") << QStringList({"&Options", "&View"}) << htCalibration
                                              << QStringList({"&Calibration", "&Options", "&View"});
}

void tst_KindMenus::missingKindMenuStandsByRank()
{
    QFETCH(QStringList, before);
    QFETCH(THighlightType, kind);
    QFETCH(QStringList, after);
    Bar b(before);
    TBoardHighlight *h = b.highlight(kind, QStringLiteral("Pull Up/Down"));
    QAction *entry = TKindMenus(b.bar, kind).addEntry(h);
    QCOMPARE(captions(b.bar->actions()), after);
    QVERIFY(entry);
    QCOMPARE(TKindMenus::entryHighlight(entry), h);
    // A fresh TKindMenus finds the entry, so the listing does not depend on the object that added
    // it.
    QCOMPARE(TKindMenus(b.bar, kind).find(QStringLiteral("Pull Up/Down")).entry, entry);
}

void tst_KindMenus::aGroupIsListedOnceInTheFirstKindMenu()
{
    Bar b({"&File", "&Help"});
    const TKindMenus menus(b.bar, htSettings);
    TBoardHighlight *first = b.highlight(htSettings, QStringLiteral("Pull"));
    QVERIFY(menus.addEntry(first));
    // A null result means that no entry was made: another highlight of the same kind already put
    // "Pull" in this menu.
    QVERIFY(!menus.addEntry(b.highlight(htSettings, QStringLiteral("Pull"))));
    // An empty title makes the kind menu but no entry.
    Bar empty({"&Help"});
    QVERIFY(!TKindMenus(empty.bar, htOptions).addEntry(empty.highlight(htOptions, QString())));
    QCOMPARE(captions(empty.bar->actions()), QStringList({"&Options", "&Help"}));

    // A second menu of the kind's caption (one laid out in a stored form) that lists the
    // title does not keep the title out of the first one.
    QMenu *second = b.bar->addMenu(QStringLiteral("&Settings"));
    second->addAction(QStringLiteral("Jumper"));
    // The two menus of a listing can differ: entryMenu is where the title was found, kindMenu is
    // the first menu of the kind, where addEntry puts new entries.
    const TKindMenus::Listing stored = menus.find(QStringLiteral("Jumper"));
    QCOMPARE(stored.entryMenu, second);
    QVERIFY(stored.kindMenu != second);
    // find has just reported "Jumper", yet it is added, because only a listing in the first kind
    // menu counts as a duplicate.
    QAction *entry = menus.addEntry(b.highlight(htSettings, QStringLiteral("Jumper")));
    QVERIFY(entry);
    QCOMPARE(entry->parent(), stored.kindMenu);
    QCOMPARE(captions(stored.kindMenu->actions()), QStringList({"Pull", "Jumper"}));
    QCOMPARE(captions(second->actions()), QStringList({"Jumper"}));
}

// Rows give a starting title, a direction of +1 or -1 and the title reached. An empty expected
// title stands for no target at all.
void tst_KindMenus::stepGoesRoundTheEntriesHighlightsMade_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("to");

    QTest::newRow("next") << "A" << +1 << "B";
    QTest::newRow("previous") << "C" << -1 << "B";
    // The menu reads A, Stored, B, C. One step back from B passes over Stored, which no highlight
    // made, and ends at A.
    QTest::newRow("over a stored entry") << "B" << -1 << "A";
    QTest::newRow("round after the last") << "C" << +1 << "A";
    QTest::newRow("round before the first") << "A" << -1 << "C";
    // A stored entry is no starting point either: although B follows it in the menu, the step
    // gives nothing.
    QTest::newRow("from a stored entry") << "Stored" << +1 << QString();
    QTest::newRow("from an unlisted title") << "Nowhere" << +1 << QString();
}

void tst_KindMenus::stepGoesRoundTheEntriesHighlightsMade()
{
    QFETCH(QString, from);
    QFETCH(int, direction);
    QFETCH(QString, to);
    // The kind menu lists A, an entry of a stored form, B and C.
    Bar b({"&Help"});
    const TKindMenus menus(b.bar, htCalibration);
    QAction *a = menus.addEntry(b.highlight(htCalibration, QStringLiteral("A")));
    QVERIFY(a);
    // The action's parent is the kind menu it was added to. A plain addAction there makes an entry
    // with no highlight behind it, as a stored form would.
    qobject_cast<QMenu *>(a->parent())->addAction(QStringLiteral("Stored"));
    QVERIFY(menus.addEntry(b.highlight(htCalibration, QStringLiteral("B"))));
    QVERIFY(menus.addEntry(b.highlight(htCalibration, QStringLiteral("C"))));
    // The step rows rely on exactly this order, so it is checked before the walk.
    QCOMPARE(captions(menus.find(QStringLiteral("A")).kindMenu->actions()),
             QStringList({"A", "Stored", "B", "C"}));

    const QAction *target = menus.step(from, direction);
    // A null target is turned into an empty string, so rows without a target compare like the
    // others.
    QCOMPARE(target ? target->text() : QString(), to);
}

// The menus and the window are widgets and need a QApplication, so the guiless main would not do
// here.
QTEST_MAIN(tst_KindMenus)
#include "tst_kindmenus.moc"
