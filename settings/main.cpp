#include "BackingStorePages.h"
#include "BoardPhoto.h"
#include "EarlySessionBus.h"
#include "GuideForm.h"
#include "OrbinApplication.h"
#include "WindowIcon.h"
#include "template.h"

int main(int argc, char *argv[])
{
    OrbinApplication app(argc, argv);
    const std::optional<QString> guideFile = guide::guideFile(QCoreApplication::arguments());
    // The photograph decodes beside the window's build. Not sooner: beside the application
    // object's own start, which loads the platform's plug-ins and protects their pages, the
    // decode took half as long again and slowed that start as well.
    if (!guideFile)
        boardphoto::startDecoding();
    // The screen-reader support's connection to the session bus is made beside the build.
    const platform::EarlySessionBus sessionBus;
    // The application's title is the program file's name; no display name, so that window
    // titles stay exactly as stored.
    QCoreApplication::setApplicationName(QStringLiteral("Settings"));
    QApplication::setWindowIcon(windowicon::settingsIcon());
    // A guide for another board, read from a form file, takes the main window's place.
    if (guideFile) {
        const std::unique_ptr<QWidget> guideWindow = guide::loadGuide(*guideFile);
        if (!guideWindow)
            return 1;
        new platform::BackingStorePages(guideWindow.get());
        guideWindow->show();
        return app.exec();
    }
    TMainForm mainForm;
    // The first paint writes the whole maximised window: its memory is asked for in one call.
    new platform::BackingStorePages(&mainForm);
    mainForm.show();
    return app.exec();
}
