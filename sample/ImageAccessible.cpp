#include "ImageAccessible.h"

#include "Image.h"

namespace {

QAccessibleInterface *imageAccessibleFactory(const QString &className, QObject *object)
{
    // Asked once for each class of an object's ancestry; only the image control itself answers.
    if (className == QLatin1String("TImage") && object && object->isWidgetType())
        return new TImageAccessible(static_cast<TImage *>(object));
    return nullptr;
}

} // namespace

TImageAccessible::TImageAccessible(TImage *image) : QAccessibleWidget(image, QAccessible::Button) {}

TImage *TImageAccessible::Image() const
{
    return static_cast<TImage *>(widget());
}

QStringList TImageAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TImageAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (widget()->isEnabled())
        Image()->Click();
}

QStringList TImageAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void installImageAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(imageAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
