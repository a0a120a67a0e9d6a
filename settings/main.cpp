// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardPhoto.h"
#include "DisplayCheck.h"
#include "GuideForm.h"
#include "OrbinApplication.h"
#include "WindowIcon.h"
#include "template.h"

int main(int argc, char *argv[])
{
    // Without a display the application object would abort: the display is named in one line.
    if (!platform::displayOpens(argc, argv))
        return 1;
    OrbinApplication app(argc, argv);
    const std::optional<QString> guideFile = guide::guideFile(QCoreApplication::arguments());
    // The photograph decodes beside the window's build, once the application object stands.
    if (!guideFile)
        boardphoto::startDecoding();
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
