#include "template.h"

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

void TMainForm::FormCreate(QObject *) {}
void TMainForm::Howtousethisprogram1Click(QObject *) {}
void TMainForm::TechnicalSupport1Click(QObject *) {}
void TMainForm::Closehelpdialog1Click(QObject *) {}
void TMainForm::DisplayClick(QObject *) {}
