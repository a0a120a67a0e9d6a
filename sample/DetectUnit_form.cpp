// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The stored description of the device selection dialog: data only.

#include "DetectUnit.h"

#include "StoredFont.h"
#include "WindowPlacement.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

struct ButtonData
{
    const char *name;
    const char *caption;
    QPushButton *TDetectForm::*field;
    void (TDetectForm::*handler)(QObject *);
    int left, top, width, height;
};

// In Panel1, in tab order.
const ButtonData Buttons[] = {
    {"GoButton", "Go", &TDetectForm::GoButton, &TDetectForm::GoButtonClick, 8, 8, 73, 25},
    {"DetectButton", "Redetect", &TDetectForm::DetectButton, &TDetectForm::DetectButtonClick, 8, 40, 73, 25},
};

constexpr QSize OuterSize(393, 196);
constexpr int PanelWidth = 89;
constexpr int MemoHeight = 57;
constexpr int RowHeight = 13;

// Rows of the list box are 13 pixels high, whatever the style would make them.
class FixedRowHeight : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

} // namespace

void TDetectForm::LoadStoredDescription()
{
    setObjectName(QStringLiteral("DetectForm"));
    setWindowTitle(QStringLiteral("Device Selection"));
    setAccessibleName(QStringLiteral("Device Selection"));
    setFont(platform::formFont());

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Commands"));
    Panel1->setGeometry(296, 0, PanelWidth, 112);
    for (const ButtonData &data : Buttons) {
        auto *button = new QPushButton(QString::fromLatin1(data.caption), Panel1);
        button->setObjectName(QString::fromLatin1(data.name));
        button->setGeometry(data.left, data.top, data.width, data.height);
        // Neither button is a default button: Enter does not press one.
        button->setAutoDefault(false);
        const auto handler = data.handler;
        connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
        this->*data.field = button;
    }

    DeviceList = new QListWidget(this);
    DeviceList->setObjectName(QStringLiteral("DeviceList"));
    DeviceList->setAccessibleName(QStringLiteral("Devices"));
    DeviceList->setGeometry(0, 0, 296, 112);
    DeviceList->setSelectionMode(QAbstractItemView::SingleSelection);
    DeviceList->setUniformItemSizes(true);
    DeviceList->setItemDelegate(new FixedRowHeight(DeviceList));

    StatusMemo = new QPlainTextEdit(this);
    StatusMemo->setObjectName(QStringLiteral("StatusMemo"));
    StatusMemo->setAccessibleName(QStringLiteral("Status"));
    // The program writes the memo; the user reads it (and may select and copy from it).
    StatusMemo->setReadOnly(true);
    StatusMemo->setGeometry(0, 112, 385, MemoHeight);
    StatusMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The alignments: the memo spans the bottom edge, the button panel stands at the right
    // above it, and the list fills what is left; resizing keeps the arrangement.
    auto *alignment = new QGridLayout(this);
    alignment->setContentsMargins(0, 0, 0, 0);
    alignment->setSpacing(0);
    alignment->addWidget(DeviceList, 0, 0);
    alignment->addWidget(Panel1, 0, 1);
    alignment->addWidget(StatusMemo, 1, 0, 1, 2);
    alignment->setRowStretch(0, 1);
    alignment->setColumnStretch(0, 1);
    // The dialog may be made as small as the user likes, as aligned controls allow.
    alignment->setSizeConstraint(QLayout::SetNoConstraint);
    // Aligned controls shrink to nothing rather than push the others away.
    DeviceList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Panel1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    Panel1->setFixedWidth(PanelWidth);
    StatusMemo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    StatusMemo->setFixedHeight(MemoHeight);

    setTabOrder(GoButton, DetectButton);
    setTabOrder(DetectButton, DeviceList);
    setTabOrder(DeviceList, StatusMemo);

    // The stored place (513, 461) is not used: the dialog opens centred on the screen.
    WindowPlacement::placeCentred(this, OuterSize);
}
