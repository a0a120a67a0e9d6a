// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// A guide for another board of the series, laid out in a form designer and read at run time:
// `Settings --guide FILE.ui` shows that form, with its board photograph, highlights and radio
// panels, in place of the program's own main window.
namespace guide {

// The form file named after --guide on the command line (--guide FILE or --guide=FILE); none
// when the option is not given. An option given without a file names the empty file name.
std::optional<QString> guideFile(const QStringList &arguments);

// Reads the form, with the setup controls of this program, and resolves the references its
// controls make by name. A file that cannot be read as a form, or a form without a board image,
// is told in an error box and answers none.
std::unique_ptr<QWidget> loadGuide(const QString &fileName);

} // namespace guide
