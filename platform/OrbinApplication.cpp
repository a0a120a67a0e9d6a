// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "OrbinApplication.h"

#include "LibraryPath.h"
#include "MessageBox.h"

#include <cstdio>
#include <cstdlib>

OrbinApplication::OrbinApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Libraries this program loads could come from wherever it was started.
    const std::string warning = platform::libraryPathWarning(
        QCoreApplication::applicationName().toStdString(), std::getenv("LD_LIBRARY_PATH"));
    if (!warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
}

bool OrbinApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        platform::showException(error);
    } catch (...) {
        platform::showException(QStringLiteral("Unknown error"));
    }
    return false;
}

namespace platform {

void showException(const std::exception &error)
{
    showException(QString::fromLocal8Bit(error.what()));
}

void showException(const QString &message)
{
    QString text = message;
    // The standard box ends the message with a full stop when it has none.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    showMessageBox(text, QCoreApplication::applicationName(), MB_OK | MB_ICONERROR);
}

} // namespace platform
