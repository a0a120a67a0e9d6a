#include "OrbinApplication.h"

#include "MessageBox.h"

OrbinApplication::OrbinApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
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
