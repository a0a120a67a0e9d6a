// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The kind menus of the real main window, their check marks, Previous and Next, the guided
// walk's start and the radio panel references of the stored description.

#include "DesignMode.h"
#include "MainWindowFixture.h"
#include "RadioPanel.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

// Drives the real main window through menu entries, mouse clicks and directly sent events, then
// compares which popups are open, which highlights are lit or pinned and which entries bear the
// mark. Every test builds a window of its own, so nothing carries over from one to the next. Most
// go through the fixture and show the window first, because the "&Settings" and "&Options" menus
// come only with the first paint. The two panel tests never show it: they look at what loading
// alone has set up.
class tst_Menus : public QObject
{
    Q_OBJECT

private slots:
    void menuBarAfterTheFirstPaint();
    void entryOpensPinnedThenCloses();
    void entriesShowNothingButTheMark();
    void pullEntryClosesTheWindowAnyMemberBuilt();
    void stepsWalkAKindInMenuOrder_data();
    void stepsWalkAKindInMenuOrder();
    void startGuideWithoutFirstDoesNothing();
    void startGuideOpensFirstPinnedAndFocused();
    void panelReferencesAsStored();
    void conflictingPanelRefused();
};

namespace {

// Captions keep their "&" mnemonics, so the expected lists must carry them too.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList list;
    for (const QAction *action : actions)
        list << action->text();
    return list;
}

// An entry of the menu bar is the action of a QMenu, and the stored name sits on that menu; an
// entry without a submenu answers with its own name.
QStringList names(const QList<QAction *> &actions)
{
    QStringList list;
    for (const QAction *action : actions)
        list << (action->menu() ? action->menu()->objectName() : action->objectName());
    return list;
}

// Given to the recorder as the cursor position, so that no highlight or popup lies under the
// pointer and only the entry, button or event being tested opens a window.
const QPoint FarAway(-3000, -3000);

} // namespace

void tst_Menus::menuBarAfterTheFirstPaint()
{
    MainWindowFixture f;
    // Before the first paint the stored bar only.
    QCOMPARE(captions(f.form.MainMenu1->actions()), QStringList({"&File", "&Help"}));
    QVERIFY(f.show());
    const QList<QAction *> bar = f.form.MainMenu1->actions();
    QCOMPARE(captions(bar), QStringList({"&File", "&Settings", "&Options", "&Help"}));
    QCOMPARE(names(bar), QStringList({"File1", "Settings1", "Options1", "Help1"}));
    QCOMPARE(
        captions(bar.at(2)->menu()->actions()),
        QStringList({"&Future Options", "LED Light", "&USB Connector", "DC Input", "&Digital Connector"}));
    // The names follow the captions without "&", spaces and slashes, with a "1" at the end: "&USB
    // Connector" gives "USBConnector1", "&Pull Up/Down" gives "PullUpDown1".
    QCOMPARE(names(bar.at(2)->menu()->actions()),
             QStringList({"FutureOptions1", "LEDLight1", "USBConnector1", "DCInput1", "DigitalConnector1"}));
    QCOMPARE(captions(bar.at(1)->menu()->actions()), QStringList({"&Pull Up/Down", "&External Power"}));
    QCOMPARE(names(bar.at(1)->menu()->actions()), QStringList({"PullUpDown1", "ExternalPower1"}));
    // The entries are the main window's, and bound to the first pull highlight to paint.
    QCOMPARE(f.form.findChild<QAction *>(QStringLiteral("PullUpDown1")), bar.at(1)->menu()->actions().at(0));
    // Four highlights stand behind this one entry, but it is bound to a single one of them.
    QCOMPARE(TBoardHighlight::EntryHighlight(bar.at(1)->menu()->actions().at(0)), f.form.PullHighlight0);
    for (const QAction *entry : bar.at(2)->menu()->actions())
        QVERIFY(!entry->isChecked());
    // Painting again adds nothing.
    f.form.BoardImage1->repaint();
    // The bar is asked afresh here, since the list taken above is a copy that would not show a
    // menu added by the second paint.
    QCOMPARE(f.form.MainMenu1->actions().size(), 4);
    QCOMPARE(bar.at(1)->menu()->actions().size(), 2);
}

// The same entry opens and closes: the first trigger shows the window pinned, the second hides it.
// The popup is only hidden, which is why its pointer can still be asked afterwards.
void tst_Menus::entryOpensPinnedThenCloses()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    QAction *entry = f.entry(QStringLiteral("&Options"), QStringLiteral("DC Input"));
    entry->trigger();
    TPopupForm *popup = MainWindowFixture::popup(QStringLiteral("DC Input"));
    QVERIFY(popup && popup->isVisible());
    QVERIFY(f.form.DCINHighlight->Pinned());
    QVERIFY(f.form.DCINHighlight->Lit());
    QVERIFY(entry->isChecked());
    // Activation arrives through the event loop, so it is waited for before the entry is triggered
    // again.
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    entry->trigger();
    QVERIFY(popup->isHidden());
    QVERIFY(!entry->isChecked());
    QVERIFY(!f.form.DCINHighlight->Lit());
}

// A style that draws a box beside every checkable entry (Fusion does) shows none beside an
// entry whose window is not pinned: only the pinned entry has anything left of its caption.
void tst_Menus::entriesShowNothingButTheMark()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QVERIFY(fusion);
    // Puts the style back on every way out, including a failed check that returns early. It is
    // declared before the fixture and so destroyed after it, when the window is already gone.
    struct RestoreStyle
    {
        // The name is kept rather than the pointer, because QApplication deletes the old style
        // when it takes the new one.
        QString name = QApplication::style()->name();
        ~RestoreStyle() { QApplication::setStyle(name); }
    } restoreStyle;
    QApplication::setStyle(fusion);
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    QAction *pinnedEntry = f.entry(QStringLiteral("&Options"), QStringLiteral("LED Light"));
    pinnedEntry->trigger();
    QVERIFY(pinnedEntry->isChecked());

    QMenu *options = f.form.findChild<QMenu *>(QStringLiteral("Options1"));
    // The menu was never opened, so it is given its size here before it is drawn into an image.
    options->adjustSize();
    const QImage menu = options->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The reference colour comes from the right end of the pinned entry's row, away from the mark
    // and the caption.
    const QRgb background = menu.pixel(menu.width() - 3, options->actionGeometry(pinnedEntry).center().y());
    for (QAction *entry : options->actions()) {
        // Being unchecked is not enough: a checkable entry would still get an empty box from
        // Fusion.
        QCOMPARE(entry->isCheckable(), entry == pinnedEntry);
        // The strip left of the caption, where a style puts check boxes and marks.
        const QRect row = options->actionGeometry(entry);
        // An estimate from the font: with a row starting at 1 and a font height of 16, it is 25,
        // and the loop below looks at columns 3 to 24.
        const int captionLeft = row.left() + options->fontMetrics().height() + 8;
        int marked = 0;
        // Two pixels at the row's edges are left out, so that a border is not counted as a mark.
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y)
            for (int x = row.left() + 2; x < captionLeft; ++x)
                marked += menu.pixel(x, y) != background;
        if (entry == pinnedEntry)
            QVERIFY2(marked > 5, "the pinned window's entry shows no mark");
        else
            QVERIFY2(marked == 0,
                     qPrintable(entry->text() + QStringLiteral(" shows something beside its caption")));
    }
    // Closing takes the mark away, and with it anything beside the caption.
    pinnedEntry->trigger();
    QVERIFY(!pinnedEntry->isChecked());
    QVERIFY(!pinnedEntry->isCheckable());
}

// The entry is bound to PullHighlight0, while the window here belongs to PullHighlight3. The entry
// must therefore find the window through the linked highlights; looking only at its own would open
// a second one.
void tst_Menus::pullEntryClosesTheWindowAnyMemberBuilt()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.hover(f.form.PullHighlight3);
    QTest::mouseClick(f.form.PullHighlight3, Qt::LeftButton, {}, f.form.PullHighlight3->rect().center());
    QVERIFY(f.form.PullHighlight3->Popup());
    QVERIFY(!f.form.PullHighlight0->Popup());
    QAction *entry = f.entry(QStringLiteral("&Settings"), QStringLiteral("&Pull Up/Down"));
    QVERIFY(entry->isChecked());
    entry->trigger();
    QCOMPARE(MainWindowFixture::openPopups(), QStringList());
    QVERIFY(!entry->isChecked());
    // And opens it again, through the member that built it.
    entry->trigger();
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"Pull Up/Down"});
    QVERIFY(f.form.PullHighlight3->Pinned());
    QVERIFY(!f.form.PullHighlight0->Popup());
}

// Each walk lists the windows reached click by click and ends where it started, so the last click
// also tests the wrap from one end of the menu to the other.
void tst_Menus::stepsWalkAKindInMenuOrder_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("walk");
    QTest::newRow("options next") << "&Future Options"
                                  << "Next"
                                  << QStringList{"LED Light", "USB Connector", "DC Input",
                                                 "Digital Connector", "Future Options"};
    QTest::newRow("options previous")
        << "&Future Options"
        << "Previous"
        << QStringList{"Digital Connector", "DC Input", "USB Connector", "LED Light", "Future Options"};
    QTest::newRow("settings next") << "&Pull Up/Down"
                                   << "Next" << QStringList{"External Power", "Pull Up/Down"};
    QTest::newRow("settings previous") << "&External Power"
                                       << "Previous" << QStringList{"Pull Up/Down", "External Power"};
}

void tst_Menus::stepsWalkAKindInMenuOrder()
{
    QFETCH(QString, start);
    QFETCH(QString, button);
    QFETCH(QStringList, walk);
    MainWindowFixture f;
    QVERIFY(f.show());
    f.recorder.setCursor(FarAway);
    // The kind is told by the length of the walk: two windows mean "&Settings", any other number
    // "&Options". A new row has to fit this.
    const QString kind = walk.size() == 2 ? QStringLiteral("&Settings") : QStringLiteral("&Options");
    f.entry(kind, start)->trigger();
    // Popups are looked up by caption without the mnemonic: "&Future Options" becomes "Future
    // Options".
    QString current = QString(start).remove(QLatin1Char('&'));
    for (const QString &next : walk) {
        TPopupForm *popup = MainWindowFixture::popup(current);
        QPushButton *stepButton =
            button == QLatin1String("Next") ? popup->NextButton() : popup->PreviousButton();
        QTest::mouseClick(stepButton, Qt::LeftButton);
        // A list of exactly one name also proves that the window just left was closed.
        QCOMPARE(MainWindowFixture::openPopups(), QStringList{next});
        TPopupForm *opened = MainWindowFixture::popup(next);
        QVERIFY(opened->Highlight()->Pinned());
        QTRY_COMPARE(QApplication::activeWindow(), opened);
        // Exactly the open window's entry bears the check mark.
        for (const QAction *item : f.form.MainMenu1->actions())
            if (item->menu() && item->text() == kind)
                for (const QAction *entry : item->menu()->actions())
                    QCOMPARE(entry->isChecked(), QString(entry->text()).remove(QLatin1Char('&')) == next);
        current = next;
    }
}

void tst_Menus::startGuideWithoutFirstDoesNothing()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    f.form.BoardImage1->SetFirst(nullptr);
    QEvent startGuide(TBoardImage::StartGuideEvent);
    // sendEvent delivers before it returns, so the checks can follow at once.
    QCoreApplication::sendEvent(f.form.BoardImage1, &startGuide);
    QVERIFY(MainWindowFixture::openPopups().isEmpty());
    for (const TBoardHighlight *h : f.highlights())
        QVERIFY(!h->Lit());
}

void tst_Menus::startGuideOpensFirstPinnedAndFocused()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    // QEvent::User is 1000, which makes this event number 1162.
    QCOMPARE(TBoardImage::StartGuideEvent, QEvent::Type(QEvent::User + 162));
    f.recorder.setCursor(FarAway); // the pointer is on the help window's Start button, far away
    QEvent startGuide(TBoardImage::StartGuideEvent);
    QCoreApplication::sendEvent(f.form.BoardImage1, &startGuide);
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"Pull Up/Down"});
    TPopupForm *popup = MainWindowFixture::popup(QStringLiteral("Pull Up/Down"));
    QVERIFY(f.form.PullHighlight0->Pinned());
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&Pull Up/Down"))->isChecked());
    // Only the first highlight was opened, but all the linked ones light up with it.
    for (const TBoardHighlight *h :
         {f.form.PullHighlight0, f.form.PullHighlight1, f.form.PullHighlight2, f.form.PullHighlight3})
        QVERIFY(h->Lit());
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    // Asked of a highlight that did not open the window: linked highlights share the answer.
    QTRY_VERIFY(f.form.PullHighlight2->PopupActive());

    // With two entries in the kind, two clicks on Next lead to "External Power" and back to the
    // start.
    QTest::mouseClick(popup->NextButton(), Qt::LeftButton);
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"External Power"});
    QTest::mouseClick(MainWindowFixture::popup(QStringLiteral("External Power"))->NextButton(),
                      Qt::LeftButton);
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"Pull Up/Down"});
    QVERIFY(f.form.PullHighlight0->Pinned());
}

void tst_Menus::panelReferencesAsStored()
{
    PlatformRecorder recorder;
    TMainForm form;
    // Loading accepted the four linked pull highlights on one panel, and asked nothing.
    for (const TBoardHighlight *h :
         {form.PullHighlight0, form.PullHighlight1, form.PullHighlight2, form.PullHighlight3})
        QCOMPARE(h->RadioPanel(), form.PullPanel);
    QCOMPARE(form.PowerHighlight->RadioPanel(), form.PowerPanel);
    QCOMPARE(form.OptHighlight->RadioPanel(), form.OptPanel);
    QCOMPARE(form.BoardImage1->First(), form.PullHighlight0);
    // The property must give the same highlight as the getter.
    QCOMPARE(form.BoardImage1->property("First").value<TBoardHighlight *>(), form.PullHighlight0);
    QVERIFY(recorder.boxes.isEmpty());
    // No two highlights that are not linked share a panel.
    const QList<TBoardHighlight *> all = form.BoardImage1->findChildren<TBoardHighlight *>();
    // Linked highlights are known by their equal titles. Two highlights without a panel would also
    // count as sharing, and so would need the same title.
    for (const TBoardHighlight *a : all)
        for (const TBoardHighlight *b : all)
            if (a != b && a->RadioPanel() == b->RadioPanel())
                QCOMPARE(a->Title(), b->Title());
}

// A panel that belongs to a highlight of another title is refused and the old reference stays, in
// both modes; only the error box differs.
void tst_Menus::conflictingPanelRefused()
{
    PlatformRecorder recorder;
    TMainForm form;
    // At run time silently.
    form.OptHighlight->SetRadioPanel(form.PowerPanel);
    QCOMPARE(form.OptHighlight->RadioPanel(), form.OptPanel);
    QVERIFY(recorder.boxes.isEmpty());
    // Being designed, with the error box.
    setupctrls::setDesignMode(&form, true);
    form.OptHighlight->SetRadioPanel(form.PowerPanel);
    QCOMPARE(form.OptHighlight->RadioPanel(), form.OptPanel);
    // Exactly one box: the refusal at run time added none.
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.at(0).text,
             QStringLiteral("PowerPanel has already been assigned to PowerHighlight."));
    // The mask keeps only the icon bits of the message box flags, so the choice of buttons does
    // not matter: 0x11 & 0xF0 is 0x10, the error icon.
    QCOMPARE(recorder.boxes.at(0).flags & 0xF0, platform::MB_ICONERROR);
}

QTEST_MAIN(tst_Menus)
#include "tst_menus.moc"
