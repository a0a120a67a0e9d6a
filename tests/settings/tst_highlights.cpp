// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The highlights of the real main window: the board description, hovering, pinning and the
// popup windows where their panels were laid out.

#include "MainWindowFixture.h"
#include "RadioPanel.h"
#include "WindowGeometry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

// Each test builds its own form, moves a recorded pointer over the board and reads back which
// highlights are lit, which popup windows are open and where these lie. No state passes from one
// test or data row to the next. Every test except the one for the stored highlights works through
// MainWindowFixture, and shows it before the pointer moves. A hovered highlight opens its popup
// window, leaving closes it unless it is pinned, and the pinned state is also read from the menu
// entry's check mark. Checks on activation and frame position retry through the event loop,
// because the window system reports both later.
class tst_Highlights : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so renaming one of the two means renaming the other.
    void storedHighlights_data();
    void storedHighlights();
    void storedPanels_data();
    void storedPanels();

    void pullHighlightsLightTogetherAndShareOneWindow_data();
    void pullHighlightsLightTogetherAndShareOneWindow();
    void otherHighlightsLightAlone_data();
    void otherHighlightsLightAlone();
    void leavingIntoTheWindowKeepsItUntilItsFrameIsLeft();
    void clickPinsAndDoneReopensUnpinnedWhereLeft();
    void severalGroupsOpenAndCloseIndependently();

    void popupGeometry_data();
    void popupGeometry();
    void popupFollowsTheBoardImagesMove();
    void stickingOutIsMovedInAtBuildOnly();
};

// The row tags are not just labels: storedHighlights() turns them into the index of the child to
// check. Rows must stay numbered from 0 in stored order, so inserting one means renumbering those
// after it. Each rectangle is x, y, width, height within the board image.
void tst_Highlights::storedHighlights_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("panel");
    QTest::newRow("0") << "OptHighlight" << QRect(96, 23, 44, 44) << int(htOptions) << "&Future Options"
                       << "OptPanel";
    QTest::newRow("1") << "LedHighlight" << QRect(0, 96, 92, 30) << int(htOptions) << "LED Light"
                       << "LEDPanel";
    QTest::newRow("2") << "USBHighlight" << QRect(0, 185, 109, 77) << int(htOptions) << "&USB Connector"
                       << "USBPanel";
    QTest::newRow("3") << "DCINHighlight" << QRect(0, 370, 96, 63) << int(htOptions) << "DC Input"
                       << "DCINPanel";
    QTest::newRow("4") << "DataHighlight" << QRect(550, 49, 50, 408) << int(htOptions) << "&Digital Connector"
                       << "DataPanel";
    QTest::newRow("5") << "PullHighlight0" << QRect(407, 67, 52, 30) << int(htSettings) << "&Pull Up/Down"
                       << "PullPanel";
    QTest::newRow("6") << "PullHighlight1" << QRect(407, 181, 52, 30) << int(htSettings) << "&Pull Up/Down"
                       << "PullPanel";
    QTest::newRow("7") << "PullHighlight2" << QRect(407, 294, 52, 30) << int(htSettings) << "&Pull Up/Down"
                       << "PullPanel";
    QTest::newRow("8") << "PullHighlight3" << QRect(407, 405, 52, 30) << int(htSettings) << "&Pull Up/Down"
                       << "PullPanel";
    QTest::newRow("9") << "PowerHighlight" << QRect(21, 267, 63, 41) << int(htSettings) << "&External Power"
                       << "PowerPanel";
}

// Finds a highlight by its position among the board image's children rather than by name, so a
// changed creation order fails even when each highlight is still correct by itself.
void tst_Highlights::storedHighlights()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, panel);
    // Declared before the form so that it is already in place while the form is constructed, and
    // outlives it.
    PlatformRecorder recorder;
    TMainForm form;
    // Children of the board image in stored order; loading asked nothing.
    const int index = QTest::currentDataTag() ? QByteArray(QTest::currentDataTag()).toInt() : -1;
    QList<TBoardHighlight *> stored;
    // children() also holds objects of other types, so the index counts highlights only.
    for (QObject *child : form.BoardImage1->children())
        if (auto *highlight = qobject_cast<TBoardHighlight *>(child))
            stored << highlight;
    // This also guards the access by index below: with ten highlights the tags 0 to 9 are all in
    // range.
    QCOMPARE(stored.size(), 10);
    TBoardHighlight *h = stored.at(index);
    QCOMPARE(h->objectName(), name);
    QCOMPARE(h->geometry(), place);
    QCOMPARE(int(h->HighlightType()), kind);
    QCOMPARE(h->Title(), title);
    QVERIFY(h->CreatePopup());
    // QVERIFY leaves the function on failure, so the next line never reads the name through a null
    // panel.
    QVERIFY(h->RadioPanel());
    QCOMPARE(h->RadioPanel()->objectName(), panel);
    QVERIFY(!h->Loading());
    QCOMPARE(form.findChild<TBoardHighlight *>(name), h);
    // First() is not the first child: PullHighlight0 has index 5 in stored order.
    QCOMPARE(form.BoardImage1->First(), form.PullHighlight0);
    QVERIFY(recorder.boxes.isEmpty());
}

// Positions are relative to the client area and may be negative: USBPanel starts at -184, 184
// pixels left of its edge. The popup tests derive the places of their windows from these same
// positions.
void tst_Highlights::storedPanels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("lineCount");
    QTest::newRow("PowerPanel") << "PowerPanel" << QRect(233, 456, 296, 121) << 1;
    QTest::newRow("OptPanel") << "OptPanel" << QRect(336, 16, 145, 89) << 1;
    QTest::newRow("USBPanel") << "USBPanel" << QRect(-184, 248, 242, 9) << 1;
    QTest::newRow("DataPanel") << "DataPanel" << QRect(744, 56, 242, 9) << 2;
    QTest::newRow("LEDPanel") << "LEDPanel" << QRect(-88, 96, 145, 9) << 1;
    QTest::newRow("DCINPanel") << "DCINPanel" << QRect(-72, 400, 113, 9) << 1;
    QTest::newRow("PullPanel") << "PullPanel" << QRect(744, 200, 194, 105) << 1;
}

void tst_Highlights::storedPanels()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(int, lineCount);
    MainWindowFixture f;
    QVERIFY(f.show());
    // Hidden on the main window where they were laid out, even after the window was maximised.
    auto *panel = f.form.findChild<TRadioPanel *>(name);
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), f.form.ClientArea());
    QCOMPARE(panel->geometry(), place);
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->Lines().size(), lineCount);
    // The same 58 pixels that popupGeometry() expects as the height of the memo in an open window.
    QCOMPARE(panel->MemoHeight(), 58);
}

void tst_Highlights::pullHighlightsLightTogetherAndShareOneWindow_data()
{
    QTest::addColumn<int>("entered");
    for (int i = 0; i < 4; ++i)
        QTest::addRow("PullHighlight%d", i) << i;
}

// Checks that the four highlights act as one group, whichever of them is entered first. The rows
// differ only in that starting member.
void tst_Highlights::pullHighlightsLightTogetherAndShareOneWindow()
{
    QFETCH(int, entered);
    MainWindowFixture f;
    QVERIFY(f.show());
    const QList<TBoardHighlight *> pulls{f.form.PullHighlight0, f.form.PullHighlight1, f.form.PullHighlight2,
                                         f.form.PullHighlight3};
    f.hover(pulls.at(entered));
    // Runs over all highlights, not just the group, so it fails both when a member stays dark and
    // when an outsider lights up.
    for (const TBoardHighlight *h : f.highlights())
        QCOMPARE(h->Lit(), pulls.contains(h));
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"Pull Up/Down"});
    // Hover, then leave for an empty spot of the window: closed, and the group dark.
    f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    QVERIFY(MainWindowFixture::openPopups().isEmpty());
    for (const TBoardHighlight *h : pulls)
        QVERIFY(!h->Lit());
    // Entering another member shows the same window again.
    f.hover(pulls.at((entered + 1) % 4));
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{"Pull Up/Down"});
    int built = 0;
    // Adds 1 for each member that holds a window. Two members have been entered by now, so a total
    // of 1 shows that the second one did not build its own.
    for (const TBoardHighlight *h : pulls)
        built += h->Popup() != nullptr;
    QCOMPARE(built, 1);
}

// The captions are the stored titles without the ampersand that marks the shortcut key: "&USB
// Connector" becomes "USB Connector".
void tst_Highlights::otherHighlightsLightAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("OptHighlight") << "OptHighlight"
                                  << "Future Options";
    QTest::newRow("LedHighlight") << "LedHighlight"
                                  << "LED Light";
    QTest::newRow("USBHighlight") << "USBHighlight"
                                  << "USB Connector";
    QTest::newRow("DCINHighlight") << "DCINHighlight"
                                   << "DC Input";
    QTest::newRow("DataHighlight") << "DataHighlight"
                                   << "Digital Connector";
    QTest::newRow("PowerHighlight") << "PowerHighlight"
                                    << "External Power";
}

// Counterpart of the pull test for the highlights outside that group. How the window is closed at
// the end depends on whether it happened to open over the pointer.
void tst_Highlights::otherHighlightsLightAlone()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    MainWindowFixture f;
    QVERIFY(f.show());
    auto *entered = f.form.findChild<TBoardHighlight *>(name);
    f.hover(entered);
    for (const TBoardHighlight *h : f.highlights())
        QCOMPARE(h->Lit(), h == entered);
    QCOMPARE(MainWindowFixture::openPopups(), QStringList{caption});
    QTRY_VERIFY(entered->PopupActive()); // showing the window activates it: the doubled ring
    // Compares addresses, so it must be the very same bitmap object, not just an equal picture.
    QCOMPARE(&entered->CurrentBitmap(), &entered->ActiveBitmap());
    TPopupForm *popup = entered->Popup();
    // The margins are null until the frame is known. The hit test below needs the outer rectangle
    // with its frame, otherwise it could choose the wrong branch.
    QTRY_VERIFY(!popup->KnownFrame().isNull());
    const QPoint pointer = entered->mapToGlobal(entered->rect().center());
    if (platform::outerRect(popup).contains(pointer)) {
        // The window opened over the pointer (on this screen size): the pointer has left the
        // spot for the window, which then stays until the pointer leaves it.
        f.leaveTo(entered, pointer);
        QVERIFY(entered->Pinned() && popup->CloseOnLeave());
        // bottomRight() is still the last pixel inside a QRect, so one step further in both
        // directions is just outside. The cursor is moved before the leave event is sent, so that
        // the pointer is already outside when the event is handled.
        f.recorder.setCursor(platform::outerRect(popup).bottomRight() + QPoint(1, 1));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(popup, &leave);
    } else {
        QVERIFY(!entered->Pinned());
        f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    }
    QVERIFY(MainWindowFixture::openPopups().isEmpty());
    QVERIFY(!entered->Lit());
}

// Covers the pinning that happens without a click: entering the window pins the highlight, but
// with CloseOnLeave set, so the window goes once the pointer leaves its frame.
void tst_Highlights::leavingIntoTheWindowKeepsItUntilItsFrameIsLeft()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    TBoardHighlight *h = f.form.PowerHighlight;
    f.hover(h);
    TPopupForm *popup = h->Popup();
    QVERIFY(popup && popup->isVisible());
    // The centre taken below is meaningful only once the window has an outer rectangle.
    QTRY_VERIFY(!platform::outerRect(popup).isEmpty());
    // The pointer goes from the spot straight into the window.
    f.leaveTo(h, platform::outerRect(popup).center());
    QVERIFY(popup->isVisible());
    QVERIFY(h->Pinned());
    QVERIFY(popup->CloseOnLeave());
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&External Power"))->isChecked());

    // Between its controls: memo, button, panel, radio button.
    const QList<QWidget *> controls{popup->StatusMemo(), popup->DoneButton(), f.form.PowerPanel,
                                    popup->NextButton(), popup->PreviousButton()};
    // The centre of each control lies inside the frame, so crossing from one to the next must not
    // count as leaving the window.
    for (QWidget *control : controls) {
        f.recorder.setCursor(control->mapToGlobal(control->rect().center()));
        QTest::mouseMove(control, control->rect().center());
        QVERIFY(popup->isVisible());
    }
    // Out of the frame.
    const QPoint outside = platform::outerRect(popup).topRight() + QPoint(5, 0);
    f.recorder.setCursor(outside);
    QEvent leave(QEvent::Leave);
    // sendEvent() delivers at once, so the result can be checked on the next line without waiting.
    QApplication::sendEvent(popup, &leave);
    QVERIFY(popup->isHidden());
    QVERIFY(!h->Lit());
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("&External Power"))->isChecked());
}

// Follows one window through a click, a move, Done and a second hover. The position outlives the
// closing, the pin does not.
void tst_Highlights::clickPinsAndDoneReopensUnpinnedWhereLeft()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    TBoardHighlight *h = f.form.USBHighlight;
    f.hover(h);
    QTest::mouseClick(h, Qt::LeftButton, {}, h->rect().center());
    TPopupForm *popup = h->Popup();
    QVERIFY(h->Pinned());
    QVERIFY(f.entry(QStringLiteral("&Options"), QStringLiteral("&USB Connector"))->isChecked());
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    // A pinned window stays when the pointer leaves the spot.
    f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    QVERIFY(popup->isVisible());
    QVERIFY(h->Lit());

    popup->move(300, 250);
    // QWidget::move() places a window by its outer corner including the frame, so the outer
    // rectangle is what has to arrive at 300, 250.
    QTRY_COMPARE(platform::outerRect(popup).topLeft(), QPoint(300, 250));
    QTest::mouseClick(popup->DoneButton(), Qt::LeftButton);
    QVERIFY(popup->isHidden());
    QVERIFY(!h->Lit());
    QVERIFY(!f.entry(QStringLiteral("&Options"), QStringLiteral("&USB Connector"))->isChecked());

    f.hover(h);
    QVERIFY(popup->isVisible());
    QVERIFY(!h->Pinned());
    QCOMPARE(platform::outerRect(popup).topLeft(), QPoint(300, 250));
    // Leaving closes the window this time, unlike after the click above, which confirms that Done
    // really cleared the pin.
    f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    QVERIFY(popup->isHidden());
}

// Pins three windows side by side, then closes one by its window and one by Done. After each step
// the others must keep their window.
void tst_Highlights::severalGroupsOpenAndCloseIndependently()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    const QList<TBoardHighlight *> pinned{f.form.PullHighlight1, f.form.PowerHighlight, f.form.LedHighlight};
    for (TBoardHighlight *h : pinned) {
        f.hover(h);
        QTest::mouseClick(h, Qt::LeftButton, {}, h->rect().center());
    }
    f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    // The expected captions are in alphabetical order, not in the order of opening, which was Pull
    // Up/Down, External Power, LED Light.
    QCOMPARE(MainWindowFixture::openPopups(), QStringList({"External Power", "LED Light", "Pull Up/Down"}));

    MainWindowFixture::popup(QStringLiteral("External Power"))->close();
    QCOMPARE(MainWindowFixture::openPopups(), QStringList({"LED Light", "Pull Up/Down"}));
    QVERIFY(!f.form.PowerHighlight->Lit());
    // PullHighlight1 was the one clicked. Asking PullHighlight3 here and PullHighlight0 at the end
    // shows that the whole group follows the shared window.
    QVERIFY(f.form.PullHighlight3->Lit() && f.form.LedHighlight->Lit());
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("&External Power"))->isChecked());
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&Pull Up/Down"))->isChecked());
    QVERIFY(f.entry(QStringLiteral("&Options"), QStringLiteral("LED Light"))->isChecked());

    QTest::mouseClick(MainWindowFixture::popup(QStringLiteral("Pull Up/Down"))->DoneButton(), Qt::LeftButton);
    QCOMPARE(MainWindowFixture::openPopups(), QStringList({"LED Light"}));
    QVERIFY(!f.form.PullHighlight0->Lit());
}

// In each row the client height is the panel height plus 109: 121 gives 230, 9 gives 118 and 89
// gives 198.
void tst_Highlights::popupGeometry_data()
{
    QTest::addColumn<QString>("highlight");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QPoint>("outerTopLeft");
    QTest::addColumn<int>("outerWidth"); // 0: the client width plus the frame
    QTest::addColumn<QRect>("panel");
    QTest::newRow("External Power") << "PowerHighlight" << QSize(296, 230) << QPoint(233, 456) << 0
                                    << QRect(0, 0, 296, 121);
    // Laid out at -184: kept at the screen's left edge.
    QTest::newRow("USB Connector") << "USBHighlight" << QSize(242, 118) << QPoint(0, 248) << 0
                                   << QRect(0, 0, 242, 9);
    // This window is wider than its 145 pixel panel, so the row fixes the outer width of 194. The
    // client width of 0 is not compared.
    QTest::newRow("Future Options") << "OptHighlight" << QSize(0, 198) << QPoint(336, 16) << 194
                                    << QRect(0, 0, 145, 89);
}

// Expects the panel at the top left of the window and everything else measured from the bottom and
// right edges, so the same formulas hold for each row.
void tst_Highlights::popupGeometry()
{
    QFETCH(QString, highlight);
    QFETCH(QSize, client);
    QFETCH(QPoint, outerTopLeft);
    QFETCH(int, outerWidth);
    QFETCH(QRect, panel);
    MainWindowFixture f(false); // the board image stays where it was laid out
    QVERIFY(f.show());
    // The expected corners are the laid out panel positions, which hold only while the board image
    // is at this place.
    QCOMPARE(f.form.BoardImage1->pos(), QPoint(134, 2));
    auto *h = f.form.findChild<TBoardHighlight *>(highlight);
    f.hover(h);
    TPopupForm *popup = h->Popup();
    QTRY_COMPARE(platform::outerRect(popup).topLeft(), outerTopLeft);
    const QMargins frame = popup->KnownFrame();
    if (outerWidth)
        QCOMPARE(platform::outerRect(popup).width(), outerWidth);
    else
        QCOMPARE(popup->width(), client.width());
    QCOMPARE(popup->height(), client.height());
    QCOMPARE(platform::outerRect(popup).size(),
             popup->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    // The panel now reports its place inside the popup window, no longer the one it had on the
    // main window.
    QCOMPARE(h->RadioPanel()->geometry(), panel);
    const int cw = popup->width();
    const int ch = popup->height();
    // Counted from the bottom: the status bar takes 19 pixels, the 25 pixel buttons sit directly
    // on it, and 6 pixels above them ends the 58 pixel memo. With a height of 230 the memo runs
    // from 122 to 180, the buttons from 186 to 211.
    QCOMPARE(popup->StatusMemo()->geometry(), QRect(6, ch - 108, cw - 12, 58));
    QCOMPARE(popup->DoneButton()->geometry(), QRect(cw - 64, ch - 44, 58, 25));
    QCOMPARE(popup->PreviousButton()->geometry(), QRect(6, ch - 44, 58, 25));
    // Centred with integer division: a width of 296 gives (296 - 58) / 2 = 119.
    QCOMPARE(popup->NextButton()->geometry(), QRect((cw - 58) / 2, ch - 44, 58, 25));
    QCOMPARE(popup->PopupStatus->geometry(), QRect(0, ch - 19, cw, 19));
    // Repeats one row in plain numbers, as a check on the formulas themselves.
    if (highlight == QLatin1String("PowerHighlight")) {
        QCOMPARE(popup->StatusMemo()->geometry(), QRect(6, 122, 284, 58));
        QCOMPARE(popup->DoneButton()->y(), 186);
        QCOMPARE(popup->PopupStatus->y(), 211);
    }
}

// A window opens at its panel's laid out position plus the distance the board image has moved,
// then is kept on the screen. The expected place is computed from the actual screen, so no
// particular size is assumed.
void tst_Highlights::popupFollowsTheBoardImagesMove()
{
    MainWindowFixture f;
    QVERIFY(f.show());
    const QPoint moved = f.form.BoardImage1->pos() - QPoint(134, 2);
    // Without a real move the test would pass even if the windows ignored the board image.
    QVERIFY(!moved.isNull());
    for (TBoardHighlight *h : {f.form.PowerHighlight, f.form.DCINHighlight, f.form.PullHighlight2}) {
        // Must be read before the hover, because opening the window moves the panel into it and
        // changes its position.
        const QPoint laidOut = h->RadioPanel()->pos();
        f.hover(h);
        TPopupForm *popup = h->Popup();
        QTRY_VERIFY(!popup->KnownFrame().isNull());
        const QSize outer = platform::outerRect(popup).size();
        const QSize screen = platform::screenSize();
        QPoint expected = laidOut + moved;
        // For example, DCINPanel at x -72 with a move of 50 gives -22 and is held at 0, while a
        // move of 100 gives 28 and stays. At the far side the window is pulled back until its
        // outer edge meets the screen's.
        expected.setX(expected.x() < 0 ? 0 : qMin(expected.x(), screen.width() - outer.width()));
        expected.setY(expected.y() < 0 ? 0 : qMin(expected.y(), screen.height() - outer.height()));
        QTRY_COMPARE(platform::outerRect(popup).topLeft(), expected);
        f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    }
}

// The correction belongs to the first opening only. Later openings keep the position the window
// was left at, even one that is partly off the screen.
void tst_Highlights::stickingOutIsMovedInAtBuildOnly()
{
    MainWindowFixture f(false);
    QVERIFY(f.show());
    TBoardHighlight *h = f.form.DataHighlight; // its panel lies at 744: the window would stick out
    f.hover(h);
    TPopupForm *popup = h->Popup();
    QTRY_VERIFY(!popup->KnownFrame().isNull());
    const QSize screen = platform::screenSize();
    // QRect::right() is the last pixel inside, hence the - 1. The check needs a screen too narrow
    // for a window starting at 744, whose panel alone reaches to 986.
    QTRY_COMPARE(platform::outerRect(popup).right(), screen.width() - 1);
    // The height needed no correction, so the top stays at the panel's laid out 56.
    QCOMPARE(platform::outerRect(popup).top(), 56);
    f.pointTo(f.form.ClientArea(), QPoint(2, 2));
    QVERIFY(popup->isHidden());
    // Moved partly off the screen by the user, it opens there again.
    popup->move(screen.width() - 50, screen.height() - 40);
    f.hover(h);
    QVERIFY(popup->isVisible());
    QTRY_COMPARE(platform::outerRect(popup).topLeft(), QPoint(screen.width() - 50, screen.height() - 40));
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_Highlights)
#include "tst_highlights.moc"
