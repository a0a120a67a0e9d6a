// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The main window of Settings for keyboard and screen-reader users: what the highlights, the
// jumpers and the windows are called and say about their state, the changes they announce,
// a screen reader's press, and Esc closing a popup window wherever the pointer is.

#include "CursorPos.h"
#include "MainWindowFixture.h"
#include "SetupCtrlsAccessibility.h"
#include "SetupSupporter.h"
#include "ThreeJumper.h"
#include "WindowGeometry.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString name(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

QString description(QObject *object)
{
    return accessible(object)->text(QAccessible::Description);
}

void press(QObject *object)
{
    QAccessibleActionInterface *actions = accessible(object)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

// Records what the program tells screen readers while it lives (Qt itself drops such events
// where no screen reader listens, as on the offscreen platform).
class Announcements
{
public:
    struct Told
    {
        QObject *object;
        QAccessible::Event type;
        bool expandedChanged;
    };

    Announcements()
    {
        heard().clear();
        m_previous = setAccessibleEventSink(&record);
    }
    ~Announcements() { setAccessibleEventSink(m_previous); }
    Announcements(const Announcements &) = delete;
    Announcements &operator=(const Announcements &) = delete;

    // How often the object was told of this kind of change; for state changes, of its expanded
    // state changing.
    static int count(QObject *object, QAccessible::Event type)
    {
        int found = 0;
        for (const Told &told : heard())
            if (told.object == object && told.type == type &&
                (type != QAccessible::StateChanged || told.expandedChanged))
                ++found;
        return found;
    }
    static void clear() { heard().clear(); }

private:
    static QList<Told> &heard()
    {
        static QList<Told> list;
        return list;
    }
    static void record(QAccessibleEvent *event)
    {
        bool expanded = false;
        if (event->type() == QAccessible::StateChanged)
            expanded = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().expanded;
        heard().append({event->object(), event->type(), expanded});
    }

    AccessibleEventSink m_previous;
};

QList<TBoardHighlight *> pulls(const TMainForm &form)
{
    return {form.PullHighlight0, form.PullHighlight1, form.PullHighlight2, form.PullHighlight3};
}

const QPoint FarAway(-3000, -3000);

// What the four linked pull highlights add to their state.
const QString SharedPullWindow = QStringLiteral("; one window for all 4 Pull Up/Down spots");

} // namespace

class tst_SettingsAccess : public QObject
{
    Q_OBJECT

private slots:
    void highlightsAreNamedButtons_data();
    void highlightsAreNamedButtons();
    void highlightStateFollowsHoverPinAndClose();
    void pressingAHighlightOpensItsWindowPinned();
    void jumpersNameWhereTheirShuntSits_data();
    void jumpersNameWhereTheirShuntSits();
    void pressingAJumperIsClickingIt();
    void jumperWithoutStoredNames();
    void windowsAreNamedByTheirCaption();
    void windowOpensFocusedOnItsFirstControl_data();
    void windowOpensFocusedOnItsFirstControl();
    void pullListIsLabelled();

    void escapeClosesThePopupWindow_data();
    void escapeClosesThePopupWindow();
    void escapeClosesAnOpenListFirst();
    void otherKeysKeepTheWindow();
};

void tst_SettingsAccess::highlightsAreNamedButtons_data()
{
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("options") << "OptHighlight"
                             << "Future Options, information"
                             << "not lit";
    QTest::newRow("led") << "LedHighlight"
                         << "LED Light, information"
                         << "not lit";
    QTest::newRow("usb") << "USBHighlight"
                         << "USB Connector, information"
                         << "not lit";
    QTest::newRow("dc input") << "DCINHighlight"
                              << "DC Input, information"
                              << "not lit";
    QTest::newRow("digital") << "DataHighlight"
                             << "Digital Connector, information"
                             << "not lit";
    // The four pull highlights are told apart by the port and jumper printed beside them.
    const char *ports[] = {"PORT A (JP4)", "PORT B (JP5)", "PORT C (JP6)", "PORT D (JP7)"};
    for (int i = 0; i < 4; ++i)
        QTest::addRow("pull %d", i)
            << QStringLiteral("PullHighlight%1").arg(i)
            << QStringLiteral("Pull Up/Down, %1, jumper to set").arg(QLatin1String(ports[i]))
            << QStringLiteral("not lit") + SharedPullWindow;
    QTest::newRow("power") << "PowerHighlight"
                           << "External Power, jumper to set"
                           << "not lit";
}

void tst_SettingsAccess::highlightsAreNamedButtons()
{
    QFETCH(QString, highlight);
    QFETCH(QString, name);
    QFETCH(QString, description);
    MainWindowFixture f;
    QVERIFY(f.show());
    auto *h = f.form.findChild<TBoardHighlight *>(highlight);
    QAccessibleInterface *iface = accessible(h);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    QVERIFY(iface->state().hasPopup);
    QVERIFY(iface->state().expandable);
    QVERIFY(!iface->state().expanded);
    // Found by walking down from the main window, as a screen reader walks.
    QAccessibleInterface *board = accessible(f.form.BoardImage1);
    QVERIFY(board->indexOfChild(iface) >= 0);
}

// Hovering, pinning and closing change what every member of the group says, and each change
// is told: the group's description and its expanded state (its window shown) follow.
void tst_SettingsAccess::highlightStateFollowsHoverPinAndClose()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    Announcements told;
    const QList<TBoardHighlight *> group = pulls(f.form);

    f.hover(f.form.PullHighlight2);
    TPopupForm *popup = MainWindowFixture::popup(QStringLiteral("Pull Up/Down"));
    QVERIFY(popup && popup->isVisible());
    for (TBoardHighlight *h : group) {
        QCOMPARE(description(h), QStringLiteral("lit, window open") + SharedPullWindow);
        QVERIFY(accessible(h)->state().expanded);
        QVERIFY(Announcements::count(h, QAccessible::DescriptionChanged) >= 1);
        QCOMPARE(Announcements::count(h, QAccessible::StateChanged), 1);
    }
    QCOMPARE(description(f.form.PowerHighlight), QStringLiteral("not lit"));
    QCOMPARE(Announcements::count(f.form.PowerHighlight, QAccessible::DescriptionChanged), 0);
    QCOMPARE(description(popup), QStringLiteral("closes when the pointer leaves its spot"));

    Announcements::clear();
    QTest::mouseClick(f.form.PullHighlight2, Qt::LeftButton, {}, f.form.PullHighlight2->rect().center());
    for (TBoardHighlight *h : group) {
        QCOMPARE(description(h), QStringLiteral("lit, window pinned") + SharedPullWindow);
        QCOMPARE(Announcements::count(h, QAccessible::DescriptionChanged), 1);
        QCOMPARE(Announcements::count(h, QAccessible::StateChanged), 0); // still expanded
    }
    QCOMPARE(description(popup), QStringLiteral("pinned"));
    QCOMPARE(Announcements::count(popup, QAccessible::DescriptionChanged), 1);

    Announcements::clear();
    QTest::mouseClick(popup->DoneButton(), Qt::LeftButton);
    QVERIFY(popup->isHidden());
    for (TBoardHighlight *h : group) {
        QCOMPARE(description(h), QStringLiteral("not lit") + SharedPullWindow);
        QVERIFY(!accessible(h)->state().expanded);
        QVERIFY(Announcements::count(h, QAccessible::DescriptionChanged) >= 1);
        QCOMPARE(Announcements::count(h, QAccessible::StateChanged), 1);
    }
}

// A screen reader's press does what the menu entry does: the window opens pinned and focused,
// with the entry's check mark, wherever the pointer is.
void tst_SettingsAccess::pressingAHighlightOpensItsWindowPinned()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    press(f.form.PullHighlight3);
    TPopupForm *popup = MainWindowFixture::popup(QStringLiteral("Pull Up/Down"));
    QVERIFY(popup && popup->isVisible());
    QVERIFY(popup->Highlight()->Pinned());
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&Pull Up/Down"))->isChecked());
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    QCOMPARE(description(f.form.PullHighlight3), QStringLiteral("lit, window pinned") + SharedPullWindow);
    // Pressing again leaves it open and pinned.
    press(f.form.PullHighlight0);
    QVERIFY(popup->isVisible());
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"Pull Up/Down"});
}

void tst_SettingsAccess::jumpersNameWhereTheirShuntSits_data()
{
    QTest::addColumn<QString>("jumper");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("clicked"); // after one click
    QTest::addColumn<int>("changes");     // name changes told on the way
    // The power jumper's click lands on the open position, which the radio buttons take for
    // external power: the shunt goes on to VEXT, and both moves are told.
    QTest::newRow("power") << "BusPowerJumper"
                           << "Power jumper, shunt at VUSB"
                           << "Power jumper, shunt at VEXT" << 2;
    QTest::newRow("option 0") << "OptJumper0"
                              << "Option 0 jumper, shunt at OFF"
                              << "Option 0 jumper, shunt at OPT0" << 1;
    QTest::newRow("option 1") << "OptJumper1"
                              << "Option 1 jumper, shunt at OFF"
                              << "Option 1 jumper, shunt at OPT1" << 1;
    QTest::newRow("pull") << "PullJumper"
                          << "Pull-up jumper, shunt at +5V"
                          << "Pull-up jumper, shunt at GND" << 1;
}

void tst_SettingsAccess::jumpersNameWhereTheirShuntSits()
{
    QFETCH(QString, jumper);
    QFETCH(QString, stored);
    QFETCH(QString, clicked);
    QFETCH(int, changes);
    PlatformRecorder recorder;
    TMainForm form;
    auto *control = form.findChild<TThreeJumper *>(jumper);
    QCOMPARE(accessible(control)->role(), QAccessible::Button);
    QCOMPARE(name(control), stored);
    Announcements told;
    control->Click();
    QCOMPARE(name(control), clicked);
    QCOMPARE(Announcements::count(control, QAccessible::NameChanged), changes);
}

// Pressing the pull jumper moves its shunt and the list follows; a state set from the plain
// controls is told too.
void tst_SettingsAccess::pressingAJumperIsClickingIt()
{
    PlatformRecorder recorder;
    TMainForm form;
    press(form.PullJumper);
    QCOMPARE(form.PullJumper->JumperState(), jsRight);
    QCOMPARE(form.PullCombo->currentText(), QStringLiteral("Pull Down"));
    QCOMPARE(name(form.PullJumper), QStringLiteral("Pull-up jumper, shunt at GND"));

    Announcements told;
    form.ExtPowerRadio->click();
    QCOMPARE(form.BusPowerJumper->JumperState(), jsLeft);
    QCOMPARE(name(form.BusPowerJumper), QStringLiteral("Power jumper, shunt at VEXT"));
    QCOMPARE(Announcements::count(form.BusPowerJumper, QAccessible::NameChanged), 1);
}

// A jumper given no names is still called a jumper, and its ends left and right; a disabled
// one does not move when pressed.
void tst_SettingsAccess::jumperWithoutStoredNames()
{
    TThreeJumper jumper;
    QCOMPARE(name(&jumper), QStringLiteral("Jumper, no shunt"));
    press(&jumper);
    QCOMPARE(name(&jumper), QStringLiteral("Jumper, shunt at the left end"));
    jumper.SetAccessibleTexts(QStringLiteral("Link"), QString(), QStringLiteral("B"));
    QCOMPARE(name(&jumper), QStringLiteral("Link, shunt at the left end"));
    jumper.SetJumperState(jsRight);
    QCOMPARE(name(&jumper), QStringLiteral("Link, shunt at B"));
    jumper.setEnabled(false);
    press(&jumper);
    QCOMPARE(jumper.JumperState(), jsRight);
}

// Every window is a window named by its caption: the main window, the popup windows and the
// supporter's help and support windows.
void tst_SettingsAccess::windowsAreNamedByTheirCaption()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    QElapsedTimer clock;
    clock.start();
    // The supporter builds its windows at the first moment the loop waits for events.
    while (!f.form.SetSup->TechForm() && clock.elapsed() < 5000) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QVERIFY(f.form.SetSup->TechForm());
    f.recorder.setCursor(FarAway);
    f.entry(QStringLiteral("&Options"), QStringLiteral("DC Input"))->trigger();
    f.entry(QStringLiteral("&Settings"), QStringLiteral("&External Power"))->trigger();

    const QList<std::pair<QWidget *, QString>> windows = {
        {&f.form, QStringLiteral("Setup")},
        {MainWindowFixture::popup(QStringLiteral("DC Input")), QStringLiteral("DC Input")},
        {MainWindowFixture::popup(QStringLiteral("External Power")), QStringLiteral("External Power")},
        {f.form.SetSup->HelpForm(), QStringLiteral("Instructions for Settings utility")},
        {f.form.SetSup->TechForm(), QStringLiteral("Technical Support")},
    };
    for (const auto &[window, caption] : windows) {
        QVERIFY(window);
        QCOMPARE(accessible(window)->role(), QAccessible::Window);
        QCOMPARE(name(window), caption);
    }
    QCOMPARE(description(MainWindowFixture::popup(QStringLiteral("DC Input"))), QStringLiteral("pinned"));
}

// Opened by a press, and opened again after Done, a spot's window puts the focus on its first
// control that Tab reaches, else on "Done", which screen readers hear described by the spot's
// whole text; the text stays a text object named by the spot.
void tst_SettingsAccess::windowOpensFocusedOnItsFirstControl_data()
{
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("focused"); // object name of the control
    QTest::addColumn<QString>("focusedDescription");
    QTest::newRow("pull") << "PullHighlight1"
                          << "Pull Up/Down"
                          << "PullCombo" << QString();
    QTest::newRow("power") << "PowerHighlight"
                           << "External Power"
                           << "BusPowerRadio" << QString();
    QTest::newRow("options, jumpers only") << "OptHighlight"
                                           << "Future Options"
                                           << "DoneButton"
                                           << "These jumpers are reserved for future options.";
    QTest::newRow("usb, text only") << "USBHighlight"
                                    << "USB Connector"
                                    << "DoneButton"
                                    << "The USB connector on this board is a USB type B socket.";
    // Two lines, the second a single space: one run of words.
    QTest::newRow("digital connector, text only") << "DataHighlight"
                                                  << "Digital Connector"
                                                  << "DoneButton"
                                                  << "The digital pins are on this 50-pin header.";
}

void tst_SettingsAccess::windowOpensFocusedOnItsFirstControl()
{
    QFETCH(QString, highlight);
    QFETCH(QString, caption);
    QFETCH(QString, focused);
    QFETCH(QString, focusedDescription);
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    auto *h = f.form.findChild<TBoardHighlight *>(highlight);
    for (int opening = 0; opening < 2; ++opening) {
        press(h);
        TPopupForm *popup = MainWindowFixture::popup(caption);
        QVERIFY(popup && popup->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), popup);
        QTRY_VERIFY(popup->focusWidget());
        QCOMPARE(popup->focusWidget()->objectName(), focused);
        if (!focusedDescription.isEmpty())
            QCOMPARE(description(popup->focusWidget()), focusedDescription);
        QCOMPARE(accessible(popup->StatusMemo())->role(), QAccessible::EditableText);
        QCOMPARE(name(popup->StatusMemo()), caption);
        // Moved elsewhere before the window closes: the next opening starts over.
        popup->StatusMemo()->setFocus();
        QTest::mouseClick(popup->DoneButton(), Qt::LeftButton);
        QVERIFY(popup->isHidden());
    }
}

// The pull list is read by its label and its value, as screen readers read a list.
void tst_SettingsAccess::pullListIsLabelled()
{
    PlatformRecorder recorder;
    TMainForm form;
    const auto labels = accessible(form.PullCombo)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Pull Up/Pull Down"));

    // Its value is the entry it shows, also as its text, which is where a screen reader looks
    // for a labelled list's value; its name stays the label's.
    QAccessibleInterface *list = accessible(form.PullCombo);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    for (const int item : {1, 0}) {
        form.PullCombo->setCurrentIndex(item);
        const QString shown = form.PullCombo->currentText();
        QCOMPARE(list->text(QAccessible::Value), shown);
        QVERIFY(list->textInterface());
        QCOMPARE(list->textInterface()->characterCount(), shown.size());
        QCOMPARE(list->textInterface()->text(0, -1), shown);
        QCOMPARE(list->textInterface()->text(5, 100), shown.mid(5));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Pull Up/Pull Down"));
    }
    QVERIFY(list->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

void tst_SettingsAccess::escapeClosesThePopupWindow_data()
{
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QString>("opened"); // hover, click, menu, leave (into the window)
    QTest::addColumn<QString>("focus");  // as opened, memo, Done, list, window
    QTest::newRow("hovered, as opened") << "PowerHighlight"
                                        << "hover"
                                        << "as opened";
    QTest::newRow("hovered, memo") << "DCINHighlight"
                                   << "hover"
                                   << "memo";
    QTest::newRow("clicked, Done") << "PowerHighlight"
                                   << "click"
                                   << "Done";
    QTest::newRow("clicked, list") << "PullHighlight1"
                                   << "click"
                                   << "list";
    QTest::newRow("from the menu, window") << "OptHighlight"
                                           << "menu"
                                           << "window";
    QTest::newRow("pointer in the window") << "PowerHighlight"
                                           << "leave"
                                           << "as opened";
}

// Esc closes the window as Done does (check mark cleared, group dark), with the pointer left
// where it was: on the spot, or in the window.
void tst_SettingsAccess::escapeClosesThePopupWindow()
{
    QFETCH(QString, highlight);
    QFETCH(QString, opened);
    QFETCH(QString, focus);
    MainWindowFixture f;
    QVERIFY(f.show());
    auto *h = f.form.findChild<TBoardHighlight *>(highlight);
    if (opened == QLatin1String("menu")) {
        f.recorder.setCursor(FarAway);
        f.entry(QStringLiteral("&Options"), h->Title())->trigger();
    } else {
        f.hover(h);
        if (opened == QLatin1String("click"))
            QTest::mouseClick(h, Qt::LeftButton, {}, h->rect().center());
    }
    TPopupForm *popup = h->Popup() ? h->Popup() : MainWindowFixture::popup(h->PlainTitle());
    QVERIFY(popup && popup->isVisible());
    if (opened == QLatin1String("leave")) {
        f.pointTo(popup, popup->rect().center());
        QVERIFY(popup->CloseOnLeave());
    }
    QTRY_COMPARE(QApplication::activeWindow(), popup);

    QWidget *target = QApplication::focusWidget();
    if (focus == QLatin1String("memo"))
        target = popup->StatusMemo();
    else if (focus == QLatin1String("Done"))
        target = popup->DoneButton();
    else if (focus == QLatin1String("list"))
        target = f.form.PullCombo;
    else if (focus == QLatin1String("window"))
        target = popup;
    QVERIFY(target && target->window() == popup);
    target->setFocus(Qt::TabFocusReason);
    const bool pinned = popup->Highlight()->Pinned();
    const QPoint pointer = platform::cursorPos();

    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(popup->isHidden());
    QCOMPARE(platform::cursorPos(), pointer);
    QCOMPARE(MainWindowFixture::openPopups(), QStringList());
    for (const TBoardHighlight *other : f.highlights())
        QVERIFY(!other->Lit());
    QAction *entry =
        f.entry(h->HighlightType() == htSettings ? QStringLiteral("&Settings") : QStringLiteral("&Options"),
                h->Title());
    QVERIFY(!entry->isChecked());
    QVERIFY(!popup->CloseOnLeave());
    QCOMPARE(popup->Highlight()->Pinned(), pinned); // closing leaves the pin as it was
    QCOMPARE(description(h).section(QLatin1Char(';'), 0, 0),
             QStringLiteral("not lit")); // a pull ring adds its window

    // The pointer still resting on the spot brings nothing back by itself; a click does, pinned.
    QCoreApplication::processEvents();
    QVERIFY(popup->isHidden());
    if (opened == QLatin1String("hover") || opened == QLatin1String("click")) {
        QTest::mouseClick(h, Qt::LeftButton, {}, h->rect().center());
        QVERIFY(popup->isVisible());
        QVERIFY(popup->Highlight()->Pinned());
    }
}

// With the pull window's drop-down list open, Esc closes the list and leaves the window open;
// the next Esc closes the window.
void tst_SettingsAccess::escapeClosesAnOpenListFirst()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    f.entry(QStringLiteral("&Settings"), QStringLiteral("&Pull Up/Down"))->trigger();
    TPopupForm *popup = MainWindowFixture::popup(QStringLiteral("Pull Up/Down"));
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    f.form.PullCombo->setFocus();
    f.form.PullCombo->showPopup();
    QAbstractItemView *list = f.form.PullCombo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(popup->isVisible());
    QVERIFY(f.form.PullHighlight0->Lit());
    QTest::keyClick(f.form.PullCombo, Qt::Key_Escape);
    QVERIFY(popup->isHidden());
}

// Only Esc on its own closes: other keys, and Esc with a modifier, leave the window open.
void tst_SettingsAccess::otherKeysKeepTheWindow()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    f.entry(QStringLiteral("&Settings"), QStringLiteral("&External Power"))->trigger();
    TPopupForm *popup = MainWindowFixture::popup(QStringLiteral("External Power"));
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    QTest::keyClick(popup->StatusMemo(), Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(popup->StatusMemo(), Qt::Key_Return);
    QTest::keyClick(popup, Qt::Key_Q);
    QVERIFY(popup->isVisible());
    QVERIFY(f.form.PowerHighlight->Pinned());
}

QTEST_MAIN(tst_SettingsAccess)
#include "tst_settingsaccess.moc"
