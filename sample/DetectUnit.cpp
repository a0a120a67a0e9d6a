// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "DetectUnit.h"

#include "Beep.h"
#include "OZMIUSB.h"
#include "SampleTexts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

std::array<bool, 8> DeviceUsable = {};

namespace {

// The capacity of the name buffer handed to the library, in 8-bit characters.
constexpr std::size_t NameCapacity = 256;

} // namespace

TDetectForm::TDetectForm(QWidget *owner) : QDialog(owner)
{
    LoadStoredDescription();
    FormCreate(this);
}

TDetectForm::~TDetectForm() = default;

void TDetectForm::FormCreate(QObject *)
{
    // The same pass a click on Redetect runs; the button has no modal result, so the
    // dialog's result stays unset.
    DetectButton->click();
    DeviceList->setCurrentRow(0);
}

void TDetectForm::DetectButtonClick(QObject *)
{
    DeviceList->clear();
    bool usableFound = false;
    const uint32_t present = GetDevices();
    for (int index = 0; index < int(DeviceUsable.size()); ++index) {
        DeviceUsable[index] = false;
        QString text = sampletexts::noDeviceText();
        if (present & (1u << index)) {
            // Whatever a failing call leaves behind is taken as it is: an empty name
            // (the buffer starts zeroed) and no product.
            char name[NameCapacity] = {};
            uint32_t nameLength = NameCapacity;
            uint32_t productId = 0;
            QueryDeviceInfo(uint32_t(index), &productId, &nameLength, name, nullptr, nullptr);
            const bool usable = productId == sampletexts::SampleProductId;
            DeviceUsable[index] = usable;
            usableFound = usableFound || usable;
            text = sampletexts::presentDeviceText(sampletexts::deviceName(name, NameCapacity, nameLength),
                                                  usable);
        }
        DeviceList->addItem(sampletexts::deviceRowText(index, text));
    }
    StatusMemo->setPlainText(sampletexts::detectStatusText(usableFound));
}

void TDetectForm::GoButtonClick(QObject *)
{
    const int row = SelectedRow();
    if (row < 0 || row >= int(DeviceUsable.size()) || !DeviceUsable[row]) {
        platform::beep();
        return;
    }
    SelectedDevice = row;
    done(QDialog::Accepted);
}

int TDetectForm::SelectedRow() const
{
    // The selection, not the current row: a list that gains the focus makes its first row
    // current without selecting it.
    const QList<QListWidgetItem *> selected = DeviceList->selectedItems();
    return selected.isEmpty() ? -1 : DeviceList->row(selected.first());
}

void TDetectForm::keyPressEvent(QKeyEvent *event)
{
    // Neither button is a cancel button, so Escape does not end the dialog; only its close
    // box or system menu does.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
