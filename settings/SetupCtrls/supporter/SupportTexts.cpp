// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SupportTexts.h"

namespace setupctrls {

// Joins fixed phrases to the names and settings passed in, keeping no state, so a text follows its
// arguments alone. headerText adds the series wording itself; a card name that already held it
// would show it twice.
QString cardName(const QString &cardNameA, const QString &cardNameB, bool useCardNameB)
{
    return useCardNameB ? cardNameB : cardNameA;
}

QString seriesWord(bool bSeries)
{
    return bSeries ? QStringLiteral(" Series") : QString();
}

QString headerText(const QString &cardName, bool bSeries, bool cardFound)
{
    if (cardFound)
        return cardName + seriesWord(bSeries) + QStringLiteral(" Settings Program");
    // "Card" comes and goes with "Series", so seriesWord does not fit here: for a card "X" the
    // line reads "No X Series Card Found" with bSeries and "No X Found" without.
    return QStringLiteral("No ") + cardName + (bSeries ? QStringLiteral(" Series Card") : QString()) +
           QStringLiteral(" Found");
}

QString techSupportText(const QString &companyName, const QString &callHow)
{
    // callHow lands between "call us " and " for any", so it brings no spaces of its own.
    return QStringLiteral(
               "There are several ways to get technical support. First and fastest is to skim the "
               "relevant sections of the manual. However, some questions require personal assistance, "
               "and ") +
           companyName + QStringLiteral(" stands ready to provide that help. You can call us ") + callHow +
           QStringLiteral(
               " for any of your product questions.\r\n\r\nIn order to provide the best and fastest "
               "support possible, we ask that you be at your computer when you call, and have the ") +
           companyName + QStringLiteral(" product manual and Trellan CD at hand.");
}

QString pciFormCaption(const QString &cardName)
{
    return cardName + QStringLiteral(" Cards installed");
}

QString displayPciCaption(const QString &cardName)
{
    return QStringLiteral("Display ") + cardName + QStringLiteral(" Cards Installed");
}

} // namespace setupctrls
