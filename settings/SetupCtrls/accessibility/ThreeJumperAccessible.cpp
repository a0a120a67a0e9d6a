/*
 * Presents a jumper to screen readers as a button, turning their press action into the jumper's
 * own Click.
 */
#include "ThreeJumperAccessible.h"

#include "ThreeJumper.h"

TThreeJumperAccessible::TThreeJumperAccessible(TThreeJumper *jumper)
    : QAccessibleWidget(jumper, QAccessible::Button)
{
}

TThreeJumper *TThreeJumperAccessible::Jumper() const
{
    return static_cast<TThreeJumper *>(widget());
}

QStringList TThreeJumperAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TThreeJumperAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Click is called directly, without a mouse event, so the enabled state has to be tested here.
    if (Jumper()->isEnabled())
        Jumper()->Click();
}
