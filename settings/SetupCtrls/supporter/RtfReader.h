// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

class QTextDocument;

// A small reader of rich text (RTF) that fills a text document: fonts from the font table,
// sizes, bold, italic, underline, colours from the colour table, paragraphs and their
// alignment, line breaks, tabs, the common typographic symbols (\emdash and the like),
// escaped characters, \uN Unicode characters, and bytes (\'hh) of the code page of the font's
// character set (\fcharset, \cpg) or the document's (\ansicpg, 1252 when it names none), pages
// other than 1252 decoded by the system's converter. Tables read as text: the cells of a row
// apart by tabs, each row a paragraph.
// Unknown control words and destinations are skipped, never shown. Any input is accepted:
// unbalanced braces, truncated escapes, huge numbers and deep nesting are read without fault.
namespace setupctrls {

// Replaces the document's content with the rich text.
void readRtf(QTextDocument *document, const QByteArray &rtf);

} // namespace setupctrls
