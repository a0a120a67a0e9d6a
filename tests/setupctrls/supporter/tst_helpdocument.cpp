// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HelpDocument.h"
#include "RtfReader.h"
#include "SupportTexts.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using setupctrls::HelpDocumentSettings;

// The document's fixed parts, written out here from the published text rather than taken
// from the code, so that any byte the builder gets wrong shows.
static const QByteArray Head =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
    "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
    "\\red255\\green64\\blue64;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";
// Starts with the space that follows the series word and ends the bold group that Head leaves open
// with "{\b ", so the two constants balance only when used together. \fs24 comes after the closing
// brace and so sets the size for all the text that follows. Where the literals are split makes no
// difference, but each \r\n is part of the compared bytes.
static const QByteArray AfterTitle =
    " Settings Program}\\par\\par\\fs24\r\n"
    "This program will help you configure the option jumpers and settings associated with this product. You "
    "should "
    "have the product in-hand when first using this program.\\par\\par\r\n"
    "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
    "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
    "features "
    "of the product family.\\par\\par\r\n"
    "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
    "controlling the "
    "hardware device. Run this settings program again once the card is installed. Repeat the {\\cf1 setup "
    "circles} "
    "(using the same settings) to configure this program, then perform the {\\cf3 calibration "
    "circles}.\\par\\par\r\n"
    "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, {\\cf2 "
    "features}, "
    "and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. You can have all "
    "or as many "
    "of these popups onscreen at the same time as you desire.\\par\\par\r\n";
// Two spaces follow \emdash: the first ends the control word, the second is text. With one, the
// dash would touch "the".
static const QByteArray NoteParagraph = "{\\fs32\\b Note:} Make sure to set the jumpers for each option "
                                        "group \\emdash  the configuration options for each "
                                        "port are handled identically; this program only shows the setup "
                                        "once, but you need to perform this setup for "
                                        "each group of options on your device.\\par\\par\r\n";

// Puts the name in as raw bytes, without escaping, so it suits only names free of backslashes,
// braces and non-ASCII characters, as the names in document_data() are.
static QByteArray listingParagraph(const QByteArray &cardName)
{
    return "To see a list of " + cardName + " cards installed, click \"Display " + cardName +
           " Cards Installed\" under the File menu.\\par\\par\r\n";
}

// Runs the builder's output through the reader, so that a name which escapes badly shows up as
// missing, extra or broken text.
static QString plainText(const QByteArray &rtf)
{
    QTextDocument document;
    setupctrls::readRtf(&document, rtf);
    return document.toPlainText();
}

// Checks the builder from three sides: document() compares whole documents byte for byte,
// escaped() tests the escaper alone, and specialNamesShowLiterally() sends built documents through
// the reader. Qt Test calls the _data slot of the same name first and then runs the test once per
// row.
class tst_HelpDocument : public QObject
{
    Q_OBJECT

private slots:
    void document_data();
    void document();
    void escaped_data();
    void escaped();
    void specialNamesShowLiterally_data();
    void specialNamesShowLiterally();
};

// The first row is the base; the next three each flip one flag of it, so a failing row points at
// one setting. The last row changes the card name and combines two flags.
void tst_HelpDocument::document_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<bool>("bSeries");
    QTest::addColumn<bool>("multiPort");
    QTest::addColumn<bool>("listsCards");
    QTest::addColumn<QByteArray>("expected");

    // The closing "}" ends the {\rtf1 group opened in Head, so every expected document needs it
    // after its last paragraph.
    QTest::newRow("stored settings") << "USB-Orbin-32" << true << true << false
                                     << Head + "Velmor USB-Orbin-32 Series" + AfterTitle + NoteParagraph +
                                            "}";
    QTest::newRow("MultiPort False: no note")
        << "USB-Orbin-32" << true << false << false << Head + "Velmor USB-Orbin-32 Series" + AfterTitle + "}";
    // With both optional paragraphs present, the note comes before the listing.
    QTest::newRow("cards listed") << "USB-Orbin-32" << true << true << true
                                  << Head + "Velmor USB-Orbin-32 Series" + AfterTitle + NoteParagraph +
                                         listingParagraph("USB-Orbin-32") + "}";
    // The word " Series" goes together with its leading space, so the title reads "USB-Orbin-32
    // Settings Program" with a single gap.
    QTest::newRow("bSeries False") << "USB-Orbin-32" << false << true << false
                                   << Head + "Velmor USB-Orbin-32" + AfterTitle + NoteParagraph + "}";
    QTest::newRow("card name B, listed, no note")
        << "USB-Orbin32" << true << false << true
        << Head + "Velmor USB-Orbin32 Series" + AfterTitle + listingParagraph("USB-Orbin32") + "}";
}

void tst_HelpDocument::document()
{
    QFETCH(QString, cardName);
    QFETCH(bool, bSeries);
    QFETCH(bool, multiPort);
    QFETCH(bool, listsCards);
    QFETCH(QByteArray, expected);
    // The members are filled by position. The last two are both bool, so swapping them would still
    // compile; the rows that flip only one of them would then fail.
    const HelpDocumentSettings settings{QStringLiteral("Velmor"), cardName, setupctrls::seriesWord(bSeries),
                                        multiPort, listsCards};
    QCOMPARE(setupctrls::helpDocument(settings), expected);
}

void tst_HelpDocument::escaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << "Velmor USB-Orbin-32" << QByteArray("Velmor USB-Orbin-32");
    // Each of the three special characters gains a backslash, so six characters become nine.
    QTest::newRow("braces and backslash") << "A{B}\\C" << QByteArray("A\\{B\\}\\\\C");
    // With its backslash doubled, \par stays text and cannot start a paragraph.
    QTest::newRow("control word lookalike") << "\\par\\b" << QByteArray("\\\\par\\\\b");
    QTest::newRow("latin-1") << QString::fromUtf8("Zoë") << QByteArray("Zo\\u235?");
    QTest::newRow("beyond code page") << QString::fromUtf8("€ Ω") << QByteArray("\\u8364? \\u937?");
    // Units above $7FFF are written as negative numbers, as 16-bit RTF readers expect.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9F\x98\x80")
                                    << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("control characters") << "a\tb\r\nc" << QByteArray("a\\u9?b\\u13?\\u10?c");
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_HelpDocument::escaped()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(setupctrls::rtfEscaped(text), expected);
}

// A maker or card name with RTF's special characters shows as typed, and the rest of the
// document is not disturbed by it.
void tst_HelpDocument::specialNamesShowLiterally_data()
{
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QString>("cardName");
    // Unescaped, the card name's \par would break the title in two and its brace would close the
    // bold group early.
    QTest::newRow("braces and backslash") << "A{B}\\C"
                                          << "X\\par}Y";
    // Unescaped, the maker's brace would open a third level inside the document and title groups,
    // and the card name's three braces would close all three. The document would then end within
    // its title.
    QTest::newRow("unbalanced brace") << "Velmor{"
                                      << "USB}}}";
    // Mixes characters that code page 1252 has (ä, ö, the en dash, €) with one it lacks (Ω).
    QTest::newRow("non-ASCII") << QString::fromUtf8("Växjö Ωmega") << QString::fromUtf8("Karte–32 €");
}

void tst_HelpDocument::specialNamesShowLiterally()
{
    QFETCH(QString, companyName);
    QFETCH(QString, cardName);
    // Both flags are on, so that the note and the listing are there to be looked for.
    const HelpDocumentSettings settings{companyName, cardName, QStringLiteral(" Series"), true, true};
    const QString text = plainText(setupctrls::helpDocument(settings));
    // Matching from the very start, up to the line feed, also shows that nothing precedes the
    // title and that it is one paragraph.
    QVERIFY2(text.startsWith(companyName + QLatin1Char(' ') + cardName +
                             QStringLiteral(" Series Settings Program\n")),
             qPrintable(text.left(80)));
    // The listing is the document's last paragraph and holds the name twice, so finding it whole
    // shows that the name in the title did not end the document early.
    QVERIFY(text.contains(QStringLiteral("To see a list of ") + cardName +
                          QStringLiteral(" cards installed, click \"Display ") + cardName +
                          QStringLiteral(" Cards Installed\" under the File menu.")));
    // The paragraphs after the title are all there.
    QVERIFY(text.contains(QStringLiteral("Note: Make sure to set the jumpers")));
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_HelpDocument)
#include "tst_helpdocument.moc"
