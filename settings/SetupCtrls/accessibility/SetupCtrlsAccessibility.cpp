// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SetupCtrlsAccessibility.h"

#include "BoardHighlight.h"
#include "BoardHighlightAccessible.h"
#include "FormAccessible.h"
#include "ListValueAccessible.h"
#include "ThreeJumper.h"

#include <QAccessibleWidget>
#include <QComboBox>

#include <utility>

namespace {

// A container with a role of its own, named by its accessible name or else by a fixed one.
class TContainerAccessible : public QAccessibleWidget
{
public:
    TContainerAccessible(QWidget *widget, QAccessible::Role role, QString name = {})
        : QAccessibleWidget(widget, role), FName(std::move(name))
    {
    }

    QString text(QAccessible::Text textType) const override
    {
        if (textType == QAccessible::Name && widget()->accessibleName().isEmpty())
            return FName;
        return QAccessibleWidget::text(textType);
    }

private:
    QString FName;
};

QAccessibleInterface *setupCtrlsAccessibleFactory(const QString &className, QObject *object)
{
    // Asked once for each class of an object's ancestry, most derived first.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TBoardHighlight"))
        return new TBoardHighlightAccessible(static_cast<TBoardHighlight *>(object));
    if (className == QLatin1String("TThreeJumper")) {
        // A button whose name says what the jumper is and where its shunt sits ("Pull-up
        // jumper, shunt at +5V"). Pressing it moves the shunt on, as a click does, and the
        // controls kept in step with it follow.
        auto *jumper = static_cast<TThreeJumper *>(object);
        return new platform::TPressButtonAccessible(jumper, [jumper] { jumper->Click(); });
    }
    // Windows made from a plain widget would otherwise be a mere client area.
    if (className == QLatin1String("TPopupForm") || className == QLatin1String("TSupportWindow"))
        return new TFormAccessible(static_cast<QWidget *>(object));
    // Plain containers would be unnamed fillers: the photograph holding the highlights, the
    // panel of a spot's controls (named by its spot when its window takes it), and a window's
    // client area (named after its window).
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("QSizeGrip"))
        // AT-SPI knows no grip: the drawn grip is a picture (one that can be dragged).
        return new TContainerAccessible(widget, QAccessible::Graphic, QStringLiteral("Size grip"));
    if (className == QLatin1String("TBoardImage"))
        return new TContainerAccessible(widget, QAccessible::Graphic, QStringLiteral("Board photograph"));
    if (className == QLatin1String("TRadioPanel"))
        return new TContainerAccessible(widget, QAccessible::Pane);
    // A panel's drop-down list tells the entry it shows as its value and text.
    if (className == QLatin1String("QComboBox") && widget->parentWidget() &&
        widget->parentWidget()->inherits("TRadioPanel") && !static_cast<QComboBox *>(widget)->isEditable())
        return new TListValueAccessible(static_cast<QComboBox *>(widget));
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("ClientArea"))
        return new TContainerAccessible(widget, QAccessible::Pane, widget->window()->windowTitle());
    return nullptr;
}

} // namespace

void installSetupCtrlsAccessibility()
{
    platform::installAccessibleFactory(setupCtrlsAccessibleFactory);
}
