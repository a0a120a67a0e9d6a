// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "ImageAccessible.h"

#include "Accessibility.h"
#include "Image.h"

namespace {

// A picture button: one of a channel's three choices, of which one is lit, so a radio button,
// checked while its picture is lit. Screen readers speak a change of that state on the focused
// control ("selected"), where Qt 6.4 tells its changed name without the name.
class TImageAccessible : public platform::TPressButtonAccessible
{
public:
    explicit TImageAccessible(TImage *image)
        : TPressButtonAccessible(
              image, [image] { image->Click(); }, QStringLiteral("Space"), QAccessible::RadioButton)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = TPressButtonAccessible::state();
        state.checkable = true;
        state.checked = static_cast<const TImage *>(widget())->Lit();
        return state;
    }
};

QAccessibleInterface *imageAccessibleFactory(const QString &className, QObject *object)
{
    // Asked once for each class of an object's ancestry; only the image control itself answers.
    if (className != QLatin1String("TImage") || !object || !object->isWidgetType())
        return nullptr;
    return new TImageAccessible(static_cast<TImage *>(object));
}

} // namespace

void installImageAccessibility()
{
    platform::installAccessibleFactory(imageAccessibleFactory);
}
