// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DisplayCheck.h"
#include "MainUnit.h"
#include "OrbinApplication.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    // Without a display the application object would abort: the display is named in one line.
    if (!platform::displayOpens(argc, argv))
        return 1;
    OrbinApplication app(argc, argv);
    // The application's title is the program file's name; no display name, so that window
    // titles stay exactly as stored.
    QCoreApplication::setApplicationName(QStringLiteral("Orbin32Samp"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sample/icon.png")));
    TMainForm MainForm;
    // Closing the selection dialog without a choice ends the program before the window
    // is ever shown.
    if (!ApplicationTerminated())
        MainForm.show();
    return app.exec();
}
