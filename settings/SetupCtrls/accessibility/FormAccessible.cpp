// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "FormAccessible.h"

#include "BoardHighlight.h"
#include "PopupForm.h"

TFormAccessible::TFormAccessible(QWidget *form) : QAccessibleWidget(form, QAccessible::Window) {}

QString TFormAccessible::text(QAccessible::Text textType) const
{
    if (textType == QAccessible::Description) {
        if (const auto *popup = qobject_cast<const TPopupForm *>(widget()))
            return popup->AccessibleState();
    }
    // The name is the caption, as for every window.
    return QAccessibleWidget::text(textType);
}
