// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardPhoto.h"
#include "DisplayCheck.h"
#include "GuideForm.h"
#include "OrbinApplication.h"
#include "WindowIcon.h"
#include "template.h"

namespace {

// The command line as given, before the application object takes Qt's own options out of it.
QStringList commandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the application object would abort: the display is named in one line.
    if (!platform::displayOpens(argc, argv))
        return 1;
    // The photograph decodes beside the application object's start and the window's build:
    // it needs neither. Qt's own options are still on the command line here, but none of them
    // names a guide.
    if (!guide::guideFile(commandLine(argc, argv)))
        boardphoto::startDecoding();
    OrbinApplication app(argc, argv);
    const std::optional<QString> guideFile = guide::guideFile(QCoreApplication::arguments());
    // The application's title is the program file's name; no display name, so that window
    // titles stay exactly as stored.
    QCoreApplication::setApplicationName(QStringLiteral("Settings"));
    QApplication::setWindowIcon(windowicon::settingsIcon());
    // A guide for another board, read from a form file, takes the main window's place.
    if (guideFile) {
        const std::unique_ptr<QWidget> guideWindow = guide::loadGuide(*guideFile);
        if (!guideWindow)
            return 1;
        guideWindow->show();
        return app.exec();
    }
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
