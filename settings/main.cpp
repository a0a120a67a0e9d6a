#include "BoardPhoto.h"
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
    TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
