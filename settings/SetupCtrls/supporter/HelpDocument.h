// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// The help window's document: rich text (RTF) built from the supporter's settings.
namespace setupctrls {

struct HelpDocumentSettings
{
    QString companyName;
    QString cardName;
    QString seriesWord; // " Series" or empty
    bool multiPort = false;
    bool listsCards = false; // the owner supplies card descriptions
};

// The whole document, byte for byte. The inserted names are escaped (see rtfEscaped).
QByteArray helpDocument(const HelpDocumentSettings &settings);

// Text made safe to stand in an RTF document and show literally: backslash and braces get a
// backslash, every character outside printable ASCII becomes a \uN? escape (N the signed
// 16-bit UTF-16 unit, '?' its fallback for readers without Unicode).
QByteArray rtfEscaped(const QString &text);

} // namespace setupctrls
