// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DesignMode.h"

#include <QVariant>
#include <QWidget>

namespace setupctrls {
namespace {
constexpr char DesignModeProperty[] = "orbinDesignMode";
}

void setDesignMode(QWidget *form, bool on)
{
    form->setProperty(DesignModeProperty, on);
}

bool isInDesignMode(const QWidget *control)
{
    // Starts at the control itself and climbs to the top, so a flag on any ancestor counts. An
    // unset property reads as false, and a null control answers false.
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w->property(DesignModeProperty).toBool())
            return true;
    }
    return false;
}

} // namespace setupctrls
