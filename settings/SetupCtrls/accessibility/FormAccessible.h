// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

// What screen readers see of a window built in code (the popup windows, the supporter's
// windows): a window named by its caption. A popup window's description says whether it is
// pinned and when it closes by itself.
class TFormAccessible : public QAccessibleWidget
{
public:
    explicit TFormAccessible(QWidget *form);

    QString text(QAccessible::Text textType) const override;
};
