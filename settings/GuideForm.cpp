#include "GuideForm.h"

#include "BoardImage.h"
#include "MessageBox.h"
#include "StoredForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUiLoader>
#include <QWidget>

namespace guide {
namespace {

// The form's own widgets come from Qt; the setup controls are this program's, made at run
// time (not in design mode). No form-designer plugin is loaded.
class TGuideLoader : public QUiLoader
{
public:
    TGuideLoader() { clearPluginPaths(); }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        if (QWidget *control = setupctrls::createSetupControl(className, parent)) {
            control->setObjectName(name);
            return control;
        }
        return QUiLoader::createWidget(className, parent, name);
    }
};

void tellFailure(const QString &text)
{
    platform::showMessageBox(text, QCoreApplication::applicationName(),
                             platform::MB_OK | platform::MB_ICONERROR);
}

} // namespace

std::optional<QString> guideFile(const QStringList &arguments)
{
    const QString option = QStringLiteral("--guide");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == option)
            return i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        if (argument.startsWith(option + QLatin1Char('=')))
            return argument.mid(option.size() + 1);
    }
    return std::nullopt;
}

std::unique_ptr<QWidget> loadGuide(const QString &fileName)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        tellFailure(QStringLiteral("The guide \"%1\" cannot be read: %2.")
                        .arg(shownName,
                             fileName.isEmpty() ? QStringLiteral("no file is named") : file.errorString()));
        return nullptr;
    }
    TGuideLoader loader;
    // Pictures named in the form are found beside it.
    loader.setWorkingDirectory(QFileInfo(fileName).absoluteDir());
    std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form) {
        const QString reason =
            loader.errorString().isEmpty() ? QStringLiteral("it holds no form") : loader.errorString();
        tellFailure(QStringLiteral("The guide \"%1\" cannot be read: %2.").arg(shownName, reason));
        return nullptr;
    }
    // The form has been loaded: references by name find controls stored after them.
    setupctrls::resolveStoredReferences(form.get());
    if (!qobject_cast<TBoardImage *>(form.get()) && !form->findChild<TBoardImage *>()) {
        tellFailure(QStringLiteral("The guide \"%1\" holds no board image.").arg(shownName));
        return nullptr;
    }
    return form;
}

} // namespace guide
