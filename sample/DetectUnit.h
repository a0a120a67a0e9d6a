// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the last detection pass found: entry i is true when a device with the sample's
// product identifier sits at device index i.
extern std::array<bool, 8> DeviceUsable;

// The modal dialog "Device Selection": lists the eight device indexes of the USB device
// library with what each holds, says whether any can be used, and answers the index that
// the user picks with Go. Only Go ends it with OK; closing it any other way cancels.
class TDetectForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDetectForm(QWidget *owner);
    ~TDetectForm() override;

    QWidget *Panel1 = nullptr;
    QPushButton *GoButton = nullptr;
    QPushButton *DetectButton = nullptr;
    QListWidget *DeviceList = nullptr;
    QPlainTextEdit *StatusMemo = nullptr;

    // The device index chosen with Go; meaningful only after the dialog ended with OK.
    int32_t SelectedDevice = 0;

public slots:
    void FormCreate(QObject *Sender);
    void DetectButtonClick(QObject *Sender);
    void GoButtonClick(QObject *Sender);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The stored description (DetectUnit_form.cpp).
    void LoadStoredDescription();
    // The row number of the selected row, -1 when no row is selected.
    int SelectedRow() const;
};
