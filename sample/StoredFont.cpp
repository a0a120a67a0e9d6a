/*
 * Builds a font whose pixel height does not vary with the screen's resolution.
 */
#include "StoredFont.h"

#include <QStringList>

QFont storedFont()
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}
