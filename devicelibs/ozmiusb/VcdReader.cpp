// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "VcdReader.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace ozmiusb {

namespace {

// The words of a VCD, blanks and line ends between them, each with the line it starts on.
class Words
{
public:
    // Keeps only a view, as do the words handed out, so the text must outlive them all.
    explicit Words(std::string_view text) : m_text(text) {}

    // Gives the next run of non-blank characters, false at the end of the text. A word is never
    // empty, which lets Parser look at word[0] unchecked.
    bool next(std::string_view &word)
    {
        while (m_position < m_text.size() && isBlank(m_text[m_position])) {
            if (m_text[m_position] == '\n')
                ++m_line;
            ++m_position;
        }
        if (m_position >= m_text.size())
            return false;
        const size_t start = m_position;
        while (m_position < m_text.size() && !isBlank(m_text[m_position]))
            ++m_position;
        word = m_text.substr(start, m_position - start);
        // Kept apart from m_line, which moves on as later line ends are skipped; at the end of the
        // text, line() still names the last word's line.
        m_wordLine = m_line;
        return true;
    }

    // The line of the last word read (1 before any).
    size_t line() const { return m_wordLine; }

private:
    static bool isBlank(char c)
    {
        // Counting '\r' as a blank keeps it out of the words of files with CR LF line ends.
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    std::string_view m_text;
    size_t m_position = 0;
    size_t m_line = 1;
    size_t m_wordLine = 1;
};

// Makes file content fit for a one-line message: at most 40 bytes, with "..." if more follow, and
// '?' for each byte outside printable ASCII.
std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text.substr(0, 40))
        result += (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7f) ? '?' : c;
    return result + (text.size() > 40 ? "...\"" : "\"");
}

// Returns false so that callers can report and leave in one statement. The message may be the
// error string itself, as the new text is complete before it is assigned.
bool fail(std::string &error, size_t line, const std::string &message)
{
    error = "line " + std::to_string(line) + ": " + message;
    return false;
}

// Accepts the text only if the whole of it is a number that fits the type: "12x", an empty text
// and a value too large are all refused. For the unsigned types used here, so is a sign.
template <typename Number> bool parseDecimal(std::string_view text, Number &value)
{
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, 10);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// The words of a declaration or a comment up to its $end.
bool readSection(Words &words, std::string_view keyword, std::vector<std::string_view> &section,
                 std::string &error)
{
    // Taken before reading on, while the last word is still the keyword.
    const size_t begun = words.line();
    std::string_view word;
    while (words.next(word)) {
        if (word == "$end")
            return true;
        section.push_back(word);
    }
    return fail(error, words.line(),
                "the file ends inside " + std::string(keyword) + " begun at line " + std::to_string(begun) +
                    ": it is cut short");
}

// Joins the words first, so "10us" and "10 us" are the same: 10 x 1000000000 = 10000000000
// femtoseconds per tick.
bool parseTimescale(const std::vector<std::string_view> &section, uint64_t &femtoseconds)
{
    std::string text;
    for (const std::string_view word : section)
        text += word;
    const size_t unitAt = text.find_first_not_of("0123456789");
    if (unitAt == std::string::npos)
        return false;
    const std::string number = text.substr(0, unitAt);
    const std::string unit = text.substr(unitAt);
    static const std::pair<const char *, uint64_t> kUnits[] = {
        {"s", 1000000000000000ull}, {"ms", 1000000000000ull}, {"us", 1000000000ull},
        {"ns", 1000000ull},         {"ps", 1000ull},          {"fs", 1ull}};
    // Also catches a missing number, which leaves an empty string here, and ensures that stoull
    // below cannot throw.
    if (number != "1" && number != "10" && number != "100")
        return false;
    for (const auto &[name, size] : kUnits) {
        if (unit == name) {
            femtoseconds = size * std::stoull(number);
            return true;
        }
    }
    return false;
}

// Reads the text in one pass through a shared word cursor. declarations() must succeed before
// changes() is called: it leaves the cursor after $enddefinitions and fills m_codes, against which
// each value change is checked.
class Parser
{
public:
    Parser(std::string_view text, VcdTrace &trace, std::string &error)
        : m_words(text), m_trace(trace), m_error(error)
    {
    }

    bool declarations();
    bool changes();

private:
    bool declaration(std::string_view keyword, bool &ended);
    bool variable(const std::vector<std::string_view> &section, size_t line);
    bool timestamp(std::string_view word);
    bool command(std::string_view word);
    bool value(std::string_view word);
    bool addChange(std::string_view code, char level);

    Words m_words;
    VcdTrace &m_trace;
    std::string &m_error;
    // From identifier code to its index in VcdTrace::codes.
    std::unordered_map<std::string, size_t> m_codes;
    std::string_view m_block; // the $dumpvars, $dumpall, $dumpon or $dumpoff that is open
    size_t m_blockLine = 0;
};

bool Parser::declarations()
{
    std::string_view word;
    bool ended = false;
    bool first = true;
    while (!ended) {
        if (!m_words.next(word))
            return fail(m_error, m_words.line(),
                        first ? std::string("the file is empty: not a VCD")
                              : std::string("the file ends before $enddefinitions: it is cut short"));
        if (!declaration(word, ended))
            return false;
        first = false;
    }
    return true;
}

// Reads one section through its $end. Only $timescale and $var have their contents used. Scopes
// are dropped, so signals of the same name in different scopes are not told apart.
bool Parser::declaration(std::string_view keyword, bool &ended)
{
    static const std::string_view kKeywords[] = {"$date",      "$version",        "$comment",
                                                 "$timescale", "$scope",          "$upscope",
                                                 "$var",       "$enddefinitions", "$attrbegin"};
    const size_t line = m_words.line();
    if (std::find(std::begin(kKeywords), std::end(kKeywords), keyword) == std::end(kKeywords))
        return fail(m_error, line,
                    "not a VCD: " + quoted(keyword) +
                        " where a declaration ($date, $timescale, $var...) belongs");
    std::vector<std::string_view> section;
    if (!readSection(m_words, keyword, section, m_error))
        return false;
    if (keyword == "$timescale" && !parseTimescale(section, m_trace.femtosecondsPerTick))
        return fail(m_error, line, "the timescale is not 1, 10 or 100 of s, ms, us, ns, ps or fs");
    // variable() leaves a bare reason in m_error, and fail puts the line of the $var in front of
    // it.
    if (keyword == "$var")
        return variable(section, line) || fail(m_error, line, m_error);
    ended = keyword == "$enddefinitions";
    return true;
}

bool Parser::variable(const std::vector<std::string_view> &section, size_t line)
{
    // $var TYPE WIDTH CODE REFERENCE [BIT-SELECT] $end
    if (section.size() < 4 || section.size() > 5) {
        m_error = "a $var is TYPE WIDTH CODE NAME, and a bit select at most";
        return false;
    }
    VcdSignal signal;
    if (!parseDecimal(section[1], signal.width) || signal.width == 0) {
        m_error = "the width " + quoted(section[1]) + " is not a number of bits";
        return false;
    }
    const std::string_view type = section[0];
    signal.logic = type != "real" && type != "realtime" && type != "string" && type != "event";
    const std::string code(section[2]);
    // emplace keeps an entry that already exists, so a second $var with the code "!" gets the
    // index of the first and codes holds "!" once.
    const auto [found, added] = m_codes.emplace(code, m_trace.codes.size());
    if (added)
        m_trace.codes.push_back(code);
    signal.code = found->second;
    signal.name = std::string(section[3]) + (section.size() == 5 ? std::string(section[4]) : std::string());
    signal.line = line;
    m_trace.variables.push_back(std::move(signal));
    return true;
}

bool Parser::changes()
{
    std::string_view word;
    while (m_words.next(word)) {
        // The first character decides. A code that itself starts with '#' or '$' is not mistaken
        // for a timestamp or command after a vector, real or string value, because value() reads
        // that code itself.
        const bool ok = word[0] == '#' ? timestamp(word) : word[0] == '$' ? command(word) : value(word);
        if (!ok)
            return false;
    }
    if (!m_block.empty())
        return fail(m_error, m_words.line(),
                    "the file ends inside " + std::string(m_block) + " begun at line " +
                        std::to_string(m_blockLine) + ": it is cut short");
    return true;
}

bool Parser::timestamp(std::string_view word)
{
    uint64_t time = 0;
    if (!parseDecimal(word.substr(1), time))
        return fail(m_error, m_words.line(), quoted(word) + " is not a timestamp");
    // An equal time is accepted, so a timestamp may be repeated.
    if (m_trace.timed && time < m_trace.lastTime)
        return fail(m_error, m_words.line(),
                    "the time goes back from #" + std::to_string(m_trace.lastTime) + " to " +
                        std::string(word));
    // Changes read so far were stored with time 0. Moving them to the first timestamp keeps the
    // changes in time order and none before firstTime, which the subtraction in VcdPlayer.cpp
    // relies on.
    if (!m_trace.timed) {
        m_trace.firstTime = time;
        for (VcdChange &change : m_trace.changes)
            change.time = time;
    }
    m_trace.timed = true;
    m_trace.lastTime = time;
    return true;
}

bool Parser::command(std::string_view word)
{
    const size_t line = m_words.line();
    // Opening a block only records it; the values inside pass through changes() like any others
    // until $end. Blocks do not nest.
    if (word == "$dumpvars" || word == "$dumpall" || word == "$dumpon" || word == "$dumpoff") {
        if (!m_block.empty())
            return fail(m_error, line,
                        std::string(word) + " inside " + std::string(m_block) + " begun at line " +
                            std::to_string(m_blockLine));
        m_block = word;
        m_blockLine = line;
        return true;
    }
    if (word == "$end") {
        if (m_block.empty())
            return fail(m_error, line, "$end closes nothing");
        m_block = {};
        return true;
    }
    // readSection consumes the comment's own $end, so a comment inside a block does not close that
    // block.
    if (word == "$comment") {
        std::vector<std::string_view> section;
        return readSection(m_words, word, section, m_error);
    }
    return fail(m_error, line, quoted(word) + " is no command of a VCD's value changes");
}

bool Parser::value(std::string_view word)
{
    // Setting this bit turns 'X' into 'x' and leaves '0' and '1' as they are, since they already
    // have it.
    const char kind = char(word[0] | 0x20); // lower case
    if (kind == '0' || kind == '1' || kind == 'x' || kind == 'z') {
        if (word.size() == 1)
            return fail(m_error, m_words.line(),
                        "the value " + quoted(word) + " names no signal: it is cut short");
        return addChange(word.substr(1), kind);
    }
    if (kind != 'b' && kind != 'r' && kind != 's')
        return fail(m_error, m_words.line(),
                    quoted(word) + " is neither a timestamp, a value change nor a command");
    // Only binary digits are checked; the text of a real or string is not examined, as its change
    // is recorded merely as 'v'.
    const std::string_view digits = word.substr(1);
    if (kind == 'b' && (digits.empty() || digits.find_first_not_of("01xXzZ") != std::string_view::npos))
        return fail(m_error, m_words.line(), quoted(word) + " is not a binary value");
    // Remembers the line of the value, since the code that follows may stand on a later one.
    const size_t line = m_words.line();
    std::string_view code;
    if (!m_words.next(code))
        return fail(m_error, line, "the value " + quoted(word) + " names no signal: it is cut short");
    // A binary value of one bit is a level, as some writers give it even to 1-bit wires.
    const char level = kind == 'b' && digits.size() == 1 ? char(digits[0] | 0x20) : 'v';
    // "b0 !" is recorded as '0', while "b0101 !" becomes 'v'.
    return addChange(code, level);
}

// Stamps the change with the latest timestamp, or 0 before any. The line recorded is that of the
// word holding the code.
bool Parser::addChange(std::string_view code, char level)
{
    const auto found = m_codes.find(std::string(code));
    if (found == m_codes.end())
        return fail(m_error, m_words.line(), "no signal is declared with the code " + quoted(code));
    m_trace.changes.push_back({m_trace.lastTime, found->second, level, m_words.line()});
    return true;
}

} // namespace

// Starts from an empty trace, but a failure may leave it partly filled, so use it only after true.
// The trace copies the names and codes it keeps, so the text need not outlive the call.
bool readVcd(const std::string &text, VcdTrace &trace, std::string &error)
{
    trace = VcdTrace{};
    // Checked before parsing, so binary data is reported as such and not as an odd word. The line
    // is the count of line ends before the byte, plus one.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos)
        return fail(error, size_t(std::count(text.begin(), text.begin() + long(nul), '\n')) + 1,
                    "a NUL byte: not a VCD, which is text");
    Parser parser(text, trace, error);
    // Getting past this also means that the text is not empty, which back() below requires.
    if (!parser.declarations() || !parser.changes())
        return false;
    // A writer that stopped in the middle of a line may have stopped in the middle of a word.
    if (text.back() != '\n')
        return fail(error, size_t(std::count(text.begin(), text.end(), '\n')) + 1,
                    "the last line has no line end: the file is cut short");
    return true;
}

bool readVcd(std::istream &in, VcdTrace &trace, std::string &error)
{
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed read is told apart from a short file, which would otherwise be reported as cut
    // short. This error has no line number.
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    return readVcd(text, trace, error);
}

} // namespace ozmiusb
