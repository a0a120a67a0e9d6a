// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PCIForm.h"

#include "Anchors.h"
#include "StoredFont.h"
#include "SupportTexts.h"

#include <QPlainTextEdit>
#include <QPushButton>

TPCIForm::TPCIForm(QWidget *owner) : TSupportWindow(owner) {}

void TPCIForm::Build(const QString &cardName)
{
    setObjectName(QStringLiteral("PCIForm"));
    setWindowTitle(setupctrls::pciFormCaption(cardName));
    show();

    PCIMemo = new QPlainTextEdit(this);
    PCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    PCIMemo->setGeometry(8, 8, 305, 89);
    QFont memoFont = platform::storedFont(platform::StoredFace::Tahoma);
    memoFont.setPointSize(10);
    memoFont.setBold(true);
    PCIMemo->setFont(memoFont);
    PCIMemo->setReadOnly(true);
    PCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PCIMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    PCIMemo->show();

    CloseButton = new QPushButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred on the window as it was created: the client width stands for the outer width
    // until the window system has framed the window, and the button is not centred again
    // after the fit.
    CloseButton->setGeometry((width() - 73) / 2, 105, 73, 25);
    CloseButton->setText(QStringLiteral("Close"));
    QWidget::setTabOrder(CloseButton, PCIMemo);
    CloseButton->show();
    CloseButton->setFocus();
    SetCancelButton(CloseButton);

    Fit();
    platform::setAnchors(PCIMemo, platform::AllAnchors);
    platform::setAnchors(CloseButton, platform::Anchor::Bottom);
}
