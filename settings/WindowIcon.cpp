// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "WindowIcon.h"

#include <QPixmap>

namespace {
#include "resources/icon.xpm"
} // namespace

namespace windowicon {

QImage settingsImage()
{
    return QImage(settings_icon_xpm);
}

QIcon settingsIcon()
{
    return QIcon(QPixmap::fromImage(settingsImage()));
}

} // namespace windowicon
