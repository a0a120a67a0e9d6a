#include "AccessibleName.h"

#include <QAccessible>
#include <QWidget>

namespace accessiblename {

void setAndTell(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() == name)
        return;
    widget->setAccessibleName(name);
    // Told always, as Qt's own widgets tell a changed text; without a screen reader the
    // event goes nowhere.
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace accessiblename
