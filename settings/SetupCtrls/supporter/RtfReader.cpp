// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "RtfReader.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <iconv.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>
#include <vector>

namespace setupctrls {
namespace {

enum class Destination
{
    Text,       // shown
    FontTable,  // \fonttbl: font numbers and names
    ColorTable, // \colortbl: red, green and blue of each entry
    Skip,       // anything else that is not text: read and dropped
};

// What a group carries; a closing brace brings back the state of the enclosing group.
struct GroupState
{
    Destination destination = Destination::Text;
    int font = -1;       // font table number; -1: the document's default font
    int halfPoints = 24; // \fs: 12 point
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = -1;      // colour table index; -1: the widget's text colour
    int unicodeSkip = 1; // \uc: fallback characters after each \u
};

struct FontEntry
{
    QString name;
    QStringList fallbacks;
    int codePage = 0; // of its \fcharset or \cpg; 0: the document's
};

// Deeper groups than this share the state of the deepest one kept, so nesting costs no memory.
constexpr int MaxDepth = 512;
// A control word is at most this long; longer runs of letters are read but not matched.
constexpr int MaxWordLength = 32;
constexpr double MaxPointSize = 1638.0;

// Code page 1252 from $80 to $9F; the rest of the page is Latin-1. Unassigned bytes give U+FFFD.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char16_t fromCp1252(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return Cp1252High[byte - 0x80];
    return byte;
}

// The code page of a font's character set (\fcharset); 0 for a set without one of its own.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252; // ANSI
    case 77:
        return 10000; // Macintosh Roman
    case 128:
        return 932; // Japanese
    case 129:
        return 949; // Korean
    case 130:
        return 1361; // Korean (Johab)
    case 134:
        return 936; // Simplified Chinese
    case 136:
        return 950; // Traditional Chinese
    case 161:
        return 1253; // Greek
    case 162:
        return 1254; // Turkish
    case 163:
        return 1258; // Vietnamese
    case 177:
        return 1255; // Hebrew
    case 178:
        return 1256; // Arabic
    case 186:
        return 1257; // Baltic
    case 204:
        return 1251; // Cyrillic
    case 222:
        return 874; // Thai
    case 238:
        return 1250; // Central European
    case 254:
    case 255:
        return 437; // PC and OEM
    default:
        return 0; // default, symbol and the rest: the document's
    }
}

// The name the system's converter knows a code page by.
QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 10000:
        return QByteArrayLiteral("MACINTOSH");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    case 20127:
        return QByteArrayLiteral("ASCII");
    case 28591:
        return QByteArrayLiteral("ISO-8859-1");
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

// The faces our machines have for each of RTF's font families.
QStringList fallbacksFor(const QByteArray &family)
{
    if (family == "froman")
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), QStringLiteral("serif")};
    if (family == "fmodern")
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                QStringLiteral("monospace")};
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
}

// Destinations whose text is never shown.
bool isHiddenDestination(const QByteArray &word)
{
    static const QList<QByteArray> hidden = {
        "stylesheet",
        "info",
        "pict",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "object",
        "objdata",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "filetbl",
        "generator",
        "xmlnstbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "pgdsctbl",
        "fldinst",
        "template",
        "author",
        "title",
        "subject",
        "operator",
        "keywords",
        "comment",
        "doccomm",
        "bkmkstart",
        "bkmkend",
        "nonshppict",
        "shppict",
        "userprops",
        "mmathPr",
        "wgrffmtfilter",
    };
    return hidden.contains(word);
}

// Text with every character the document can hold: unpaired surrogates, control characters
// and the characters the document keeps for its own structure become U+FFFD or are dropped.
QString sanitized(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
        } else if (ch.unicode() < 0x20 && ch != QLatin1Char('\t')) {
            continue;
        } else if (ch.isSurrogate() || ch.unicode() == 0xFDD0 || ch.unicode() == 0xFDD1 ||
                   ch == QChar::ObjectReplacementCharacter || ch == QChar::ParagraphSeparator ||
                   ch == QChar::Null) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += ch;
        }
    }
    return out;
}

// The value by which iconv_open reports a conversion it cannot make.
iconv_t noConverter()
{
    return iconv_t(-1); // NOLINT(performance-no-int-to-ptr): the value iconv's interface defines
}

class Reader
{
public:
    Reader(QTextDocument *document, const QByteArray &rtf) : m_in(rtf), m_cursor(document) {}
    ~Reader()
    {
        for (const iconv_t converter : std::as_const(m_converters))
            if (converter != noConverter())
                iconv_close(converter);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    void run()
    {
        // One edit of the document: its layout is brought up to date once, at the end, not at
        // every run of text, which would cost the length of the paragraph each time.
        m_cursor.beginEditBlock();
        while (m_pos < m_in.size() && !m_ended) {
            const char ch = m_in.at(m_pos++);
            switch (ch) {
            case '{':
                decodeBytes();
                openGroup();
                break;
            case '}':
                decodeBytes();
                closeGroup();
                break;
            case '\\':
                if (m_pos >= m_in.size() || m_in.at(m_pos) != '\'')
                    decodeBytes(); // a \'hh goes on a run of bytes
                readControl();
                break;
            case '\r':
            case '\n':
                break; // line ends in the source are not text, and do not end a run of bytes
            default:
                // Plain characters within a run of bytes belong to it: the second byte of a
                // character of two may be a plain one.
                if (static_cast<unsigned char>(ch) >= 0x80 || !m_bytes.isEmpty())
                    byte(static_cast<unsigned char>(ch));
                else
                    text(char16_t(ch));
                break;
            }
        }
        decodeBytes();
        flush();
        applyAlignment();
        m_cursor.endEditBlock();
    }

private:
    // ---- groups ----

    void openGroup()
    {
        m_pendingSkip = 0;
        if (int(m_stack.size()) >= MaxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
    }

    void closeGroup()
    {
        m_pendingSkip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty())
            return; // an unmatched closing brace
        if (m_state.destination == Destination::FontTable)
            commitFont();
        if (m_state.destination == Destination::ColorTable && m_colorStarted)
            commitColor();
        m_state = m_stack.back();
        m_stack.pop_back();
        m_formatDirty = true;
        if (m_stack.empty())
            m_ended = true; // the document's own group is closed; what follows is not read
    }

    // ---- control words and symbols ----

    void readControl()
    {
        if (m_pos >= m_in.size())
            return;
        const char first = m_in.at(m_pos);
        if (!isLetter(first)) {
            ++m_pos;
            controlSymbol(first);
            return;
        }
        QByteArray word;
        while (m_pos < m_in.size() && isLetter(m_in.at(m_pos))) {
            if (word.size() < MaxWordLength + 1)
                word += m_in.at(m_pos);
            ++m_pos;
        }
        bool hasParameter = false;
        int parameter = 0;
        readParameter(&hasParameter, &parameter);
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos; // the delimiting space belongs to the control word
        if (consumeSkip())
            return;
        if (word.size() <= MaxWordLength)
            controlWord(word, hasParameter, parameter);
    }

    void readParameter(bool *hasParameter, int *parameter)
    {
        qsizetype pos = m_pos;
        bool negative = false;
        if (pos < m_in.size() && m_in.at(pos) == '-') {
            negative = true;
            ++pos;
        }
        if (pos >= m_in.size() || !isDigit(m_in.at(pos)))
            return;
        long long value = 0;
        while (pos < m_in.size() && isDigit(m_in.at(pos))) {
            value = std::min<long long>(value * 10 + (m_in.at(pos) - '0'), INT_MAX);
            ++pos;
        }
        m_pos = pos;
        *hasParameter = true;
        *parameter = int(negative ? -value : value);
    }

    void controlSymbol(char symbol)
    {
        if (symbol == '\'') {
            readHexByte();
            return;
        }
        if (consumeSkip())
            return;
        switch (symbol) {
        case '\\':
        case '{':
        case '}':
            text(char16_t(symbol));
            break;
        case '~':
            text(0x00A0);
            break;
        case '_':
            text(0x2011);
            break;
        case '*':
            // An ignorable destination: none is understood here, so the group is dropped.
            m_state.destination = Destination::Skip;
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        case '\t':
            text(u'\t');
            break;
        default:
            break; // \- (optional hyphen), \| , \: and unknown symbols show nothing
        }
    }

    void readHexByte()
    {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < m_in.size()) {
            const int digit = hexValue(m_in.at(m_pos));
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++m_pos;
        }
        if (digits == 0)
            return; // a lone \' shows nothing
        byte(static_cast<unsigned char>(value));
    }

    // ---- bytes of a code page ----

    int codePage() const
    {
        const int fontNumber = m_state.font < 0 ? m_defaultFont : m_state.font;
        const auto font = m_fonts.constFind(fontNumber);
        if (font != m_fonts.constEnd() && font->codePage > 0)
            return font->codePage;
        return m_codePage;
    }

    // A byte of text in the code page of the current font. Code page 1252 is read here; other
    // pages go through the system's converter, a run of bytes at a time, since a character may
    // take more than one byte.
    void byte(unsigned char value)
    {
        if (consumeSkip())
            return;
        const int page = codePage();
        if (!m_bytes.isEmpty() && page != m_bytesCodePage)
            decodeBytes();
        if (m_bytes.isEmpty() && (page == 1252 || value < 0x80)) {
            put(fromCp1252(value));
            return;
        }
        m_bytes += char(value);
        m_bytesCodePage = page;
    }

    iconv_t converter(int page)
    {
        auto found = m_converters.constFind(page);
        if (found == m_converters.constEnd())
            found = m_converters.insert(page, iconv_open("UTF-16LE", converterName(page).constData()));
        return *found;
    }

    void decodeBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QByteArray bytes = std::exchange(m_bytes, QByteArray());
        const iconv_t cd = converter(m_bytesCodePage);
        if (cd == noConverter()) {
            // A code page the system does not know: its bytes read as code page 1252.
            for (const char value : bytes)
                put(fromCp1252(static_cast<unsigned char>(value)));
            return;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray out(bytes.size() * 8 + 8, Qt::Uninitialized);
        char *in = const_cast<char *>(bytes.constData());
        size_t inLeft = size_t(bytes.size());
        char *at = out.data();
        size_t outLeft = size_t(out.size());
        const auto deliver = [this, &out, &at]() {
            for (const char *unit = out.constData(); unit + 1 < at; unit += 2)
                put(char16_t(static_cast<unsigned char>(unit[0]) | static_cast<unsigned char>(unit[1]) << 8));
            at = out.data();
        };
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &at, &outLeft) != size_t(-1))
                break;
            // A byte that starts no character, or a character cut off at the end: one
            // replacement character, and the reading goes on after it.
            deliver();
            outLeft = size_t(out.size());
            put(char16_t(QChar::ReplacementCharacter));
            ++in;
            --inLeft;
        }
        deliver();
    }

    void controlWord(const QByteArray &word, bool hasParameter, int parameter)
    {
        const int param = hasParameter ? parameter : 0;
        const bool on = !hasParameter || parameter != 0;

        // Destinations.
        if (word == "fonttbl") {
            if (m_state.destination != Destination::Skip)
                m_state.destination = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            if (m_state.destination != Destination::Skip) {
                m_state.destination = Destination::ColorTable;
                m_colors.clear();
                m_colorStarted = false;
                m_red = m_green = m_blue = 0;
            }
            return;
        }
        if (isHiddenDestination(word)) {
            m_state.destination = Destination::Skip;
            return;
        }
        if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            const qsizetype length = std::max(0, param);
            m_pos = std::min<qsizetype>(m_in.size(), m_pos + length);
            return;
        }

        // Tables.
        if (m_state.destination == Destination::FontTable) {
            fontTableWord(word, param);
            return;
        }
        if (m_state.destination == Destination::ColorTable) {
            colorTableWord(word, param);
            return;
        }

        // Formatting, paragraphs and special characters; every other control word is skipped.
        const auto action = wordActions().constFind(word);
        if (action != wordActions().constEnd()) {
            (*action)(*this, hasParameter, param, on);
            return;
        }
        const auto symbol = specialCharacters().constFind(word);
        if (symbol != specialCharacters().constEnd())
            text(*symbol);
    }

    // What a control word of the text does, given whether it has a parameter, the parameter
    // (0 when it has none) and whether it turns a property on (no parameter, or one other than 0).
    using WordAction = void (*)(Reader &reader, bool hasParameter, int param, bool on);

    static const QHash<QByteArray, WordAction> &wordActions()
    {
        static const QHash<QByteArray, WordAction> actions = [] {
            QHash<QByteArray, WordAction> table;
            const auto add = [&table](std::initializer_list<const char *> words, WordAction action) {
                for (const char *word : words)
                    table.insert(QByteArray(word), action);
            };
            // Character formatting.
            add({"f"},
                [](Reader &r, bool has, int param, bool) { r.setFormat(r.m_state.font, has ? param : -1); });
            add({"fs"}, [](Reader &r, bool has, int param, bool) {
                r.setFormat(r.m_state.halfPoints, has && param > 0 ? param : 24);
            });
            add({"b"}, [](Reader &r, bool, int, bool on) { r.setFormat(r.m_state.bold, on); });
            add({"i"}, [](Reader &r, bool, int, bool on) { r.setFormat(r.m_state.italic, on); });
            add({"ul"}, [](Reader &r, bool, int, bool on) { r.setFormat(r.m_state.underline, on); });
            add({"ulnone"}, [](Reader &r, bool, int, bool) { r.setFormat(r.m_state.underline, false); });
            add({"strike"}, [](Reader &r, bool, int, bool on) { r.setFormat(r.m_state.strikeOut, on); });
            add({"cf"},
                [](Reader &r, bool has, int param, bool) { r.setFormat(r.m_state.color, has ? param : -1); });
            add({"plain"}, [](Reader &r, bool, int, bool) { r.plain(); });
            add({"deff"}, [](Reader &r, bool, int param, bool) {
                r.m_defaultFont = param;
                r.m_formatDirty = true;
            });
            add({"ansicpg"}, [](Reader &r, bool, int param, bool) {
                if (param > 0)
                    r.m_codePage = param;
            });
            add({"uc"}, [](Reader &r, bool, int param, bool) { r.m_state.unicodeSkip = std::max(0, param); });
            add({"u"}, [](Reader &r, bool, int param, bool) { r.unicodeCharacter(param); });
            // Paragraphs. Tables read as text: the cells of a row on one line, apart by tabs, and a
            // row is a paragraph.
            add({"par", "sect", "page", "row", "nestrow"}, [](Reader &r, bool, int, bool) { r.paragraph(); });
            add({"cell", "nestcell"}, [](Reader &r, bool, int, bool) { r.cell(); });
            add({"pard", "ql"}, [](Reader &r, bool, int, bool) { r.m_alignment = Qt::AlignLeft; });
            add({"qc"}, [](Reader &r, bool, int, bool) { r.m_alignment = Qt::AlignHCenter; });
            add({"qr"}, [](Reader &r, bool, int, bool) { r.m_alignment = Qt::AlignRight; });
            add({"qj"}, [](Reader &r, bool, int, bool) { r.m_alignment = Qt::AlignJustify; });
            return table;
        }();
        return actions;
    }

    // Control words that stand for one character.
    static const QHash<QByteArray, char16_t> &specialCharacters()
    {
        static const QHash<QByteArray, char16_t> characters = {
            {"line", 0x2028},    {"tab", u'\t'},      {"emdash", 0x2014},    {"endash", 0x2013},
            {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"bullet", 0x2022},
            {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        };
        return characters;
    }

    void plain()
    {
        const Destination destination = m_state.destination;
        const int unicodeSkip = m_state.unicodeSkip;
        m_state = GroupState{};
        m_state.destination = destination;
        m_state.unicodeSkip = unicodeSkip;
        m_formatDirty = true;
    }

    void cell()
    {
        if (m_state.destination != Destination::Text)
            return;
        if (m_cellPending) { // the cell before was empty
            m_cellPending = false;
            put(u'\t');
        }
        m_cellPending = true;
    }

    void unicodeCharacter(int value)
    {
        // The parameter is a signed 16-bit number; values beyond 16 bits name no character.
        const int unit = value < 0 ? value + 0x10000 : value;
        text(unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : char16_t(QChar::ReplacementCharacter));
        m_pendingSkip = m_state.unicodeSkip;
    }

    // A character or control read while fallback characters of a \u are due is dropped.
    bool consumeSkip()
    {
        if (m_pendingSkip <= 0)
            return false;
        --m_pendingSkip;
        return true;
    }

    // ---- tables ----

    void fontTableWord(const QByteArray &word, int param)
    {
        if (word == "f") {
            commitFont();
            m_fontNumber = param;
            m_fontFamily.clear();
            m_fontCodePage = 0;
        } else if (word == "fcharset") {
            m_fontCodePage = codePageOfCharset(param);
        } else if (word == "cpg") {
            m_fontCodePage = std::max(0, param);
        } else if (word.size() > 1 && word.startsWith('f') && word != "fcharset" && word != "fprq") {
            m_fontFamily = word; // fnil, froman, fswiss, fmodern, fscript, fdecor, ftech, fbidi
        }
    }

    void colorTableWord(const QByteArray &word, int param)
    {
        const int component = std::clamp(param, 0, 255);
        if (word == "red")
            m_red = component;
        else if (word == "green")
            m_green = component;
        else if (word == "blue")
            m_blue = component;
        else
            return;
        m_colorStarted = true;
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (!name.isEmpty() && m_fontNumber >= 0)
            m_fonts.insert(m_fontNumber, FontEntry{name, fallbacksFor(m_fontFamily), m_fontCodePage});
        m_fontName.clear();
        m_formatDirty = true;
    }

    void commitColor()
    {
        // An entry without components is the automatic colour: the widget's text colour.
        m_colors.append(m_colorStarted ? QColor(m_red, m_green, m_blue) : QColor());
        m_colorStarted = false;
        m_red = m_green = m_blue = 0;
        m_formatDirty = true;
    }

    // ---- text ----

    void text(char16_t unit)
    {
        if (consumeSkip())
            return;
        put(unit);
    }

    void put(char16_t unit)
    {
        switch (m_state.destination) {
        case Destination::Text:
            if (m_formatDirty)
                updateFormat();
            if (m_cellPending) {
                m_cellPending = false;
                m_text += QLatin1Char('\t');
            }
            m_text += QChar(unit);
            break;
        case Destination::FontTable:
            if (unit == u';')
                commitFont();
            else if (m_fontName.size() < 256)
                m_fontName += QChar(unit);
            break;
        case Destination::ColorTable:
            if (unit == u';')
                commitColor();
            break;
        case Destination::Skip:
            break;
        }
    }

    void paragraph()
    {
        if (m_state.destination != Destination::Text)
            return;
        m_cellPending = false;
        flush();
        applyAlignment();
        m_cursor.insertBlock();
    }

    void applyAlignment()
    {
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(m_alignment);
        m_cursor.setBlockFormat(format);
    }

    template <typename T, typename V> void setFormat(T &field, V value)
    {
        field = T(value);
        m_formatDirty = true;
    }

    void updateFormat()
    {
        m_formatDirty = false;
        const QTextCharFormat format = currentFormat();
        if (format == m_runFormat)
            return;
        flush();
        m_runFormat = format;
    }

    QTextCharFormat currentFormat() const
    {
        QTextCharFormat format;
        const int fontNumber = m_state.font < 0 ? m_defaultFont : m_state.font;
        const auto font = m_fonts.constFind(fontNumber);
        if (font != m_fonts.constEnd())
            format.setFontFamilies(QStringList{font->name} + font->fallbacks);
        format.setFontPointSize(std::clamp(m_state.halfPoints / 2.0, 1.0, MaxPointSize));
        format.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(m_state.italic);
        format.setFontUnderline(m_state.underline);
        format.setFontStrikeOut(m_state.strikeOut);
        if (m_state.color >= 0 && m_state.color < m_colors.size() && m_colors.at(m_state.color).isValid())
            format.setForeground(m_colors.at(m_state.color));
        return format;
    }

    void flush()
    {
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(sanitized(m_text), m_runFormat);
        m_text.clear();
    }

    static bool isLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
    static bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
    static int hexValue(char ch)
    {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'f')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F')
            return ch - 'A' + 10;
        return -1;
    }

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;

    GroupState m_state;
    std::vector<GroupState> m_stack;
    int m_overflow = 0;
    bool m_ended = false;
    int m_pendingSkip = 0;

    QHash<int, FontEntry> m_fonts;
    int m_defaultFont = 0;
    int m_fontNumber = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontFamily;
    QString m_fontName;

    QList<QColor> m_colors;
    bool m_colorStarted = false;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;

    int m_codePage = 1252; // \ansicpg
    QByteArray m_bytes;    // bytes of text not yet decoded, all of one code page
    int m_bytesCodePage = 1252;
    QHash<int, iconv_t> m_converters;
    bool m_cellPending = false; // a cell ended: a tab comes before any more text of its row

    Qt::Alignment m_alignment = Qt::AlignLeft;
    QString m_text;
    QTextCharFormat m_runFormat;
    bool m_formatDirty = true;
};

} // namespace

void readRtf(QTextDocument *document, const QByteArray &rtf)
{
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    document->clear();
    Reader(document, rtf).run();
    document->setUndoRedoEnabled(undo);
}

} // namespace setupctrls
