// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SampleProbe.h"

#include "Image.h"
#include "MainUnit.h"

#include <utility>

// Turns the pictures on the form into short words that tests can compare as strings. look() joins
// three pictureName() results for one channel, while image() finds the control itself by object
// name.
QString pictureName(const QImage &picture)
{
    if (picture.isNull())
        return QStringLiteral("none");
    const std::pair<const QImage *, const char *> known[] = {{&LowLit, "LowLit"},     {&InputLit, "InputLit"},
                                                             {&HighLit, "HighLit"},   {&LowDim, "LowDim"},
                                                             {&InputDim, "InputDim"}, {&HighDim, "HighDim"}};
    // Compares image content, so a copy of a known picture is still recognised.
    for (const auto &[bitmap, name] : known)
        if (picture == *bitmap)
            return QString::fromLatin1(name);
    return QStringLiteral("other");
}

QString look(int channel)
{
    // The channel indexes the arrays unchecked, so it must be valid.
    return pictureName(HighImages[channel]->Picture()) + QLatin1Char(' ') +
           pictureName(InputImages[channel]->Picture()) + QLatin1Char(' ') +
           pictureName(LowImages[channel]->Picture());
}

TImage *image(const TMainForm &form, int channel, char row)
{
    // Channel 3 and row 'H' give "LevelImage3H"; the result is null when no child has that name.
    return form.findChild<TImage *>(QStringLiteral("LevelImage%1%2").arg(channel).arg(QLatin1Char(row)));
}
