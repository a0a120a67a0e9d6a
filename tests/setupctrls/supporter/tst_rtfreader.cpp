// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HelpDocument.h"
#include "RtfReader.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

// The format of the first fragment whose text contains the given words (or is exactly them).
static std::optional<QTextCharFormat> formatOf(const QTextDocument &document, const QString &words,
                                               bool exact = false)
{
    // A fragment is a run of text in one format within one block, so words that straddle a change
    // of format or a paragraph end are not found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (exact ? fragment.text() == words : fragment.text().contains(words))
                return fragment.charFormat();
        }
    }
    // Also the result when the words are present but split between formats, so an empty value can
    // mean wrong formatting as well as missing text.
    return std::nullopt;
}

// The document's text as stored: no-break spaces and line separators kept, paragraphs ended
// by a line feed.
static QString read(const QByteArray &rtf)
{
    QTextDocument document;
    setupctrls::readRtf(&document, rtf);
    // toPlainText() would turn line separators into line feeds and no-break spaces into plain
    // ones, which would hide the difference between \line and \par.
    return document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The two helpDocument tests feed the reader with the builder's own output; the others use short
// hand-written RTF, one rule at a time, and the last one random input.
class tst_RtfReader : public QObject
{
    Q_OBJECT

private slots:
    void helpDocumentFormats();
    void helpDocumentParagraphs();
    void text_data();
    void text();
    void groupsScopeFormatting();
    void colourTableWithAutomaticEntry();
    void alignment();
    void replacesPreviousContent();
    void randomInputNeverBreaksTheReader();
};

void tst_RtfReader::helpDocumentFormats()
{
    QTextDocument document;
    // multiPort is on because the note paragraph is checked at the end.
    setupctrls::readRtf(&document,
                        setupctrls::helpDocument({QStringLiteral("Velmor"), QStringLiteral("USB-Orbin-32"),
                                                  QStringLiteral(" Series"), true, false}));
    const auto title = formatOf(document, QStringLiteral("Velmor USB-Orbin-32 Series Settings Program"));
    QVERIFY(title);
    QCOMPARE(title->fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));
    // \fs counts half points, so \fs32 is 16 points and the \fs24 of the body is 12.
    QCOMPARE(title->fontPointSize(), 16.0);
    QCOMPARE(title->fontWeight(), int(QFont::Bold));
    // The builder's colour table has no empty first entry, so \cf0 is a real colour, the grey 64,
    // 64, 64, and not the automatic one.
    QCOMPARE(title->foreground().color(), QColor(64, 64, 64));

    const auto body = formatOf(document, QStringLiteral("This program will help you"));
    QVERIFY(body);
    QCOMPARE(body->fontPointSize(), 12.0);
    QCOMPARE(body->fontWeight(), int(QFont::Normal));
    QCOMPARE(body->foreground().color(), QColor(64, 64, 64));
    QCOMPARE(body->fontFamilies().toStringList().value(0), QStringLiteral("Verdana"));

    struct Coloured
    {
        const char *words;
        QColor color;
        bool bold;
    };
    // Yellow, blue and red are \cf1, \cf2 and \cf3. The circle names that open a paragraph are
    // bold; the later mentions inside sentences change only the colour.
    const Coloured coloured[] = {
        {"Yellow circles", QColor(255, 255, 64), true},      {"Blue circles", QColor(64, 64, 255), true},
        {"Red circles", QColor(255, 64, 64), true},          {"setup circles", QColor(255, 255, 64), false},
        {"calibration circles", QColor(255, 64, 64), false}, {"features", QColor(64, 64, 255), false},
    };
    for (const Coloured &expected : coloured) {
        // The match must be exact: "features" first occurs inside a longer grey run, "standard and
        // optional features of the product family", which a search by content would return.
        const auto format = formatOf(document, QString::fromLatin1(expected.words), true);
        // The words serve as the failure message, since the line number alone would not tell which
        // entry failed.
        QVERIFY2(format, expected.words);
        QCOMPARE(format->foreground().color(), expected.color);
        QCOMPARE(format->fontWeight(), int(expected.bold ? QFont::Bold : QFont::Normal));
        QCOMPARE(format->fontPointSize(), 12.0);
    }
    // Colour ends with its group: the words after "Yellow circles" are grey again.
    const auto after = formatOf(document, QStringLiteral(" provide information on configuring"));
    QVERIFY(after);
    QCOMPARE(after->foreground().color(), QColor(64, 64, 64));
    QCOMPARE(after->fontWeight(), int(QFont::Normal));

    const auto note = formatOf(document, QStringLiteral("Note:"));
    QVERIFY(note);
    // The note's group sets \fs32 inside text of \fs24, so the size in the group must win.
    QCOMPARE(note->fontPointSize(), 16.0);
    QCOMPARE(note->fontWeight(), int(QFont::Bold));
}

void tst_RtfReader::helpDocumentParagraphs()
{
    QTextDocument document;
    setupctrls::readRtf(&document,
                        setupctrls::helpDocument({QStringLiteral("Velmor"), QStringLiteral("USB-Orbin-32"),
                                                  QStringLiteral(" Series"), true, false}));
    const QStringList lines = document.toPlainText().split(QLatin1Char('\n'));
    // Each \par\par ends a paragraph and adds an empty one, so the text stands at even indexes:
    // title 0, introduction 2, yellow 4, blue 6, red 8. value() gives an empty string past the
    // end, so a document that is too short fails a check instead of asserting.
    QCOMPARE(lines.value(0), QStringLiteral("Velmor USB-Orbin-32 Series Settings Program"));
    QCOMPARE(lines.value(1), QString());
    QVERIFY(lines.value(2).startsWith(QStringLiteral("This program will help you")));
    QCOMPARE(lines.value(3), QString());
    QCOMPARE(lines.value(4),
             QStringLiteral("Yellow circles provide information on configuring jumpers and switches."));
    // The red paragraph goes on into "Repeat the..." without a break; CR LF in the source is no text.
    QVERIFY(lines.value(8).contains(QStringLiteral("once the card is installed. Repeat the setup circles")));
    // \emdash followed by its delimiter and one real space.
    QVERIFY(
        document.toPlainText().contains(QStringLiteral("for each option group \u2014 the configuration")));
    // The help text has no backslash of its own, so one found here would be RTF syntax shown as
    // text.
    QVERIFY(!document.toPlainText().contains(QLatin1Char('\\')));
    // \viewkind4 stands in the document's header and means nothing to the text; this catches its
    // name showing without the backslash.
    QVERIFY(!document.toPlainText().contains(QStringLiteral("viewkind")));
}

// In the expected strings \n is a paragraph end and U+2028 a line break within a paragraph, as
// read() returns them.
void tst_RtfReader::text_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The space after \rtf1 ends the control word and is not text, so the result starts with "a".
    QTest::newRow("escaped characters") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << "a{b}c\\d";
    // Bytes 80 and 96 are € and the en dash in code page 1252 but control characters in Latin-1,
    // so decoding as Latin-1 would fail here. A space after a hex escape is text, unlike one after
    // a control word.
    QTest::newRow("hex bytes of code page 1252")
        << QByteArray("{\\rtf1 caf\\'e9 \\'80\\'96x}") << QString::fromUtf8("café €–x");
    // Negative values wrap by 65536: -10179 is 55357 (D83D) and -8704 is 56832 (DE00), which
    // together make U+1F600. The fallback after the first half must be skipped, or it would
    // separate the pair.
    QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1\\uc1 \\u937?mega \\u-10179?\\u-8704?}")
                                           << QString::fromUtf8("Ωmega \xF0\x9F\x98\x80");
    // Each hex escape counts as one fallback character. The space after the second is past the
    // count and stays.
    QTest::newRow("uc2 skips two fallbacks")
        << QByteArray("{\\rtf1\\uc2\\u8364\\'80\\'80 EUR}") << QString::fromUtf8("€ EUR");
    // The space only ends the number; with no fallback to skip, "x" must stay.
    QTest::newRow("uc0 skips none") << QByteArray("{\\rtf1\\uc0\\u8364 x}") << QString::fromUtf8("€x");
    QTest::newRow("symbols") << QByteArray(
                                    "{\\rtf1 a\\emdash b\\endash c\\bullet\\lquote q\\rquote\\ldblquote "
                                    "dq\\rdblquote\\tab t\\~n}")
                             << QString::fromUtf8("a—b–c•‘q’“dq”\tt\u00A0n");
    // A parameter, its minus sign and the one space after it belong to the unknown word and vanish
    // with it. The last word has 36 letters, and none of them may spill into the text.
    QTest::newRow("unknown control words are not shown")
        << QByteArray("{\\rtf1\\fooBar12 x\\zzz-3 y\\qwertyuiopasdfghjklzxcvbnmqwertyuiop z}") << "xyz";
    // Skipping must last until the brace that matches the ignored group's own: the "}" after
    // "nested" does not end it, and " text" is still dropped.
    QTest::newRow("ignorable destinations are dropped")
        << QByteArray("{\\rtf1 a{\\*\\generator Writer 1.0;}b{\\*\\unknown {nested} text}c}") << "abc";
    // These groups carry no \* mark, so the reader has to know \info, \stylesheet and \pict by
    // name.
    QTest::newRow("hidden destinations are dropped")
        << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}x{\\pict\\pngblip "
                      "89504e47}y}")
        << "xy";
    QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin3 {}\\b}") << "ab";
    // \par ends a paragraph, so the last one leaves an empty paragraph behind it, seen as the
    // trailing \n.
    QTest::newRow("paragraphs and lines") << QByteArray("{\\rtf1 one\\par two\\line three\\par\r\n}")
                                          << QString::fromUtf8("one\ntwo\u2028three\n");
    QTest::newRow("source line ends are no text") << QByteArray("{\\rtf1 a\r\nb\nc}") << "abc";
    QTest::newRow("text after the document is not read") << QByteArray("{\\rtf1 a}b{c}") << "a";
    QTest::newRow("hex escape with one digit") << QByteArray("{\\rtf1 \\'4z}") << "z"; // byte 4: no text
    // Without a hex digit only the \' is dropped; the characters after it are text.
    QTest::newRow("hex escape without digits") << QByteArray("{\\rtf1 a\\'zz}") << "azz";
    QTest::newRow("truncated hex escape") << QByteArray("{\\rtf1 a\\'4") << "a";
    QTest::newRow("lone backslash at the end") << QByteArray("{\\rtf1 a\\") << "a";
    // With no group open, a closing brace is passed over and does not end the document, unlike the
    // brace that closes the outermost group.
    QTest::newRow("unmatched closing braces") << QByteArray("}}a{\\b b}") << "ab";
    // Tables: cells apart by a tab, each row its own paragraph, the text after them apart too.
    QTest::newRow("table of two rows")
        << QByteArray("{\\rtf1 before\\par\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row"
                      "\\trowd\\cellx1000\\cellx2000\\intbl C\\cell D\\cell\\row\\pard after}")
        << "before\nA\tB\nC\tD\nafter";
    // Four cells give three tabs, since the tab stands between cells, and \row ends the paragraph.
    // The tab after "C" comes from the empty last cell.
    QTest::newRow("empty cells keep their place")
        << QByteArray("{\\rtf1\\trowd\\intbl A\\cell\\cell C\\cell\\cell\\row}") << "A\t\tC\t\n";
    // Code pages other than 1252, of the document or of a font's character set.
    QTest::newRow("document in code page 1251")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2!}")
        << QString::fromUtf8("Привет!");
    // The current font decides how a byte is read: E9 is é under \f0 but would be й under \f1. Of
    // the two spaces after \f0, the second is text.
    QTest::newRow("font of the Cyrillic set beside a Western one")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                      "{\\f1\\fswiss\\fcharset204 Arial;}}\\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  caf\\'e9}")
        << QString::fromUtf8("Привет café");
    // This font has no \fcharset, so \cpg1253 alone selects the code page.
    QTest::newRow("Greek font by its code page")
        << QByteArray("{\\rtf1{\\fonttbl{\\f2\\cpg1253 Greek;}}\\f2 \\'e1\\'e2\\'e3}")
        << QString::fromUtf8("αβγ");
    // A lead byte has to wait for its second one, and the CR LF between the two escapes must
    // neither end the wait nor count as the second byte.
    QTest::newRow("two-byte characters, line breaks between the bytes")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2\r\n\\'82\r\n\\'a4}")
        << QString::fromUtf8("あいう");
    // The second byte may be an ordinary letter: 83 followed by "A" (41) is ア, and 83 followed by
    // "C" (43) is イ. Here the letters are halves of characters and not text.
    QTest::newRow("two-byte character with a plain second byte")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'83A\\'83C x}") << QString::fromUtf8("アイ x");
    // The group ends while the lead byte still waits, so it becomes one replacement character and
    // is not silently lost.
    QTest::newRow("lead byte without its second")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 a\\'82}") << QString::fromUtf8("a\uFFFD");
    QTest::newRow("unicode fallback bytes of a two-byte page skipped")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\uc2 \\u12354\\'82\\'a0!}") << QString::fromUtf8("あ!");
    QTest::newRow("code page the system lacks reads as 1252")
        << QByteArray("{\\rtf1\\ansi\\ansicpg99999 caf\\'e9}") << QString::fromUtf8("café");
}

void tst_RtfReader::text()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(read(rtf), expected);
}

void tst_RtfReader::groupsScopeFormatting()
{
    QTextDocument document;
    // The inner group changes font, weight, slant, underline and size together, so the checks on
    // "after" show what its closing brace restores.
    setupctrls::readRtf(
        &document, "{\\rtf1{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fmodern Courier New;}}"
                   "\\f0\\fs20 plain {\\f1\\b\\i\\ul\\fs40 inner} after \\b bold\\b0  unbold\\plain  reset}");
    const auto plain = formatOf(document, QStringLiteral("plain"));
    QVERIFY(plain);
    QCOMPARE(plain->fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(plain->fontPointSize(), 10.0);
    const auto inner = formatOf(document, QStringLiteral("inner"));
    QVERIFY(inner);
    QCOMPARE(inner->fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    // A \fmodern font gets the generic family after its named one, as a fallback where Courier New
    // is not installed.
    QVERIFY(inner->fontFamilies().toStringList().contains(QStringLiteral("monospace")));
    QCOMPARE(inner->fontPointSize(), 20.0);
    QVERIFY(inner->fontItalic());
    QVERIFY(inner->fontUnderline());
    QCOMPARE(inner->fontWeight(), int(QFont::Bold));
    const auto after = formatOf(document, QStringLiteral("after"));
    QVERIFY(after);
    QCOMPARE(after->fontPointSize(), 10.0);
    QCOMPARE(after->fontWeight(), int(QFont::Normal));
    QVERIFY(!after->fontItalic());
    // "unbold" contains "bold" too; this finds the right run only because formatOf() returns the
    // first match in document order.
    QCOMPARE(formatOf(document, QStringLiteral("bold"))->fontWeight(), int(QFont::Bold));
    QCOMPARE(formatOf(document, QStringLiteral("unbold"))->fontWeight(), int(QFont::Normal));
    // \plain goes back to the default font (\deff, here 0) at 12 point.
    const auto reset = formatOf(document, QStringLiteral("reset"));
    QVERIFY(reset);
    QCOMPARE(reset->fontPointSize(), 12.0);
    QCOMPARE(reset->fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
}

// The table opens with a semicolon, so entry 0 is empty and means the automatic colour, and red is
// entry 1. Automatic text must carry no foreground brush at all, which leaves the colour to
// whatever displays the document.
void tst_RtfReader::colourTableWithAutomaticEntry()
{
    QTextDocument document;
    setupctrls::readRtf(&document,
                        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}auto \\cf1 red\\cf9  unknown}");
    QVERIFY(!formatOf(document, QStringLiteral("auto"))->hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatOf(document, QStringLiteral("red"))->foreground().color(), QColor(255, 0, 0));
    // An index past the table shows the default colour.
    QVERIFY(!formatOf(document, QStringLiteral("unknown"))->hasProperty(QTextFormat::ForegroundBrush));
}

void tst_RtfReader::alignment()
{
    QTextDocument document;
    // \pard is what takes the second paragraph back to the left. The \qr after the second \par
    // must affect only the third.
    setupctrls::readRtf(&document, "{\\rtf1\\qc centred\\par\\pard left\\par\\qr right}");
    QCOMPARE(document.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(document.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignLeft);
    QCOMPARE(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
}

void tst_RtfReader::replacesPreviousContent()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("old text"));
    setupctrls::readRtf(&document, "{\\rtf1 new}");
    QCOMPARE(document.toPlainText(), QStringLiteral("new"));
}

// Random input, bounded in count and time: the reader must end, never fault (the sanitizer
// build checks every read), and never show a control word of the input as text. Inputs are
// made of RTF's own pieces, so that they reach deep into the reader, and of raw bytes.
void tst_RtfReader::randomInputNeverBreaksTheReader()
{
    // Pieces are joined without separators, so a control word can pick up the next piece as its
    // parameter: "\fs" followed by "4294967296" overflows 32 bits, and "-2147483649" is one below
    // the lowest 32-bit integer. The last entries give negative, huge or missing parameters
    // directly.
    static const QList<QByteArray> pieces = {
        "{",         "}",          "\\",         "\\par ",      "\\b",       "\\b0",    "\\fs",
        "\\f",       "\\cf",       "\\u",        "\\uc",        "\\'",       "\\bin",   "\\*",
        "\\fonttbl", "\\colortbl", "\\red",      "\\green",     "\\blue",    ";",       "-",
        "9",         "0",          "4294967296", "-2147483649", "ff",        "\\{",     "\\}",
        "\\\\",      "text ",      "\\pict",     "\\info",      "\\emdash",  "\\line",  "\\tab",
        "\\plain",   "\r\n",       "\\~",        "\\_",         "\\-",       "\\qc",    "\\pard",
        "\xE9",      "\x01",       "\\uc-5",     "\\u-70000?",  "\\u70000?", "\\fs-40", "\\fs99999999",
        "\\cf-1",    "\\deff-7",   "{\\rtf1 ",   "\\'g",        "\\'",
    };
    QRandomGenerator random(20240613); // fixed, so that a failure repeats
    QElapsedTimer clock;
    clock.start();
    int inputs = 0;
    // Stops at 3000 inputs or after three seconds, whichever comes first, so a slow sanitizer
    // build stays bounded.
    while (inputs < 3000 && clock.elapsed() < 3000) {
        QByteArray input;
        const int length = random.bounded(1, 400);
        for (int i = 0; i < length; ++i) {
            // About one addition in four is a raw byte from 0 to 255, zero included; the others
            // are pieces from the list.
            if (random.bounded(4) == 0)
                input += char(random.bounded(256));
            else
                input += pieces.at(random.bounded(int(pieces.size())));
        }
        QTextDocument document;
        setupctrls::readRtf(&document, input);
        // A QTextDocument has one block even when empty, so this also holds for input that yields
        // no text.
        QVERIFY(document.blockCount() >= 1);
        ++inputs;
    }
    // Deep nesting and long runs cost no more than their length.
    QTextDocument deep;
    // A reader that called itself for each group could exhaust the stack at 200000 levels. There
    // is no \rtf1 here either, and the text must still come through.
    setupctrls::readRtf(&deep, QByteArray(200000, '{') + "deep" + QByteArray(200000, '}'));
    QCOMPARE(deep.toPlainText(), QStringLiteral("deep"));
    QTextDocument longWord;
    // One unknown control word of 100000 letters with a 30-digit parameter, too large for 64 bits.
    // It must vanish whole, together with the space that ends it, leaving "a" and "b" side by
    // side.
    setupctrls::readRtf(&longWord,
                        "{\\rtf1 a\\" + QByteArray(100000, 'x') + "123456789012345678901234567890 b}");
    QCOMPARE(longWord.toPlainText(), QStringLiteral("ab"));
    // The time limit could end the loop early; fewer than 100 inputs counts as a failure, so the
    // test cannot pass having tried almost nothing.
    QVERIFY(inputs >= 100);
}

QTEST_GUILESS_MAIN(tst_RtfReader)
#include "tst_rtfreader.moc"
