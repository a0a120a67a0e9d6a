// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>

// The compiled form calls this for its pictures.
#include "BoardPhoto.h"
#include "ui_template.h"

class TSetupSupporter;

// The main window of Settings: the board photograph with its highlights, the hidden radio
// panels that the highlights' popup windows show, the menu bar and the setup supporter.
// Its contents come from the stored form, template.ui, which Qt Designer edits and uic compiles;
// what a form file cannot say is set in template_form.cpp. This class holds the references to
// the components and the handlers they are wired to.
class TMainForm : public QMainWindow, public Ui::MainForm
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The stored components come from the form (template.ui, compiled into Ui::MainForm, whose
    // public members are the references to them); the setup supporter, not a widget, is made here.
    TSetupSupporter *SetSup = nullptr;

    // The window's client area: the parent of the board image and the radio panels.
    QWidget *ClientArea() const { return centralWidget(); }

public slots:
    void Exit2Click(QObject *Sender);
    void FormCreate(QObject *Sender);
    void Howtousethisprogram1Click(QObject *Sender);
    void TechnicalSupport1Click(QObject *Sender);
    void Closehelpdialog1Click(QObject *Sender);
    void DisplayClick(QObject *Sender);
    void BusPowerJumperClick(QObject *Sender);
    void BusPowerRadioClick(QObject *Sender);
    void PullPanelEnter(QObject *Sender);
    void PullJumperClick(QObject *Sender);
    void PullComboChange(QObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The stored description (template_form.cpp): the compiled form, then what it cannot say.
    void LoadStoredDescription();
    void LoadWindowBounds();
    void LoadDrawnPictures();
    void FitAutoSizedControls();
    void PaintLabelsOnButtonFace();
    void LoadComboRows();
    void LoadAccessibleTexts();
    void ConnectHandlers();
    void ChainPanelTabOrder();
    void LoadSetupSupporter();
};
