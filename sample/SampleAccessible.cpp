// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SampleAccessible.h"

#include "Accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

QAccessibleInterface *sampleAccessibleFactory(const QString &className, QObject *object)
{
    // Asked once for each class of an object's ancestry, most derived first.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TMainForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("TStatusLabel"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StatusBar);
    // The device dialog's panel of buttons, named by its accessible name.
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("Panel1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

void installSampleAccessibility()
{
    platform::installAccessibleFactory(sampleAccessibleFactory);
}
