// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The link group on its own: who belongs to it, and the walk over it that the highlights use
// to light, pin, raise and darken together.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "LinkGroup.h"

#include <QtTest>

namespace {

// A board image with highlights in this child order: PullA, Other, PullCal (the same title
// but another kind), PullB, a plain widget, PullC.
struct Board
{
    Board()
    {
        pullA = add("PullA", htSettings, QStringLiteral("Pull"));
        add("Other", htSettings, QStringLiteral("Other"));
        add("PullCal", htCalibration, QStringLiteral("Pull"));
        pullB = add("PullB", htSettings, QStringLiteral("Pull"));
        new QWidget(&board);
        pullC = add("PullC", htSettings, QStringLiteral("Pull"));
    }

    TBoardHighlight *add(const char *name, THighlightType kind, const QString &title)
    {
        auto *highlight = new TBoardHighlight(&board);
        highlight->setObjectName(QString::fromLatin1(name));
        highlight->SetHighlightType(kind);
        highlight->SetTitle(title);
        return highlight;
    }

    TBoardImage board;
    TBoardHighlight *pullA = nullptr;
    TBoardHighlight *pullB = nullptr;
    TBoardHighlight *pullC = nullptr;
};

QStringList names(const QList<TBoardHighlight *> &highlights)
{
    QStringList result;
    for (const TBoardHighlight *h : highlights)
        result.append(h->objectName());
    return result;
}

} // namespace

class tst_LinkGroup : public QObject
{
    Q_OBJECT

private slots:
    void membersShareTitleAndKind();
    void noGroupWithoutABoardImage();
    void walkStopsWhereAVisitSaysSo_data();
    void walkStopsWhereAVisitSaysSo();
    void walkGoesThroughTheGroupAsItStood();
};

void tst_LinkGroup::membersShareTitleAndKind()
{
    Board b;
    const QStringList pulls = {"PullA", "PullB", "PullC"};
    QCOMPARE(names(TLinkGroup(*b.pullB).members()), pulls);
    QCOMPARE(names(b.pullC->LinkedHighlights()), pulls);
    auto *calibration = b.board.findChild<TBoardHighlight *>(QStringLiteral("PullCal"));
    QCOMPARE(names(TLinkGroup(*calibration).members()), QStringList({"PullCal"}));
    // A renamed member leaves the group at once.
    b.pullB->SetTitle(QStringLiteral("Pull2"));
    QCOMPARE(names(TLinkGroup(*b.pullA).members()), QStringList({"PullA", "PullC"}));
    QVERIFY(!TLinkGroup(*b.pullA).links(b.pullB));
    QVERIFY(TLinkGroup(*b.pullA).links(b.pullC));
}

void tst_LinkGroup::noGroupWithoutABoardImage()
{
    QWidget parent;
    auto *first = new TBoardHighlight(&parent);
    auto *second = new TBoardHighlight(&parent);
    first->SetTitle(QStringLiteral("Pull"));
    second->SetTitle(QStringLiteral("Pull"));
    QVERIFY(TLinkGroup(*first).links(second));
    QVERIFY(TLinkGroup(*first).members().isEmpty());
    int visits = 0;
    TLinkGroup(*first).forEachLinked([&visits](TBoardHighlight &) { ++visits; });
    QCOMPARE(visits, 0);
}

void tst_LinkGroup::walkStopsWhereAVisitSaysSo_data()
{
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QStringList>("visited");

    QTest::newRow("never") << QString() << QStringList({"PullA", "PullB", "PullC"});
    QTest::newRow("at the first") << "PullA" << QStringList({"PullA"});
    QTest::newRow("in the middle") << "PullB" << QStringList({"PullA", "PullB"});
    QTest::newRow("at the last") << "PullC" << QStringList({"PullA", "PullB", "PullC"});
}

void tst_LinkGroup::walkStopsWhereAVisitSaysSo()
{
    QFETCH(QString, stopAt);
    QFETCH(QStringList, visited);
    Board b;
    QStringList seen;
    const TBoardHighlight *stopped = TLinkGroup(*b.pullC).forEachLinked([&](TBoardHighlight &h) {
        seen.append(h.objectName());
        return h.objectName() != stopAt;
    });
    QCOMPARE(seen, visited);
    QCOMPARE(stopped ? stopped->objectName() : QString(), stopAt);
}

void tst_LinkGroup::walkGoesThroughTheGroupAsItStood()
{
    Board b;
    QStringList seen;
    TLinkGroup(*b.pullA).forEachLinked([&](TBoardHighlight &h) {
        seen.append(h.objectName());
        // Raised to the end of the child list, as an activated window's group is ...
        h.raise();
        if (&h == b.pullA) {
            // ... a member freed by an earlier visit is passed over, and one that joins the
            // group during the walk waits for the next walk.
            delete b.pullB;
            b.add("Late", htSettings, QStringLiteral("Pull"));
        }
    });
    QCOMPARE(seen, QStringList({"PullA", "PullC"}));
    QCOMPARE(names(TLinkGroup(*b.pullA).members()), QStringList({"PullA", "Late", "PullC"}));
}

QTEST_MAIN(tst_LinkGroup)
#include "tst_linkgroup.moc"
