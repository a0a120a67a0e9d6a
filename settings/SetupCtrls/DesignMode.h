// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Design mode: a control being edited in a form designer rather than running. No designer
// hosts the controls yet; a designer plug-in sets the flag on the form it edits, and every
// control on that form then counts as in design mode.
namespace setupctrls {

void setDesignMode(QWidget *form, bool on);
bool isInDesignMode(const QWidget *control);

} // namespace setupctrls
