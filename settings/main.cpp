#include "BoardPhoto.h"
#include "GuideForm.h"
#include "OrbinApplication.h"
#include "template.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    // The photograph decodes beside the connection to the display and the window's build.
    boardphoto::startDecoding();
    OrbinApplication app(argc, argv);
    // The application's title is the program file's name; no display name, so that window
    // titles stay exactly as stored.
    QCoreApplication::setApplicationName(QStringLiteral("Settings"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/settings/icon.png")));
    // A guide for another board, read from a form file, takes the main window's place.
    if (const std::optional<QString> file = guide::guideFile(QCoreApplication::arguments())) {
        const std::unique_ptr<QWidget> guideWindow = guide::loadGuide(*file);
        if (!guideWindow)
            return 1;
        guideWindow->show();
        return app.exec();
    }
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
