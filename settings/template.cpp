#include "template.h"

#include "HelpForm.h"
#include "IdleHook.h"
#include "PCIForm.h"
#include "SetupSupporter.h"
#include "TechForm.h"

#include <QPointer>

#include <QCloseEvent>
#include <QCoreApplication>

TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    LoadStoredDescription();
    FormCreate(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::Exit2Click(QObject *)
{
    close();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever other windows are open.
    if (event->isAccepted())
        QCoreApplication::quit();
}

// ---- Board handlers (power and pull-up settings) ----

void TMainForm::BusPowerJumperClick(QObject *) {}
void TMainForm::BusPowerRadioClick(QObject *) {}
void TMainForm::PullPanelEnter(QObject *) {}
void TMainForm::PullJumperClick(QObject *) {}
void TMainForm::PullComboChange(QObject *) {}

// ---- Setup supporter wiring ----

// The supporter builds its header and windows at the first idle moment, once the window and
// all its stored settings exist. The hook holds the supporter weakly: a window destroyed
// before it ever went idle leaves no dangling handler behind.
void TMainForm::FormCreate(QObject *)
{
    if (!SetSup)
        return;
    const QPointer<TSetupSupporter> supporter = SetSup;
    platform::setIdleHandler([supporter] {
        if (!supporter) {
            platform::setIdleHandler({});
            return;
        }
        bool done = true;
        supporter->AppIdle(supporter, done);
    });
}

// Showing a window only makes it visible: one already shown stays where it is. Before the
// supporter's build the windows do not exist and the commands do nothing.
void TMainForm::Howtousethisprogram1Click(QObject *)
{
    if (THelpForm *helpForm = SetSup ? SetSup->HelpForm() : nullptr)
        helpForm->setVisible(true);
}

void TMainForm::TechnicalSupport1Click(QObject *)
{
    if (TTechForm *techForm = SetSup ? SetSup->TechForm() : nullptr)
        techForm->setVisible(true);
}

void TMainForm::Closehelpdialog1Click(QObject *)
{
    if (THelpForm *helpForm = SetSup ? SetSup->HelpForm() : nullptr)
        helpForm->setVisible(false);
}

void TMainForm::DisplayClick(QObject *)
{
    if (TPCIForm *pciForm = SetSup ? SetSup->PCIForm() : nullptr)
        pciForm->setVisible(true);
}
