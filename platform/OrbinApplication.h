// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <exception>

// The application object of both programs. An exception that escapes an event handler is
// shown in the standard error box with its text, and the message loop goes on: exceptions
// never cross Qt's event loop.
class OrbinApplication : public QApplication
{
    Q_OBJECT

public:
    OrbinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

namespace platform {

// The standard exception box: the exception's text in an error box captioned with the
// application's title. Used by the application object and by handlers that catch on their own.
void showException(const std::exception &error);
void showException(const QString &message);

} // namespace platform
