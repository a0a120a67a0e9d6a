// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "template.h"

#include "HelpForm.h"
#include "IdleHook.h"
#include "PCIForm.h"
#include "SetupSupporter.h"
#include "SpokenNotice.h"
#include "TechForm.h"

#include <QPointer>

#include "ThreeJumper.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>

TMainForm::TMainForm(QWidget *parent) : QMainWindow(parent)
{
    LoadStoredDescription();
    FormCreate(this);
    // The notice that speaks the pull list's new value is there before the first change.
    platform::noticeBeside(PullCombo);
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

// Each jumper and its plain controls are kept in step by these handlers. Two rules of the
// controls make them safe from loops: setting a jumper's state from code never raises its
// click, and selecting a list item from code (setCurrentIndex) never raises the list's pick
// (activated). Radio buttons differ: checking one from code where the stored description was
// made raises its click when it was not checked before, which QRadioButton::setChecked does
// not. checkRadioButton() below does that part by hand, so that a click on the power jumper
// that lands on the open position goes on to VEXT through BusPowerRadioClick, exactly as there.

namespace {

// Checks the button (unchecking its siblings) and answers whether it was unchecked before,
// that is, whether the check counts as a click on it.
bool checkRadioButton(QRadioButton *button)
{
    const bool wasChecked = button->isChecked();
    button->setChecked(true);
    return !wasChecked;
}

constexpr int PullUpItem = 0;
constexpr int PullDownItem = 1;

} // namespace

void TMainForm::BusPowerJumperClick(QObject *)
{
    // VUSB at the right end; anything else (the open position included) means VEXT.
    QRadioButton *button = BusPowerJumper->JumperState() == jsRight ? BusPowerRadio : ExtPowerRadio;
    if (checkRadioButton(button))
        BusPowerRadioClick(button);
}

void TMainForm::BusPowerRadioClick(QObject *)
{
    BusPowerJumper->SetJumperState(BusPowerRadio->isChecked() ? jsRight : jsLeft);
}

void TMainForm::PullPanelEnter(QObject *)
{
    // The list shows "Pull Up" whenever the focus comes into the panel; the jumper stays.
    PullCombo->setCurrentIndex(PullUpItem);
}

void TMainForm::PullJumperClick(QObject *)
{
    PullCombo->setCurrentIndex(PullJumper->JumperState() == jsRight ? PullDownItem : PullUpItem);
}

void TMainForm::PullComboChange(QObject *)
{
    PullJumper->SetJumperState(PullCombo->currentIndex() == PullDownItem ? jsRight : jsLeft);
    // Screen readers do not hear a closed list's new value from Qt 6.4 (it tells them of a
    // changed list without the value), so the value the user chose is spoken.
    platform::sayBeside(PullCombo, PullCombo->currentText());
}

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
