// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HelpDocument.h"

namespace setupctrls {

// Builds the help text as one RTF byte string from fixed markup and the caller's names. The names
// pass through rtfEscaped before they are inserted, so a brace or backslash in them cannot open a
// group or start a control word. helpDocument appends the parts in reading order inside one outer
// group, and two flags add optional paragraphs before the closing brace. Nothing is kept between
// calls.
QByteArray rtfEscaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += char(unit);
        } else {
            out += "\\u";
            out += QByteArray::number(int(int16_t(unit)));
            out += '?';
        }
    }
    return out;
}

QByteArray helpDocument(const HelpDocumentSettings &settings)
{
    const QByteArray crlf = "\r\n";
    const QByteArray cardName = rtfEscaped(settings.cardName);
    QByteArray doc;
    doc +=
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
        "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
        "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0";
    doc += crlf + "{\\b ";
    doc += rtfEscaped(settings.companyName) + ' ' + cardName + rtfEscaped(settings.seriesWord);
    // The brace ends the bold group; \fs24 stands after it, so 12 point holds for the paragraphs
    // that follow.
    doc += " Settings Program}\\par\\par\\fs24" + crlf;
    doc +=
        "This program will help you configure the option jumpers and settings associated with this product. "
        "You should have the product in-hand when first using this program.\\par\\par" +
        crlf;
    doc +=
        "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par" +
        crlf;
    doc += "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
           "optional "
           "features of the product family.\\par\\par" +
           crlf;
    doc += "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
           "controlling the hardware device. Run this settings program again once the card is installed. ";
    doc += "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then "
           "perform the "
           "{\\cf3 calibration circles}.\\par\\par" +
           crlf;
    doc += "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
           "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain "
           "on-screen. ";
    doc += "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par" +
           crlf;
    if (settings.multiPort) {
        doc += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
               "configuration "
               "options for each port are handled identically; ";
        doc += "this program only shows the setup once, but you need to perform this setup for each group of "
               "options on your device.\\par\\par" +
               crlf;
    }
    if (settings.listsCards) {
        doc += "To see a list of " + cardName + " cards installed, click \"Display " + cardName +
               " Cards Installed\" under the File menu.\\par\\par" + crlf;
    }
    doc += "}";
    return doc;
}

} // namespace setupctrls
