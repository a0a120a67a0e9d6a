// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// The plain texts of the setup supporter and its windows, built from its settings.
namespace setupctrls {

// CardNameB when UseCardNameB is set, else CardNameA.
QString cardName(const QString &cardNameA, const QString &cardNameB, bool useCardNameB);
// " Series" when bSeries is set, else nothing.
QString seriesWord(bool bSeries);

// The header line across the main window.
QString headerText(const QString &cardName, bool bSeries, bool cardFound);

// The technical-support memo's whole text; its two paragraphs are separated by CR LF CR LF.
QString techSupportText(const QString &companyName, const QString &callHow);

// Caption of the installed-cards window and of the File-menu entry that shows it.
QString pciFormCaption(const QString &cardName);
QString displayPciCaption(const QString &cardName);

} // namespace setupctrls
