// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The stored description of the main window of Settings. The form itself, template.ui, is
// compiled by uic into Ui::MainForm; what a form file cannot say is set here, after it: the
// stored font, the window's bounds, the drawn picture, the sizes and colours Qt's widgets take
// from code only, the screen readers' texts of the jumpers, the handlers, and the supporter.

#include "template.h"

#include "BoardImage.h"
#include "DcInputSymbol.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "StoredFont.h"
#include "StoredForm.h"
#include "ThreeJumper.h"
#include "WindowGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStyledItemDelegate>

void TMainForm::LoadStoredDescription()
{
    // The stored font is a list of families to fall back on, which a form's single family
    // cannot say; set first, so that every control is made with it.
    setFont(platform::formFont());
    setupUi(this);
    // The form has been loaded: the highlights take their panels by name, every title being
    // known by now, so the four linked pull highlights share theirs without a question.
    setupctrls::resolveStoredReferences(this);
    LoadWindowBounds();
    LoadDrawnPictures();
    FitAutoSizedControls();
    PaintLabelsOnButtonFace();
    LoadComboRows();
    LoadAccessibleTexts();
    ConnectHandlers();
    ChainPanelTabOrder();
    LoadSetupSupporter();
}

void TMainForm::LoadWindowBounds()
{
    // Nominal bounds of the window's frame, which it has once restored; it opens maximised.
    platform::setNominalOuterBounds(this, QRect(312, 80, 873, 653));
    setWindowState(Qt::WindowMaximized);
}

void TMainForm::LoadDrawnPictures()
{
    // The DC input jack's symbol is drawn by the program, not read from a file.
    Image1->setPixmap(QPixmap::fromImage(dcInputSymbol()));
}

void TMainForm::FitAutoSizedControls()
{
    // These take the size of what they show, in the stored font: the picture, and the captions
    // above the power jumper.
    Image1->resize(Image1->pixmap().size());
    for (QLabel *label : {Label1, Label2})
        label->resize(label->sizeHint());
}

void TMainForm::PaintLabelsOnButtonFace()
{
    // The labels that fill their background paint the button-face colour behind their text (a
    // form sets whether a widget fills its background, not which colour role it fills with).
    const QList<QLabel *> labels = ClientArea()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->autoFillBackground())
            label->setBackgroundRole(QPalette::Button);
    }
}

void TMainForm::LoadComboRows()
{
    // The plain item delegate honours a fixed row height; the style's menu-like one does not.
    constexpr int RowHeight = 13;
    PullCombo->setItemDelegate(new QStyledItemDelegate(PullCombo));
    for (int item = 0; item < PullCombo->count(); ++item)
        PullCombo->setItemData(item, QSize(0, RowHeight), Qt::SizeHintRole);
}

void TMainForm::LoadAccessibleTexts()
{
    // What screen readers call each jumper and the ends its shunt sits on (the labels beside the
    // left and the right pins).
    BusPowerJumper->SetAccessibleTexts(QStringLiteral("Power jumper"), QStringLiteral("VEXT"),
                                       QStringLiteral("VUSB"));
    OptJumper0->SetAccessibleTexts(QStringLiteral("Option 0 jumper"), QStringLiteral("OFF"),
                                   QStringLiteral("OPT0"));
    OptJumper1->SetAccessibleTexts(QStringLiteral("Option 1 jumper"), QStringLiteral("OFF"),
                                   QStringLiteral("OPT1"));
    PullJumper->SetAccessibleTexts(QStringLiteral("Pull-up jumper"), QStringLiteral("+5V"),
                                   QStringLiteral("GND"));
}

void TMainForm::ConnectHandlers()
{
    // The handlers take their sender, and the controls' own events are plain functions, not
    // signals, so neither can be a form's connection.
    connect(Exit2, &QAction::triggered, this, [this] { Exit2Click(Exit2); });
    connect(Howtousethisprogram1, &QAction::triggered, this,
            [this] { Howtousethisprogram1Click(Howtousethisprogram1); });
    connect(TechnicalSupport1, &QAction::triggered, this,
            [this] { TechnicalSupport1Click(TechnicalSupport1); });

    BusPowerJumper->OnClick = [this](QObject *sender) { BusPowerJumperClick(sender); };
    // clicked is raised by the user's clicks (and arrow keys) only, not by setChecked.
    for (QRadioButton *button : {ExtPowerRadio, BusPowerRadio})
        connect(button, &QRadioButton::clicked, this, [this, button] { BusPowerRadioClick(button); });

    PullPanel->OnEnter = [this](QObject *sender) { PullPanelEnter(sender); };
    PullJumper->OnClick = [this](QObject *sender) { PullJumperClick(sender); };
    // activated is the user's pick; selecting from code (setCurrentIndex) does not raise it.
    connect(PullCombo, &QComboBox::activated, this, [this] { PullComboChange(PullCombo); });
}

namespace {

// Puts second right after first in the Tab chain. Qt 6.4's setTabOrder leaves the chain as it
// is when the widget that follows first takes no focus, as the labels, jumpers and panels
// here do; that widget is lent a focus policy for the call.
void chainTabOrder(QWidget *first, QWidget *second)
{
    QWidget *following = first->nextInFocusChain();
    const Qt::FocusPolicy policy = following->focusPolicy();
    if (policy == Qt::NoFocus)
        following->setFocusPolicy(Qt::ClickFocus);
    QWidget::setTabOrder(first, second);
    following->setFocusPolicy(policy);
}

} // namespace

void TMainForm::ChainPanelTabOrder()
{
    // The form's tab order of the power panel's buttons, which the compiled form's own
    // setTabOrder call leaves undone on Qt 6.4 (see chainTabOrder).
    chainTabOrder(BusPowerRadio, ExtPowerRadio);
}

void TMainForm::LoadSetupSupporter()
{
    // The supporter is no widget, so a form does not hold it.
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->SetCompanyName(QStringLiteral("Velmor"));
    SetSup->SetCardNameA(QStringLiteral("USB-Orbin-32"));
    SetSup->SetCardNameB(QStringLiteral("USB-Orbin32"));
    SetSup->SetCallHow(
        QStringLiteral("Monday through Friday between 8:00 AM and 5:00 PM Central Time at (555) 010-4832"));
    SetSup->SetMultiPort(true);
    SetSup->SetChannels(4);
    SetSup->SetChangeButtons(true);
}
