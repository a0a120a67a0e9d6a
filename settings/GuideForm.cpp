// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "GuideForm.h"

#include "BoardImage.h"
#include "FormReader.h"
#include "GuideFile.h"
#include "GuideLimits.h"
#include "MessageBox.h"
#include "StoredForm.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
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

// The first picture of the form that cannot be shown, told with its reason; empty when all can.
QString picturesProblem(const QDir &formFolder, const QStringList &pictures)
{
    for (const QString &picture : pictures) {
        const QString path = QFileInfo(formFolder, picture).absoluteFilePath();
        if (const QString problem = pictureProblem(path); !problem.isEmpty())
            return QStringLiteral("its picture \"%1\" cannot be read: %2").arg(picture, problem);
    }
    return QString();
}

// What the built form asks of the screen: a window with a size, and rings whose images fit
// the program's limits. Sizes come from the form's geometry and from its size limits alike.
QString shownFormProblem(const QWidget *form)
{
    if (QString problem = windowSizeProblem(form->size()); !problem.isEmpty())
        return problem;
    QList<Ring> rings;
    const QList<TBoardHighlight *> highlights = form->findChildren<TBoardHighlight *>();
    for (const TBoardHighlight *highlight : highlights)
        rings.append({highlight->objectName(), highlight->size()});
    return ringsProblem(rings);
}

// A window larger than the screen cannot be shown whole, and its backing store would hold all of
// it (a window of 30000 x 30000 took 3.5 GB): it is fitted to the screen's free area.
void fitToScreen(QWidget *form)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize available = screen->availableGeometry().size();
    form->setMinimumSize(form->minimumSize().boundedTo(available));
    form->resize(form->size().boundedTo(available));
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
    const auto cannotRead = [&shownName](const QString &reason) {
        tellFailure(QStringLiteral("The guide \"%1\" cannot be read: %2.").arg(shownName, reason));
        return nullptr;
    };
    if (fileName.isEmpty())
        return cannotRead(QStringLiteral("no file is named"));
    QByteArray contents;
    if (const QString problem = readRegularFile(fileName, MaxGuideBytes, &contents); !problem.isEmpty())
        return cannotRead(problem);
    // Measured before the form reader builds anything of it.
    const GuideOutline outline = outlineGuide(contents);
    if (!outline.problem.isEmpty())
        return cannotRead(outline.problem);
    // Pictures named in the form are found beside it.
    const QDir formFolder = QFileInfo(fileName).absoluteDir();
    if (const QString problem = picturesProblem(formFolder, outline.pictures); !problem.isEmpty()) {
        tellFailure(QStringLiteral("The guide \"%1\" cannot be shown: %2.").arg(shownName, problem));
        return nullptr;
    }
    QString reason;
    const formreader::ReadForm readForm = loadFormReader(&reason);
    QBuffer formText(&contents);
    formText.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(
        readForm ? readForm(&formText, formFolder.path(), setupctrls::createSetupControl, &reason) : nullptr);
    if (!form)
        return cannotRead(reason.isEmpty() ? QStringLiteral("it holds no form") : reason);
    // The form has been loaded: references by name find controls stored after them.
    setupctrls::resolveStoredReferences(form.get());
    if (!qobject_cast<TBoardImage *>(form.get()) && !form->findChild<TBoardImage *>()) {
        tellFailure(QStringLiteral("The guide \"%1\" holds no board image.").arg(shownName));
        return nullptr;
    }
    if (const QString problem = shownFormProblem(form.get()); !problem.isEmpty()) {
        tellFailure(QStringLiteral("The guide \"%1\" cannot be shown: %2.").arg(shownName, problem));
        return nullptr;
    }
    fitToScreen(form.get());
    return form;
}

} // namespace guide
