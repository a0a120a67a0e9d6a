// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The device selection dialog against a scripted library: its rows, its status, Go and the
// arrangement of its controls.

#include "DetectUnit.h"
#include "FakeOzmiUsb.h"
#include "PlatformRecorder.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include <optional>

namespace {

const QString NoDevice = QStringLiteral("<no device at this index>");
const QString SelectText = QStringLiteral("Select the device you want to work with and click Go.");

// Devices written as "index:product:name;..." with the product in hexadecimal.
void addDevices(FakeOzmiUsb &fake, const QString &devices)
{
    for (const QString &entry : devices.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        FakeOzmiUsb::Device device;
        device.productId = parts.at(1).toUInt(nullptr, 16);
        device.name = parts.at(2).toLatin1();
        fake.devices.insert(parts.at(0).toUInt(), device);
    }
}

QStringList rowsOf(const TDetectForm &form)
{
    QStringList rows;
    for (int row = 0; row < form.DeviceList->count(); ++row)
        rows << form.DeviceList->item(row)->text();
    return rows;
}

void pickRow(TDetectForm &form, int row)
{
    QWidget *viewport = form.DeviceList->viewport();
    const QRect rect = form.DeviceList->visualItemRect(form.DeviceList->item(row));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
}

// The dialog on a scripted library: the devices it finds (a mask of present indices and the
// answers "index:product:name;..."), a recorder of beeps and message boxes, and the dialog
// itself, made (and so detecting) once the script is complete.
class DetectDialog
{
public:
    explicit DetectDialog(uint mask = 0, const QString &devices = QString())
    {
        fake.devicesMask = mask;
        addDevices(fake, devices);
    }

    TDetectForm &open()
    {
        dialog.emplace(nullptr);
        return *dialog;
    }

    // Opens the dialog and shows it; false when it did not reach the screen.
    [[nodiscard]] bool openShown()
    {
        open().show();
        return QTest::qWaitForWindowExposed(&*dialog);
    }

    TDetectForm &form() { return *dialog; }

    FakeOzmiUsb fake;
    PlatformRecorder recorder;

private:
    std::optional<TDetectForm> dialog;
};

} // namespace

class TestDetectForm : public QObject
{
    Q_OBJECT

private slots:
    void detectionPass_data();
    void detectionPass();
    void redetectClearsTheSelection();
    void goOnAUsableRowEndsWithOk();
    void nameLengthsBeyondTheBufferAreClamped_data();
    void nameLengthsBeyondTheBufferAreClamped();
    void closingCancels();
    void layoutFollowsTheAlignments();
};

void TestDetectForm::detectionPass_data()
{
    QTest::addColumn<uint>("mask");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("usable"); // one digit per index 0-7
    QTest::addColumn<bool>("found");

    QStringList empty;
    for (int index = 0; index < 8; ++index)
        empty << QStringLiteral("%1: %2").arg(index).arg(NoDevice);

    QTest::newRow("no device") << 0u << QString() << empty << QStringLiteral("00000000") << false;

    QStringList atThree = empty;
    atThree[3] = QStringLiteral("3: USB-Orbin-32");
    QTest::newRow("board at 3") << 0x08u << QStringLiteral("3:8004:USB-Orbin-32") << atThree
                                << QStringLiteral("00010000") << true;
    QTest::newRow("bits above 7 ignored") << 0xFFFFFF08u << QStringLiteral("3:8004:USB-Orbin-32") << atThree
                                          << QStringLiteral("00010000") << true;

    QStringList other = empty;
    other[3] = QStringLiteral("3: Another board <not for this sample>");
    QTest::newRow("other identifier only")
        << 0x08u << QStringLiteral("3:1234:Another board") << other << QStringLiteral("00000000") << false;

    QStringList mixed = empty;
    mixed[0] = QStringLiteral("0: First");
    mixed[1] = QStringLiteral("1: Close <not for this sample>");
    mixed[7] = QStringLiteral("7: Last");
    QTest::newRow("mixed") << 0x83u << QStringLiteral("0:8004:First;1:8005:Close;7:8004:Last") << mixed
                           << QStringLiteral("10000001") << true;

    // A present index whose query fails: the product stays unknown and the name empty.
    QStringList failing = empty;
    failing[2] = QStringLiteral("2:  <not for this sample>");
    QTest::newRow("query fails") << 0x04u << QString() << failing << QStringLiteral("00000000") << false;
}

void TestDetectForm::detectionPass()
{
    QFETCH(uint, mask);
    QFETCH(QString, devices);
    QFETCH(QStringList, rows);
    QFETCH(QString, usable);
    QFETCH(bool, found);

    DetectDialog dialog(mask, devices);
    FakeOzmiUsb &fake = dialog.fake;
    DeviceUsable.fill(true); // every pass rewrites every entry
    TDetectForm &form = dialog.open();

    QCOMPARE(rowsOf(form), rows);
    QString usableNow;
    for (bool entry : DeviceUsable)
        usableNow += entry ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(usableNow, usable);
    QCOMPARE(form.StatusMemo->toPlainText(),
             found ? SelectText
                   : QStringLiteral("No compatible devices found; your "
                                    "device may not be installed, or may not be installed properly. Click "
                                    "Redetect to check again."));
    QCOMPARE(form.DeviceList->selectedItems(), QList<QListWidgetItem *>{form.DeviceList->item(0)});

    // One GetDevices, then one query per present index among 0-7, with a capacity of 256
    // and both reserved arguments null.
    QCOMPARE(fake.calls.first().function, FakeOzmiUsb::GetDevices);
    QList<FakeOzmiUsb::Call> expectedQueries;
    for (uint32_t index = 0; index < 8; ++index)
        if (mask & (1u << index))
            expectedQueries.append({FakeOzmiUsb::QueryDeviceInfo, index, 0, 0, 0, 256, true});
    QCOMPARE(fake.callsOf(FakeOzmiUsb::QueryDeviceInfo), expectedQueries);
    QCOMPARE(fake.calls.size(), 1 + expectedQueries.size());

    // Go on row 0, selected at creation, ends the dialog only when that device is usable.
    form.show();
    QTest::mouseClick(form.GoButton, Qt::LeftButton);
    const bool rowZeroUsable = usable.at(0) == QLatin1Char('1');
    QCOMPARE(dialog.recorder.beeps, rowZeroUsable ? 0 : 1);
    QCOMPARE(form.result(), rowZeroUsable ? int(QDialog::Accepted) : 0);
}

void TestDetectForm::redetectClearsTheSelection()
{
    DetectDialog dialog(0x01, QStringLiteral("0:8004:USB-Orbin-32"));
    QVERIFY(dialog.openShown());
    TDetectForm &form = dialog.form();

    QTest::mouseClick(form.DetectButton, Qt::LeftButton);
    QCOMPARE(dialog.fake.callsOf(FakeOzmiUsb::GetDevices).size(), 2);
    QCOMPARE(form.DeviceList->count(), 8);
    QVERIFY(form.DeviceList->selectedItems().isEmpty());
    // The list taking the focus makes a row current but selects none.
    form.DeviceList->setFocus();
    QTest::mouseClick(form.GoButton, Qt::LeftButton);
    QCOMPARE(dialog.recorder.beeps, 1);
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), 0);

    pickRow(form, 0);
    QTest::mouseClick(form.GoButton, Qt::LeftButton);
    QCOMPARE(dialog.recorder.beeps, 1);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.SelectedDevice, 0);
}

void TestDetectForm::goOnAUsableRowEndsWithOk()
{
    DetectDialog dialog(0x28, QStringLiteral("3:8004:USB-Orbin-32;5:8004:USB-Orbin-32"));
    QVERIFY(dialog.openShown());
    TDetectForm &form = dialog.form();
    dialog.fake.calls.clear();

    QTest::mouseClick(form.GoButton, Qt::LeftButton); // row 0: nothing there
    QCOMPARE(dialog.recorder.beeps, 1);
    QVERIFY(form.isVisible());

    pickRow(form, 5);
    QTest::mouseClick(form.GoButton, Qt::LeftButton);
    QCOMPARE(dialog.recorder.beeps, 1);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.SelectedDevice, 5);
    QVERIFY(!form.isVisible());
    QVERIFY(dialog.fake.calls.isEmpty()); // Go asks the library nothing
    QVERIFY(dialog.recorder.boxes.isEmpty());
}

void TestDetectForm::nameLengthsBeyondTheBufferAreClamped_data()
{
    QTest::addColumn<uint>("answeredLength");
    QTest::addColumn<QString>("row");
    const QString full(256, QLatin1Char('N'));
    QTest::newRow("above the buffer") << 1000u << QStringLiteral("0: ") + full;
    QTest::newRow("negative") << uint(-5) << QStringLiteral("0: ");
    QTest::newRow("exactly the buffer") << 256u << QStringLiteral("0: ") + full;
    QTest::newRow("shorter") << 4u << QStringLiteral("0: NNNN");
}

void TestDetectForm::nameLengthsBeyondTheBufferAreClamped()
{
    // A library that fills the whole buffer without a terminator and answers any length.
    QFETCH(uint, answeredLength);
    QFETCH(QString, row);
    DetectDialog dialog(0x01);
    dialog.fake.devices.insert(0, {0x8004, QByteArray(300, 'N'), answeredLength});
    TDetectForm &form = dialog.open();
    QCOMPARE(form.DeviceList->item(0)->text(), row);
    QVERIFY(DeviceUsable[0]);
}

void TestDetectForm::closingCancels()
{
    DetectDialog dialog(0x01, QStringLiteral("0:8004:USB-Orbin-32"));
    QVERIFY(dialog.openShown());
    TDetectForm &form = dialog.form();

    // Neither button is a cancel or default button: Escape and Enter change nothing.
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(form.DeviceList, Qt::Key_Return);
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), 0);

    form.close();
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.recorder.beeps, 0);
}

void TestDetectForm::layoutFollowsTheAlignments()
{
    DetectDialog dialog;
    TDetectForm &form = dialog.open();
    QCOMPARE(form.windowTitle(), QStringLiteral("Device Selection"));
    QCOMPARE(form.GoButton->text(), QStringLiteral("Go"));
    QCOMPARE(form.DetectButton->text(), QStringLiteral("Redetect"));
    QCOMPARE(form.GoButton->geometry(), QRect(8, 8, 73, 25));
    QCOMPARE(form.DetectButton->geometry(), QRect(8, 40, 73, 25));

    // Shown, it is centred on the screen at its outer size (frame included).
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().size(), QSize(393, 196));
    const QSize screen = form.screen()->geometry().size();
    QCOMPARE(form.frameGeometry().topLeft(), QPoint((screen.width() - 393) / 2, (screen.height() - 196) / 2));

    for (const QSize client : {QSize(385, 169), QSize(600, 400), QSize(200, 100)}) {
        form.resize(client);
        QCOMPARE(form.size(), client);
        const int listHeight = client.height() - 57;
        QCOMPARE(form.StatusMemo->geometry(), QRect(0, listHeight, client.width(), 57));
        QCOMPARE(form.Panel1->geometry(), QRect(client.width() - 89, 0, 89, listHeight));
        QCOMPARE(form.DeviceList->geometry(), QRect(0, 0, client.width() - 89, listHeight));
        // The buttons keep their places in the panel.
        QCOMPARE(form.GoButton->geometry(), QRect(8, 8, 73, 25));
    }
    // Tab order: the buttons, the list, the memo.
    QCOMPARE(form.GoButton->nextInFocusChain(), form.DetectButton);
}

QTEST_MAIN(TestDetectForm)
#include "tst_detectform.moc"
