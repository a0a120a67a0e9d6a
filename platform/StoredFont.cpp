#include "StoredFont.h"

#include <QFontDatabase>
#include <qpa/qplatformfontdatabase.h>

#include <array>

namespace platform {

QStringList storedFamilies(StoredFace face)
{
    switch (face) {
    case StoredFace::Tahoma:
        return {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};
    case StoredFace::Verdana:
        return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
    case StoredFace::MsSansSerif:
        break;
    }
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
            QStringLiteral("DejaVu Sans")};
}

QFont storedFont(StoredFace face)
{
    static std::array<bool, 3> resolved{};
    const QStringList families = storedFamilies(face);
    bool &done = resolved.at(static_cast<std::size_t>(face));
    if (!done) {
        resolveStoredFamilies(families);
        done = true;
    }
    QFont font;
    font.setFamilies(families);
    return font;
}

QFont formFont()
{
    QFont font = storedFont(StoredFace::MsSansSerif);
    font.setPixelSize(11);
    return font;
}

namespace {

// The family of a font database name "Family [Foundry]".
QStringView familyOf(const QString &name)
{
    const qsizetype bracket = name.indexOf(QLatin1String(" ["));
    return bracket < 0 ? QStringView(name) : QStringView(name).left(bracket);
}

} // namespace

int firstInstalled(const QStringList &families, const QStringList &installed)
{
    for (qsizetype i = 0; i < families.size(); ++i) {
        for (const QString &name : installed) {
            if (familyOf(name).compare(families.at(i), Qt::CaseInsensitive) == 0)
                return int(i);
        }
    }
    return -1;
}

QString resolveStoredFamilies(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    const int first = firstInstalled(families, installed);
    if (first <= 0)
        return {};
    // Qt matches a family by its name or one of its aliases, so the stored name now finds the
    // stand-in at once. The font still names every family: a character the stand-in lacks is
    // looked for in the next ones as before.
    const QString &standIn = families.at(first);
    QPlatformFontDatabase::registerAliasToFontFamily(standIn, families.first());
    return standIn;
}

} // namespace platform
