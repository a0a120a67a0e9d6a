// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "TechForm.h"

#include "Anchors.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The window starts empty; Build then makes the memo and the button as its children, shrinks the
// window round them with Fit and sets how they follow later resizing.
TTechForm::TTechForm(QWidget *owner) : TSupportWindow(owner) {}

void TTechForm::Build(const QString &supportText)
{
    setObjectName(QStringLiteral("TechForm"));
    setWindowTitle(QStringLiteral("Technical Support"));

    TechMemo = new QPlainTextEdit(this);
    TechMemo->setObjectName(QStringLiteral("TechMemo"));
    TechMemo->setAccessibleName(QStringLiteral("How to reach technical support"));
    TechMemo->setGeometry(8, 8, 305, 89);
    TechMemo->setReadOnly(true);
    TechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The memo holds lines; CR LF separates them in the text as stored.
    TechMemo->setPlainText(QString(supportText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    CloseButton = new QPushButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setGeometry(165, 105, 73, 25);
    CloseButton->setText(QStringLiteral("Close"));
    QWidget::setTabOrder(CloseButton, TechMemo);
    CloseButton->setFocus();
    // Lets Esc click the button through TSupportWindow's key handling.
    SetCancelButton(CloseButton);

    // The box round both controls is 305 x 122 from (8, 8), so the memo moves to (0, 0) and the
    // button to (157, 97). Centring has to come after this, when width() is final: (305 - 73) / 2
    // puts the button at x = 116.
    Fit();
    platform::setAnchors(TechMemo, platform::AllAnchors);
    CloseButton->move((width() - CloseButton->width()) / 2, CloseButton->y());
    platform::setAnchors(CloseButton, platform::Anchor::Bottom);
}
