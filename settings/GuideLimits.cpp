// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "GuideLimits.h"

#include <QSet>
#include <QXmlStreamReader>

#include <vector>

namespace guide {
namespace {

// An icon names its file as its own text and, per state, in these elements.
bool isIconStateElement(QStringView name)
{
    static const QStringList states = {QStringLiteral("normaloff"),   QStringLiteral("normalon"),
                                       QStringLiteral("disabledoff"), QStringLiteral("disabledon"),
                                       QStringLiteral("activeoff"),   QStringLiteral("activeon"),
                                       QStringLiteral("selectedoff"), QStringLiteral("selectedon")};
    return states.contains(name);
}

// One open element; the stack of these is the path from the root element to where the reader
// stands.
struct Level
{
    QString name;
    // The element's own text, gathered only where it names a picture or the window's size.
    bool keepsText = false;
    QString text;
    bool isGeometry = false;
};

// Walks the form once, holding only the open elements and what was gathered from them. Any step
// may set m_outline.problem, which ends the loop in read(), so the first problem met is the one
// told.
class OutlineReader
{
public:
    explicit OutlineReader(const QByteArray &form) : m_reader(form) {}

    GuideOutline read()
    {
        while (m_outline.problem.isEmpty() && !m_reader.atEnd()) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement:
                enter();
                break;
            case QXmlStreamReader::EndElement:
                leave();
                break;
            case QXmlStreamReader::Characters:
                // An element's text can arrive in several pieces, so it is appended. Text goes to
                // the innermost open element only; an iconset therefore gathers its own text
                // around its state elements, not theirs.
                if (!m_levels.empty() && m_levels.back().keepsText)
                    m_levels.back().text += m_reader.text();
                break;
            default:
                break;
            }
        }
        // Malformed XML also ends the loop, because atEnd() turns true on an error. A problem
        // already set by a step is kept.
        if (m_outline.problem.isEmpty() && m_reader.hasError())
            m_outline.problem =
                QStringLiteral("line %1: %2").arg(m_reader.lineNumber()).arg(m_reader.errorString());
        return m_outline;
    }

private:
    void enter()
    {
        // Checked before the level is taken: nothing below the limit is ever walked.
        if (m_levels.size() >= size_t(MaxFormNesting)) {
            // With 256 elements open, the next start element is refused here, and read() stops
            // before asking for another token.
            m_outline.problem =
                QStringLiteral("its elements nest more than %1 levels deep").arg(MaxFormNesting);
            return;
        }
        Level level;
        level.name = m_reader.name().toString();
        // Noted now because the attributes are gone once the reader moves on, while isWindowSize()
        // asks for this two levels further down.
        level.isGeometry = level.name == QLatin1String("property") &&
                           m_reader.attributes().value(QLatin1String("name")) == QLatin1String("geometry");
        // Both tests take the back of m_levels as the parent, so they must run before this level
        // is pushed.
        level.keepsText = namesPicture(level.name) || isWindowSize(level.name);
        m_levels.push_back(std::move(level));
    }

    void leave()
    {
        if (m_levels.empty())
            return;
        // Moved out first, since pop_back() destroys the element. With it gone, the stack holds
        // just the parents again, so isWindowSize() below answers as it did in enter().
        const Level level = std::move(m_levels.back());
        m_levels.pop_back();
        if (!level.keepsText)
            return;
        if (isWindowSize(level.name))
            checkWindowSide(level);
        else
            addPicture(level.text.trimmed());
    }

    // At the level about to be entered (the levels above it are on the stack).
    bool namesPicture(const QString &name) const
    {
        if (name == QLatin1String("pixmap") || name == QLatin1String("iconset"))
            return true;
        // The state names count only directly inside an iconset; elsewhere an element of that name
        // is no picture.
        return isIconStateElement(name) && !m_levels.empty() &&
               m_levels.back().name == QLatin1String("iconset");
    }

    // The width or height in the geometry of the form's top widget: ui, widget, property, rect.
    bool isWindowSize(const QString &name) const
    {
        // The size test comes first and keeps the indexes in range. The geometry of a nested
        // widget lies deeper than four levels and is not checked here.
        return (name == QLatin1String("width") || name == QLatin1String("height")) && m_levels.size() == 4 &&
               m_levels[0].name == QLatin1String("ui") && m_levels[1].name == QLatin1String("widget") &&
               m_levels[2].isGeometry && m_levels[3].name == QLatin1String("rect");
    }

    void checkWindowSide(const Level &level)
    {
        bool isNumber = false;
        // toInt() also clears isNumber for empty text, for "12.5" and for a number too large for
        // an int; "0" and "-5" convert and are refused by the second test.
        const int value = level.text.trimmed().toInt(&isNumber);
        if (!isNumber || value <= 0)
            m_outline.problem =
                QStringLiteral("it gives its window the %1 \"%2\", and a window needs a width "
                               "and a height of at least 1 pixel")
                    .arg(level.name, level.text.trimmed());
    }

    void addPicture(const QString &name)
    {
        // For an icon holding a.png both in normaloff and as its own text, normaloff closes first
        // and adds it; the iconset's repeat is dropped here. The set answers the lookup, the list
        // keeps the order.
        if (name.isEmpty() || m_seenPictures.contains(name))
            return;
        m_seenPictures.insert(name);
        m_outline.pictures.append(name);
    }

    QXmlStreamReader m_reader;
    std::vector<Level> m_levels;
    QSet<QString> m_seenPictures;
    GuideOutline m_outline;
};

} // namespace

GuideOutline outlineGuide(const QByteArray &form)
{
    return OutlineReader(form).read();
}

QString windowSizeProblem(QSize size)
{
    if (size.width() > 0 && size.height() > 0)
        return QString();
    return QStringLiteral("it gives its window a size of %1 x %2 pixels, and a window needs a width and a "
                          "height of at least 1 pixel")
        .arg(size.width())
        .arg(size.height());
}

QString ringsProblem(const QList<Ring> &rings)
{
    // Summed in 64 bits: 512 rings of 2048 x 2048 would already pass the range of an int.
    qint64 area = 0;
    for (const Ring &ring : rings) {
        if (ring.size.width() > MaxRingSide || ring.size.height() > MaxRingSide)
            return QStringLiteral(
                       "its ring \"%1\" is %2 x %3 pixels, and a ring may be at most %4 pixels wide "
                       "and high")
                .arg(ring.name)
                .arg(ring.size.width())
                .arg(ring.size.height())
                .arg(MaxRingSide);
        // A negative side counts as zero, so it can neither lower the sum nor, paired with
        // another, raise it.
        area += qint64(std::max(0, ring.size.width())) * std::max(0, ring.size.height());
    }
    // Reaching the limit is allowed: one ring of 2048 x 2048 or four of 1024 x 1024 cover exactly
    // 4194304 pixels and pass, and one pixel more is refused.
    if (area > MaxRingArea)
        return QStringLiteral(
                   "its rings together cover %1 pixels, and the rings of a guide may cover at most "
                   "%2 (%3 x %3)")
            .arg(area)
            .arg(MaxRingArea)
            .arg(MaxRingSide);
    return QString();
}

} // namespace guide
