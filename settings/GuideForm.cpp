#include "GuideForm.h"

#include "BoardImage.h"
#include "FormReader.h"
#include "MessageBox.h"
#include "StoredForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

namespace guide {
namespace {

// The form reader is loaded by its full path from the program's folder, never looked up on the
// library path: installed, then in the build tree.
formreader::ReadForm loadFormReader(QString *error)
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList reasons;
    for (const char *folder : {ORBIN_FORMREADER_INSTALLED, ORBIN_FORMREADER_BUILT}) {
        const QString path = programFolder.absoluteFilePath(QString::fromLatin1(folder) + QLatin1Char('/') +
                                                            QString::fromLatin1(formreader::ModuleFileName));
        if (!QFileInfo::exists(path))
            continue;
        QLibrary module(path);
        if (auto readForm =
                reinterpret_cast<formreader::ReadForm>(module.resolve(formreader::ReadFormSymbol)))
            return readForm;
        reasons << module.errorString();
    }
    *error = reasons.isEmpty() ? QStringLiteral("the form reader %1 is not installed")
                                     .arg(QString::fromLatin1(formreader::ModuleFileName))
                               : reasons.join(QStringLiteral("; "));
    return nullptr;
}

void tellFailure(const QString &text)
{
    // A reason that ends its own sentence (the form reader's do) keeps its one full stop.
    QString shown = text;
    if (shown.endsWith(QLatin1String("..")) && !shown.endsWith(QLatin1String("...")))
        shown.chop(1);
    platform::showMessageBox(shown, QCoreApplication::applicationName(),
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
    QString reason;
    const formreader::ReadForm readForm = loadFormReader(&reason);
    // Pictures named in the form are found beside it.
    std::unique_ptr<QWidget> form(readForm ? readForm(&file, QFileInfo(fileName).absolutePath(),
                                                      setupctrls::createSetupControl, &reason)
                                           : nullptr);
    if (!form) {
        if (reason.isEmpty())
            reason = QStringLiteral("it holds no form");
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
