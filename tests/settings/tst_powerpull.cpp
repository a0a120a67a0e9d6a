// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardHighlight.h"
#include "DcInputSymbol.h"
#include "PlatformRecorder.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"
#include "template.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The power, option and pull-up controls of the real main window, kept in step by its
// handlers.
class tst_PowerPull : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelChildrenInCreationOrder_data();
    void panelChildrenInCreationOrder();
    void storedStartState();
    void dcInputSymbolPicture();

    void powerJumperAlternatesWithRadioButtons();
    void powerRadioButtonsMoveJumper();
    void openPowerJumperGoesToExternal();
    void pullJumperDrivesList();
    void pullListPickDrivesJumper();
    void pullListFromCodeLeavesJumper();
    void openingPullWindowSelectsPullUp();
    void focusReturningToPullPanelShowsPullUp();
    void reopenedPullWindowKeepsItsSettings();
    void optionJumperCycles_data();
    void optionJumperCycles();

private:
    TPopupForm *openPullWindow();
    static QWidget *topLevel(const QString &name);

    PlatformRecorder *m_platform = nullptr;
    TMainForm *m_form = nullptr;
};

namespace {

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList childNames(const QWidget *panel)
{
    QStringList names;
    for (const QObject *child : panel->children())
        if (child->isWidgetType())
            names << child->objectName() + QLatin1Char(':') + QLatin1String(child->metaObject()->className());
    return names;
}

} // namespace

void tst_PowerPull::init()
{
    m_platform = new PlatformRecorder;
    m_form = new TMainForm;
}

void tst_PowerPull::cleanup()
{
    // The simulated mouse is left on an empty spot: the next test's window would otherwise
    // open with a highlight under it, and a move to the same place is no move at all.
    if (m_form->isVisible())
        QTest::mouseMove(m_form->ClientArea(), QPoint(2, 2));
    delete m_form;
    m_form = nullptr;
    delete m_platform;
    m_platform = nullptr;
}

void tst_PowerPull::panelChildrenInCreationOrder_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("children");
    QTest::newRow("power") << "PowerPanel" << QStringList{"Image1:QLabel",
                                                          "BusPowerJumper:TThreeJumper",
                                                          "Label1:QLabel",
                                                          "Label2:QLabel",
                                                          "ExtPowerRadio:QRadioButton",
                                                          "BusPowerRadio:QRadioButton"};
    QTest::newRow("options") << "OptPanel"
                             << QStringList{"OptJumper0:TThreeJumper", "Label13:QLabel", "Label14:QLabel",
                                            "OptJumper1:TThreeJumper", "Label3:QLabel",  "Label4:QLabel"};
    QTest::newRow("pull") << "PullPanel"
                          << QStringList{"PullJumper:TThreeJumper", "Label5:QLabel", "Label6:QLabel",
                                         "Label7:QLabel", "PullCombo:QComboBox"};
}

void tst_PowerPull::panelChildrenInCreationOrder()
{
    QFETCH(QString, panel);
    QFETCH(QStringList, children);
    const auto *widget = m_form->findChild<TRadioPanel *>(panel);
    QVERIFY(widget);
    // Children come before anything a style adds, in the order they were stored.
    QCOMPARE(childNames(widget).mid(0, children.size()), children);
}

void tst_PowerPull::storedStartState()
{
    QCOMPARE(m_form->BusPowerJumper->JumperState(), jsRight);
    QVERIFY(m_form->BusPowerJumper->AllowOpen());
    QVERIFY(m_form->BusPowerRadio->isChecked());
    QVERIFY(!m_form->ExtPowerRadio->isChecked());
    QCOMPARE(m_form->BusPowerRadio->text(), QStringLiteral("USB Bus Powered"));
    QCOMPARE(m_form->ExtPowerRadio->text(), QStringLiteral("External Powered"));
    QCOMPARE(m_form->BusPowerRadio->nextInFocusChain(), m_form->ExtPowerRadio);

    QCOMPARE(m_form->PullJumper->JumperState(), jsLeft);
    QVERIFY(!m_form->PullJumper->AllowOpen());
    QCOMPARE(m_form->PullCombo->count(), 2);
    QCOMPARE(m_form->PullCombo->itemText(0), QStringLiteral("Pull Up"));
    QCOMPARE(m_form->PullCombo->itemText(1), QStringLiteral("Pull Down"));
    QVERIFY(!m_form->PullCombo->isEditable());
    // Nothing is selected before the pull panel first takes the focus.
    QCOMPARE(m_form->PullCombo->currentIndex(), -1);
    QCOMPARE(m_form->PullCombo->view()->sizeHintForRow(0), 13);
    QCOMPARE(m_form->PullCombo->geometry(), QRect(8, 72, 177, 21));

    QCOMPARE(m_form->OptJumper0->JumperState(), jsLeft);
    QCOMPARE(m_form->OptJumper1->JumperState(), jsLeft);
    QCOMPARE(m_form->OptJumper1->geometry(), QRect(48, 43, 43, 18));

    // "+5V" stands under the pull jumper's left end, "GND" under its right end.
    QCOMPARE(m_form->Label7->text(), QStringLiteral("+5V"));
    QCOMPARE(m_form->Label7->alignment(), Qt::AlignRight | Qt::AlignTop);
    QVERIFY(m_form->Label7->geometry().right() < m_form->Label6->geometry().left());
    QCOMPARE(m_form->Label5->alignment(), Qt::AlignCenter);
    QCOMPARE(m_form->Label5->geometry(), QRect(64, 8, 65, 17));
    QCOMPARE(m_form->Label14->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    // Auto-sized labels keep their place and take their text's size.
    QCOMPARE(m_form->Label1->pos(), QPoint(32, 8));
    QCOMPARE(m_form->Label1->size(), m_form->Label1->sizeHint());
}

void tst_PowerPull::dcInputSymbolPicture()
{
    const QImage symbol = dcInputSymbol();
    QCOMPARE(symbol.size(), QSize(112, 48));
    QCOMPARE(symbol.depth(), 24);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    int inkLeft = 0;
    int inkRight = 0;
    for (int y = 0; y < symbol.height(); ++y)
        for (int x = 0; x < symbol.width(); ++x) {
            const QRgb pixel = symbol.pixel(x, y);
            QVERIFY(pixel == black || pixel == white);
            if (pixel == black && x < 36)
                ++inkLeft;
            if (pixel == black && x >= 76)
                ++inkRight;
        }
    QVERIFY(inkLeft > 40);                 // the letters GND
    QVERIFY(inkRight > 40);                // the letters +9V
    QCOMPARE(symbol.pixel(56, 24), black); // the pin
    QCOMPARE(symbol.pixel(45, 24), black); // the sleeve's left side...
    QCOMPARE(symbol.pixel(56, 13), black); // ...its top...
    QCOMPARE(symbol.pixel(66, 20), white); // ...open to the right
    QCOMPARE(symbol.pixel(40, 24), black); // line from GND to the sleeve
    QCOMPARE(symbol.pixel(70, 24), black); // line from the pin to +9V
    QCOMPARE(symbol.pixel(60, 20), white); // between pin and sleeve

    // Image1 shows it at its own size.
    QCOMPARE(m_form->Image1->pos(), QPoint(154, 16));
    QCOMPARE(m_form->Image1->size(), QSize(112, 48));
    QCOMPARE(m_form->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB888), symbol);
}

void tst_PowerPull::powerJumperAlternatesWithRadioButtons()
{
    TThreeJumper *jumper = m_form->BusPowerJumper;
    click(jumper);
    // The open position never stays: the jumper goes on to VEXT.
    QCOMPARE(jumper->JumperState(), jsLeft);
    QVERIFY(m_form->ExtPowerRadio->isChecked());
    QVERIFY(!m_form->BusPowerRadio->isChecked());

    click(jumper);
    QCOMPARE(jumper->JumperState(), jsRight);
    QVERIFY(m_form->BusPowerRadio->isChecked());
    QVERIFY(!m_form->ExtPowerRadio->isChecked());

    click(jumper);
    QCOMPARE(jumper->JumperState(), jsLeft);
    QVERIFY(m_form->ExtPowerRadio->isChecked());
}

void tst_PowerPull::powerRadioButtonsMoveJumper()
{
    int jumperClicks = 0;
    m_form->BusPowerJumper->OnClick = [&](QObject *) { ++jumperClicks; };
    click(m_form->ExtPowerRadio);
    QVERIFY(m_form->ExtPowerRadio->isChecked());
    QCOMPARE(m_form->BusPowerJumper->JumperState(), jsLeft);
    click(m_form->BusPowerRadio);
    QCOMPARE(m_form->BusPowerJumper->JumperState(), jsRight);
    // Clicking the checked button again keeps everything where it is.
    click(m_form->BusPowerRadio);
    QCOMPARE(m_form->BusPowerJumper->JumperState(), jsRight);
    QVERIFY(m_form->BusPowerRadio->isChecked());
    // Moving the jumper from the radio buttons is not a click on it.
    QCOMPARE(jumperClicks, 0);
}

void tst_PowerPull::openPowerJumperGoesToExternal()
{
    // A jumper that was left open (set from code, which raises nothing) is treated as not
    // VUSB by its next click handler run: "External Powered" and the jumper at VEXT.
    m_form->BusPowerJumper->SetJumperState(jsOpen);
    QVERIFY(m_form->BusPowerRadio->isChecked());
    m_form->BusPowerJumperClick(m_form->BusPowerJumper);
    QVERIFY(m_form->ExtPowerRadio->isChecked());
    QCOMPARE(m_form->BusPowerJumper->JumperState(), jsLeft);
}

void tst_PowerPull::pullJumperDrivesList()
{
    TThreeJumper *jumper = m_form->PullJumper;
    click(jumper);
    QCOMPARE(jumper->JumperState(), jsRight);
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Down"));
    click(jumper);
    QCOMPARE(jumper->JumperState(), jsLeft);
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Up"));
}

void tst_PowerPull::pullListPickDrivesJumper()
{
    QComboBox *combo = m_form->PullCombo;
    // The arrow keys pick items the way the user does.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 0);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Pull Down"));
    QCOMPARE(m_form->PullJumper->JumperState(), jsRight);
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentText(), QStringLiteral("Pull Up"));
    QCOMPARE(m_form->PullJumper->JumperState(), jsLeft);
}

void tst_PowerPull::pullListFromCodeLeavesJumper()
{
    m_form->PullCombo->setCurrentIndex(1);
    QCOMPARE(m_form->PullJumper->JumperState(), jsLeft);
}

// Shows the main window as the program does and opens the "Pull Up/Down" window by pointing
// at the first pull-up spot; answers the opened window.
TPopupForm *tst_PowerPull::openPullWindow()
{
    m_form->show();
    if (!QTest::qWaitForWindowExposed(m_form))
        return nullptr;
    if (!QTest::qWaitFor([this] { return m_form->PullHighlight0->Prepared(); }))
        return nullptr;
    // The help window that comes by itself shortly after start is put out of the way.
    const bool helpCame =
        QTest::qWaitFor([] { return topLevel(QStringLiteral("HelpForm")) != nullptr; }, 1500);
    Q_UNUSED(helpCame); // whether it came or not, it is not in the way
    if (QWidget *help = topLevel(QStringLiteral("HelpForm")))
        help->hide();
    // Before the window first opens, the list shows nothing.
    if (m_form->PullCombo->currentIndex() != -1)
        return nullptr;
    TBoardHighlight *spot = m_form->PullHighlight0;
    m_platform->setCursor(spot->mapToGlobal(spot->rect().center()));
    QTest::mouseMove(spot, spot->rect().center());
    TPopupForm *popup = m_form->PullHighlight0->Popup();
    if (!popup || !QTest::qWaitForWindowActive(popup))
        return nullptr;
    return popup;
}

QWidget *tst_PowerPull::topLevel(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

void tst_PowerPull::openingPullWindowSelectsPullUp()
{
    TPopupForm *popup = openPullWindow();
    QVERIFY(popup);
    QCOMPARE(m_form->PullPanel->parentWidget(), popup);
    QTRY_COMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Up"));
    QCOMPARE(m_form->PullJumper->JumperState(), jsLeft);
}

void tst_PowerPull::focusReturningToPullPanelShowsPullUp()
{
    TPopupForm *popup = openPullWindow();
    QVERIFY(popup);
    QTRY_COMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Up"));

    click(m_form->PullJumper);
    QCOMPARE(m_form->PullJumper->JumperState(), jsRight);
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Down"));

    // Tab moves the focus from the panel on to the window's own buttons, and on round back
    // into the panel: the list shows "Pull Up" again while the jumper stays at GND.
    auto focusInPanel = [this] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == m_form->PullPanel || m_form->PullPanel->isAncestorOf(focus));
    };
    QTRY_VERIFY(focusInPanel());
    for (int presses = 0; focusInPanel() && presses < 5; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!focusInPanel());
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Down"));
    for (int presses = 0; !focusInPanel() && presses < 10; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(focusInPanel());
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Up"));
    QCOMPARE(m_form->PullJumper->JumperState(), jsRight);
}

// Done hides the window with the focus on its button; opened again, the window focuses the
// list as its own control, which is no entry into the panel: "Pull Down" and GND stay.
void tst_PowerPull::reopenedPullWindowKeepsItsSettings()
{
    TPopupForm *popup = openPullWindow();
    QVERIFY(popup);
    QTRY_COMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Up"));
    click(m_form->PullJumper);
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Down"));

    popup->DoneButton()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(popup->DoneButton()));
    click(popup->DoneButton());
    QTRY_VERIFY(popup->isHidden());

    TBoardHighlight *spot = m_form->PullHighlight0;
    const QPoint away = spot->geometry().bottomRight() + QPoint(40, 40);
    m_platform->setCursor(spot->parentWidget()->mapToGlobal(away));
    QTest::mouseMove(spot->parentWidget(), away);
    m_platform->setCursor(spot->mapToGlobal(spot->rect().center()));
    QTest::mouseMove(spot, spot->rect().center());
    QTRY_VERIFY(popup->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_form->PullCombo));
    QCOMPARE(m_form->PullCombo->currentText(), QStringLiteral("Pull Down"));
    QCOMPARE(m_form->PullJumper->JumperState(), jsRight);
}

void tst_PowerPull::optionJumperCycles_data()
{
    QTest::addColumn<QString>("jumper");
    QTest::newRow("OPT0") << "OptJumper0";
    QTest::newRow("OPT1") << "OptJumper1";
}

void tst_PowerPull::optionJumperCycles()
{
    QFETCH(QString, jumper);
    auto *option = m_form->findChild<TThreeJumper *>(jumper);
    QVERIFY(option);
    QList<TJumperState> states;
    for (int i = 0; i < 3; ++i) {
        click(option);
        states << option->JumperState();
    }
    QCOMPARE(states, (QList<TJumperState>{jsRight, jsOpen, jsLeft}));
}

QTEST_MAIN(tst_PowerPull)
#include "tst_powerpull.moc"
