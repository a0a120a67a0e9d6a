// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "FormReader.h"

#include <QDir>
#include <QIODevice>
#include <QUiLoader>
#include <QWidget>

namespace {

// The form's own widgets come from Qt; the setup controls come from the program. No
// form-designer plugin is loaded.
class TFormLoader : public QUiLoader
{
public:
    explicit TFormLoader(formreader::CreateControl createControl) : m_createControl(createControl)
    {
        clearPluginPaths();
    }

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        if (QWidget *control = m_createControl(className, parent)) {
            control->setObjectName(name);
            return control;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

private:
    formreader::CreateControl m_createControl;
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget *orbinReadForm(QIODevice *device, const QString &workingDirectory,
                                                formreader::CreateControl createControl, QString *error)
{
    // The program looks this function up under the name it shares with the module's header;
    // a reader that does not match that header fails to build here.
    [[maybe_unused]] constexpr formreader::ReadForm matchesTheHeader = &orbinReadForm;
    TFormLoader loader(createControl);
    loader.setWorkingDirectory(QDir(workingDirectory));
    QWidget *form = loader.load(device);
    if (!form && error)
        *error = loader.errorString();
    return form;
}
