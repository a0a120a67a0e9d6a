#pragma once

#include <QByteArray>

class QTextDocument;

// A small reader of rich text (RTF) that fills a text document: fonts from the font table,
// sizes, bold, italic, underline, colours from the colour table, paragraphs and their
// alignment, line breaks, tabs, the common typographic symbols (\emdash and the like),
// escaped characters, \'hh bytes of code page 1252 and \uN Unicode characters.
// Unknown control words and destinations are skipped, never shown. Any input is accepted:
// unbalanced braces, truncated escapes, huge numbers and deep nesting are read without fault.
namespace setupctrls {

// Replaces the document's content with the rich text.
void readRtf(QTextDocument *document, const QByteArray &rtf);

} // namespace setupctrls
