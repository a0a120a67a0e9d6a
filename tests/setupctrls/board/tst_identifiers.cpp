// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Identifiers.h"

#include <QSet>
#include <QtTest>

// Titles reduced to captions and identifiers, and the names made from them.
class tst_Identifiers : public QObject
{
    Q_OBJECT

private slots:
    void titleForms_data();
    void titleForms();
    void lowestFreeName_data();
    void lowestFreeName();
};

// Each row holds a title, the caption it becomes and the identifier made from it. Taken together,
// the rows fix the rule: ASCII letters, digits and underscores stay in their order, other
// characters go, and digits ahead of the first letter or underscore go too.
void tst_Identifiers::titleForms_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("pull") << "&Pull Up/Down"
                          << "Pull Up/Down"
                          << "PullUpDown";
    QTest::newRow("led") << "LED Light"
                         << "LED Light"
                         << "LEDLight";
    QTest::newRow("future") << "&Future Options"
                            << "Future Options"
                            << "FutureOptions";
    QTest::newRow("dc input") << "DC Input"
                              << "DC Input"
                              << "DCInput";
    QTest::newRow("dc-input") << "DC-Input"
                              << "DC-Input"
                              << "DCInput";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // A digit cannot start an identifier, so a title of digits alone leaves nothing, while its
    // caption stays whole.
    QTest::newRow("digits only") << "123"
                                 << "123"
                                 << "";
    // Both ampersands go; a doubled one is not kept as a literal "&". The trailing space of the
    // caption is kept as well, so nothing is trimmed.
    QTest::newRow("symbols only") << "&&-/ "
                                  << "-/ "
                                  << "";
    // The caption loses only the "&". For the identifier, "42" falls away because no letter came
    // before it, then the space, "-" and "!" go, which leaves "ndStreet".
    QTest::newRow("leading digits and symbols") << "42 &nd-Street!"
                                                << "42 nd-Street!"
                                                << "ndStreet";
    // The 9 goes, but the underscore may start an identifier, so dropping stops there and gives
    // "_ab".
    QTest::newRow("underscore after digits kept") << "9_a b"
                                                  << "9_a b"
                                                  << "_ab";
    QTest::newRow("valid identifier") << "Options1"
                                      << "Options1"
                                      << "Options1";
    QTest::newRow("valid with underscores") << "__init_9"
                                            << "__init_9"
                                            << "__init_9";
    QTest::newRow("ampersand inside") << "a&b"
                                      << "ab"
                                      << "ab";
    QTest::newRow("ampersand at the end") << "Done&"
                                          << "Done"
                                          << "Done";
    // Letters outside ASCII are dropped and not replaced by a base letter: U+00DC and U+00E4
    // vanish, and so does the space.
    const QString umlauts = QStringLiteral("\u00DCber N\u00E4he");
    QTest::newRow("non-ASCII letters dropped") << umlauts << umlauts << "berNhe";
}

void tst_Identifiers::titleForms()
{
    QFETCH(QString, title);
    QFETCH(QString, plain);
    QFETCH(QString, identifier);
    QCOMPARE(StripAmpersands(title), plain);
    // The raw title goes in, so MakeIdentifier has to cope with ampersands itself and does not
    // rely on StripAmpersands having run.
    QCOMPARE(MakeIdentifier(title), identifier);
    // The identifier form is always valid or empty.
    QVERIFY(identifier.isEmpty() || IsValidIdentifier(MakeIdentifier(title)));
}

void tst_Identifiers::lowestFreeName_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing taken") << "Settings" << QStringList() << "Settings1";
    // The lowest gap wins over the number after the highest: 1 and 3 are taken, so the answer is
    // 2.
    QTest::newRow("gap") << "DCInput" << QStringList{"DCInput1", "DCInput3"} << "DCInput2";
    QTest::newRow("run") << "Item" << QStringList{"Item1", "Item2", "Item3"} << "Item4";
    // Numbering starts at 1, so neither the bare stem nor "Options0" takes a number away, and
    // "Settings1" belongs to another stem.
    QTest::newRow("other stems do not count")
        << "Options" << QStringList{"Options", "Options0", "Settings1"} << "Options1";
}

void tst_Identifiers::lowestFreeName()
{
    QFETCH(QString, stem);
    QFETCH(QStringList, taken);
    QFETCH(QString, expected);
    const QSet<QString> names(taken.begin(), taken.end());
    // LowestFreeName learns what is taken only by asking this predicate about a whole name, stem
    // and number together.
    QCOMPARE(LowestFreeName(stem, [&](const QString &name) { return names.contains(name); }), expected);
}

QTEST_GUILESS_MAIN(tst_Identifiers)
#include "tst_identifiers.moc"
