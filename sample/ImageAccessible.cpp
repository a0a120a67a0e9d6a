#include "ImageAccessible.h"

#include "Accessibility.h"
#include "Image.h"

namespace {

QAccessibleInterface *imageAccessibleFactory(const QString &className, QObject *object)
{
    // Asked once for each class of an object's ancestry; only the image control itself answers.
    if (className != QLatin1String("TImage") || !object || !object->isWidgetType())
        return nullptr;
    auto *image = static_cast<TImage *>(object);
    return new platform::TPressButtonAccessible(
        image, [image] { image->Click(); }, QStringLiteral("Space"));
}

} // namespace

void installImageAccessibility()
{
    platform::installAccessibleFactory(imageAccessibleFactory);
}
