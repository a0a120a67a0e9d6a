// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The popup window: its geometry rules, the controls it builds, activation and closing.

#include "BoardFixture.h"
#include "PlatformRecorder.h"
#include "PopupLayout.h"
#include "WindowGeometry.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

// Checks the popup window in two ways. The first four cases feed plain numbers to the layout
// functions popupControlPlaces, popupFirstClientSize, popupPlacement and keepOnScreen, each from a
// table of rows, and need no popup. The others build a board with BoardFixture, show it, open the
// popup by calling CMMouseEnter on a highlight and only then ask that highlight for its Popup. The
// platform settles size, place and focus in its own time, so such values are awaited with the
// QTRY_ macros before the ones that depend on them are compared directly.
class tst_PopupForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then runs the slot of the plain name once per
    // row, so the two names of a pair must stay in step.
    void controlPlaces_data();
    void controlPlaces();
    void firstClientSize_data();
    void firstClientSize();
    void placement_data();
    void placement();
    void keepOnScreen_data();
    void keepOnScreen();

    // From here on each case shows real windows and makes its own recorder and fixture, so a spot
    // lit or pinned in one case does not carry over to the next.
    void builtWithItsPanel();
    void narrowPanelKeepsItsWidthAtTheLeft();
    void builtWithoutPanel();
    void panelWithoutLinesGivesAnEmptyMemo();
    void activationReachesTheGroupAndThePanelEvents();
    void closingHidesAndDarkensTheGroup();
    void controlsFollowTheWindowSize();
};

using platform::Anchor;
using platform::Anchors;

// The rects of a row stand in the order status bar, Previous, Next, Done, memo. For a client of
// 296 x 230 the status bar takes the last 19 rows (230 - 19 = 211), the buttons start 44 above the
// bottom (186), Done starts at 296 - 64 = 232, and the memo ends 6 above the buttons: 186 - 6 - 58
// = 122.
void tst_PopupForm::controlPlaces_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("memoHeight");
    QTest::addColumn<QList<QRect>>("rects");
    // The "External Power" window: panel 296 x 121, memo 58 -> client 296 x 230.
    QTest::newRow("external power") << QSize(296, 230) << 58
                                    << QList<QRect>{{0, 211, 296, 19},
                                                    {6, 186, 58, 25},
                                                    {119, 186, 58, 25},
                                                    {232, 186, 58, 25},
                                                    {6, 122, 284, 58}};
    // Odd free width: (241 - 58) / 2 = 91.5 -> 91.
    QTest::newRow("odd width") << QSize(241, 118) << 58
                               << QList<QRect>{{0, 99, 241, 19},
                                               {6, 74, 58, 25},
                                               {91, 74, 58, 25},
                                               {177, 74, 58, 25},
                                               {6, 10, 229, 58}};
    // Narrower than the buttons: the halving truncates toward zero.
    QTest::newRow("tiny")
        << QSize(57, 100) << 20
        << QList<QRect>{{0, 81, 57, 19}, {6, 56, 58, 25}, {0, 56, 58, 25}, {-7, 56, 58, 25}, {6, 30, 45, 20}};
}

// Goes through the five places by index, so the order of the returned array is part of what is
// checked, not just its contents.
void tst_PopupForm::controlPlaces()
{
    QFETCH(QSize, client);
    QFETCH(int, memoHeight);
    QFETCH(QList<QRect>, rects);
    const auto places = popupControlPlaces(client.width(), client.height(), memoHeight);
    const QStringList names{"PopupStatus", "PreviousButton", "NextButton", "DoneButton", "StatusMemo"};
    // Anchors decide what a later resize does: left with right stretches a control, right alone
    // moves it along with that edge, and NextButton has neither, which keeps it centred. The memo
    // holds on to all four sides and so takes up the added height as well.
    const QList<Anchors> anchors{Anchors(Anchor::Left) | Anchor::Right | Anchor::Bottom,
                                 Anchors(Anchor::Left) | Anchor::Bottom, Anchors(Anchor::Bottom),
                                 Anchors(Anchor::Right) | Anchor::Bottom, platform::AllAnchors};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(QString::fromLatin1(places[size_t(i)].name), names.at(i));
        QCOMPARE(places[size_t(i)].rect, rects.at(i));
        QCOMPARE(places[size_t(i)].anchors, anchors.at(i));
    }
}

// The window is at least 194 x 122 overall, frame included. A row asks either for a client size
// or, with outer set, for an overall size; the expected value is a client size in both cases. The
// tool frame used here adds 1 + 1 = 2 columns and 20 + 5 = 25 rows.
void tst_PopupForm::firstClientSize_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("outer");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("expected");
    const QMargins toolFrame(1, 20, 1, 5);
    QTest::newRow("external power") << QSize(296, 230) << false << toolFrame << QSize(296, 230);
    // 118 + 25 rows of frame is over 122: stays.
    QTest::newRow("usb connector") << QSize(242, 118) << false << toolFrame << QSize(242, 118);
    // 145 + 2 is under 194 overall: widened to 194 overall.
    QTest::newRow("future options") << QSize(145, 198) << false << toolFrame << QSize(192, 198);
    // With empty margins the client size counts as the overall size, so both minimums apply
    // unreduced: 145 becomes 194 and 100 becomes 122.
    QTest::newRow("frame not known") << QSize(145, 100) << false << QMargins() << QSize(194, 122);
    // An outer request has the frame taken off: 194 - 2 = 192 and 141 - 25 = 116.
    QTest::newRow("without panel") << QSize(194, 141) << true << toolFrame << QSize(192, 116);
    // The minimum is applied before the frame is taken off: 100 x 50 is raised to 194 x 122, and a
    // frame of 2 on each side leaves 190 x 118.
    QTest::newRow("small outer") << QSize(100, 50) << true << QMargins(2, 2, 2, 2) << QSize(190, 118);
}

void tst_PopupForm::firstClientSize()
{
    QFETCH(QSize, requested);
    QFETCH(bool, outer);
    QFETCH(QMargins, frame);
    QFETCH(QSize, expected);
    QCOMPARE(popupFirstClientSize(requested, outer, frame), expected);
}

// On a board image the popup goes where the panel was laid out, shifted by as much as the parent
// has moved since: 216 - 134 = 82 across and 120 - 2 = 118 down.
void tst_PopupForm::placement_data()
{
    QTest::addColumn<bool>("hasPanel");
    QTest::addColumn<bool>("boardImage");
    QTest::addColumn<QPoint>("expected");
    // Panel laid out at (233, 456); parent now at (216, 120), at (134, 2) when first painted,
    // 500 high.
    QTest::newRow("panel on a board image") << true << true << QPoint(233 + 82, 456 + 118);
    // With any other kind of parent the place of the panel is not used, and the popup starts at
    // the parent's own position.
    QTest::newRow("panel, other parent") << true << false << QPoint(216, 120);
    // Without a panel the kind of parent makes no difference even though boardImage is set: the
    // popup goes under the parent, at 120 + 500 + 38 = 658.
    QTest::newRow("no panel") << false << true << QPoint(216, 120 + 500 + 38);
}

void tst_PopupForm::placement()
{
    QFETCH(bool, hasPanel);
    QFETCH(bool, boardImage);
    QFETCH(QPoint, expected);
    // The same panel place and parent values are given in every row, so a row can only differ from
    // another through its two flags.
    PopupPlacementInput input;
    input.hasPanel = hasPanel;
    input.parentIsBoardImage = boardImage;
    input.panelPlace = QPoint(233, 456);
    input.parentPos = QPoint(216, 120);
    input.parentDesignPos = QPoint(134, 2);
    input.parentHeight = 500;
    QCOMPARE(popupPlacement(input), expected);
}

// The screen is 1024 x 768. A window past the right or bottom edge is moved back until it ends at
// that edge, and one that starts left of or above the screen is moved to 0.
void tst_PopupForm::keepOnScreen_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    const QSize window(244, 143);
    QTest::newRow("inside") << QPoint(10, 20) << window << QPoint(10, 20);
    QTest::newRow("left of the screen") << QPoint(-102, 20) << window << QPoint(0, 20);
    QTest::newRow("above the screen") << QPoint(10, -5) << window << QPoint(10, 0);
    QTest::newRow("right edge") << QPoint(900, 20) << window << QPoint(1024 - 244, 20);
    QTest::newRow("bottom edge") << QPoint(10, 700) << window << QPoint(10, 768 - 143);
    // The limits are inclusive: 780 + 244 = 1024 and 625 + 143 = 768 touch both edges, and the
    // place stays as it is.
    QTest::newRow("exactly fits") << QPoint(780, 625) << window << QPoint(780, 625);
    // The right edge wins over the left one: a window 1100 wide is put at 1024 - 1100 = -76 and is
    // not moved back to 0, so its right end stays in view.
    QTest::newRow("wider than the screen") << QPoint(10, 20) << QSize(1100, 100) << QPoint(-76, 20);
}

void tst_PopupForm::keepOnScreen()
{
    QFETCH(QPoint, place);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    // The leading :: is needed, since inside this class the plain name finds the test slot and
    // hides the function being tested.
    QCOMPARE(::keepOnScreen(place, outer, QSize(1024, 768)), expected);
}

namespace {

// The frame the platform puts around the popup window (known once it is shown).
QSize frameExtra(const QWidget *window)
{
    // The size of a QWidget leaves out the window frame, so the difference to the outer rectangle
    // is what the frame adds in both directions.
    return platform::outerRect(window).size() - window->size();
}

} // namespace

// Follows one panel into its popup: the window takes its size from the panel and the memo height,
// the panel becomes a child of the window at its top left, and the panel's lines fill the memo.
void tst_PopupForm::builtWithItsPanel()
{
    PlatformRecorder recorder;
    BoardFixture f;
    // The second line is a single blank. It must survive in the memo text, yet be gone from the
    // description given to screen readers.
    TRadioPanel *panel =
        f.addPanel("Panel", QRect(233, 30, 296, 121), {QStringLiteral("One"), QStringLiteral(" ")});
    // Differs from the height of 58 seen in the other cases, which shows that the panel's own
    // value is used in the layout.
    panel->SetMemoHeight(40);
    // A plain QWidget does not accept the focus, so the panel has a child and still nothing to
    // focus.
    auto *child = new QWidget(panel);
    child->setGeometry(5, 5, 20, 20);
    TBoardHighlight *h =
        f.add("H", QRect(10, 10, 40, 30), htCalibration, QStringLiteral("&Cal Point"), panel);
    // The board is shown before the highlight is entered, so the popup is placed against a parent
    // that already has its final position.
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    TPopupForm *popup = h->Popup();
    QVERIFY(popup);
    QCOMPARE(popup->parent(), h);
    QVERIFY(popup->windowFlags() & Qt::Tool);
    QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    // The ampersand marks a menu shortcut and is dropped for the window title.
    QCOMPARE(popup->windowTitle(), QStringLiteral("Cal Point"));
    QCOMPARE(popup->Tag(), int(htCalibration));
    // Client: panel width, panel height + memo + 51.
    QTRY_COMPARE(popup->size(), QSize(296, 121 + 40 + 51));
    // Compared only after the awaited size above, because the first size becomes the minimum.
    QCOMPARE(popup->minimumSize(), popup->size());
    QCOMPARE(panel->parentWidget(), popup);
    QCOMPARE(panel->geometry(), QRect(0, 0, 296, 121));
    QVERIFY(panel->isVisible());
    QVERIFY(panel->InPopup());
    QCOMPARE(panel->StatusMemo(), popup->StatusMemo());
    QCOMPARE(popup->StatusMemo()->toPlainText(), QStringLiteral("One\n "));
    QVERIFY(popup->StatusMemo()->isReadOnly());
    // Client height is 212, so the memo starts at 122, just below the 121 rows of the panel.
    QCOMPARE(popup->StatusMemo()->geometry(), QRect(6, 212 - 44 - 6 - 40, 284, 40));
    QCOMPARE(popup->PopupStatus->objectName(), QStringLiteral("PopupStatus"));
    QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 193, 296, 19));
    QCOMPARE(popup->DoneButton()->text(), QStringLiteral("Done"));
    QVERIFY(!popup->DoneButton()->autoDefault());
    // Where the panel was laid out; the board image has not moved. The window's frame is
    // its outer top-left.
    QTRY_COMPARE(platform::outerRect(popup).topLeft(), QPoint(233, 30));
    // A panel without controls that take the focus: the focus goes to Done, described for
    // screen readers by the spot's whole text; the text stays where it is, named by the spot.
    QTRY_COMPARE(QApplication::focusWidget(), popup->DoneButton());
    QCOMPARE(popup->DoneButton()->accessibleDescription(), QStringLiteral("One"));
    QCOMPARE(popup->StatusMemo()->accessibleName(), QStringLiteral("Cal Point"));
    QCOMPARE(frameExtra(popup) + popup->size(), platform::outerRect(popup).size());
}

// A panel of 145 is narrower than the window may be. The window is widened to 194 overall, while
// the panel keeps its width and the memo and status bar follow the wider client area.
void tst_PopupForm::narrowPanelKeepsItsWidthAtTheLeft()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *panel = f.addPanel("OptPanel", QRect(336, 16, 145, 89));
    TBoardHighlight *h =
        f.add("H", QRect(10, 10, 40, 30), htOptions, QStringLiteral("&Future Options"), panel);
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    TPopupForm *popup = h->Popup();
    // Awaits the outer width, since the client width depends on the frame; the later checks are
    // therefore relative to the window's own width.
    QTRY_COMPARE(platform::outerRect(popup).width(), 194);
    QCOMPARE(popup->height(), 89 + 58 + 51);
    QCOMPARE(panel->geometry(), QRect(0, 0, 145, 89));
    QCOMPARE(popup->StatusMemo()->width(), popup->width() - 12);
    QCOMPARE(popup->PopupStatus->width(), popup->width());
    // The window can grow but not shrink below its first size.
    QCOMPARE(popup->minimumSize(), popup->size());
}

// With no panel there are no lines and no height to take over, so the outer size is fixed, the
// memo is empty and keeps its height of 58.
void tst_PopupForm::builtWithoutPanel()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htSettings, QStringLiteral("Bare"));
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    TPopupForm *popup = h->Popup();
    QTRY_COMPARE(platform::outerRect(popup).size(), QSize(194, 141));
    // Below the board: its left, 38 pixels under its bottom edge.
    QCOMPARE(platform::outerRect(popup).topLeft(), QPoint(20, 10 + 500 + 38));
    QVERIFY(popup->StatusMemo()->toPlainText().isEmpty());
    QCOMPARE(popup->StatusMemo()->height(), 58);
    QTRY_COMPARE(QApplication::focusWidget(), popup->DoneButton());
}

// Unlike the case without a panel, the size here still comes from the panel: 9 + 58 + 51 = 118
// high. Only the text is missing.
void tst_PopupForm::panelWithoutLinesGivesAnEmptyMemo()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *panel = f.addPanel("Panel", QRect(100, 100, 200, 9));
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htOptions, QStringLiteral("Empty"), panel);
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    QVERIFY(h->Popup()->StatusMemo()->toPlainText().isEmpty());
    QTRY_COMPARE(h->Popup()->size(), QSize(200, 9 + 58 + 51));
}

// Activation belongs to the whole group: b has the same caption as a, was never entered and has no
// panel, yet it turns active and inactive together with a.
void tst_PopupForm::activationReachesTheGroupAndThePanelEvents()
{
    PlatformRecorder recorder;
    recorder.setCursor(QPoint(-3000, -3000));
    BoardFixture f;
    TRadioPanel *panel = f.addPanel("Panel", QRect(300, 100, 200, 60));
    QStringList events;
    // The sender is the popup and not the panel, which is why the class name is put into the event
    // text.
    panel->OnActivate = [&](QObject *sender) {
        events << QStringLiteral("activate ") + sender->metaObject()->className();
    };
    panel->OnDeactivate = [&](QObject *) { events << QStringLiteral("deactivate"); };
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htSettings, QStringLiteral("G"), panel);
    TBoardHighlight *b = f.add("B", QRect(10, 60, 40, 30), htSettings, QStringLiteral("G"));
    QVERIFY(f.show());
    a->CMMouseEnter(false);
    a->Click();
    QTRY_VERIFY(a->PopupActive() && b->PopupActive());
    // Addresses are compared, so the highlight must be showing that very bitmap and not one that
    // merely looks equal.
    QCOMPARE(&a->CurrentBitmap(), &a->ActiveBitmap());
    QVERIFY(events.contains(QStringLiteral("activate TPopupForm")));
    // The main window takes the focus back: the pinned window is no longer active.
    f.window.activateWindow();
    QTRY_VERIFY(!a->PopupActive() && !b->PopupActive());
    QCOMPARE(&b->CurrentBitmap(), &b->LitBitmap());
    QVERIFY(events.contains(QStringLiteral("deactivate")));
    // Losing the activation only changes the bitmaps from active to lit; a pinned window stays
    // open.
    QVERIFY(a->Popup()->isVisible());
}

// Closing hides the window without destroying it. The highlights go dark and the menu entry loses
// its check mark, while the pin stays set.
void tst_PopupForm::closingHidesAndDarkensTheGroup()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&G"));
    TBoardHighlight *b = f.add("B", QRect(10, 60, 40, 30), htSettings, QStringLiteral("&G"));
    QVERIFY(f.show());
    a->CMMouseEnter(false);
    a->Click();
    // A QPointer turns null when its object is destroyed, so it can tell a hidden window from a
    // deleted one.
    QPointer<TPopupForm> popup = a->Popup();
    // Set beforehand so that the check after closing can see the flag being reset.
    popup->SetCloseOnLeave(true);
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&G"))->isChecked());
    // The close box.
    QVERIFY(popup->close());
    QVERIFY(popup);
    QVERIFY(popup->isHidden());
    QVERIFY(!popup->CloseOnLeave());
    QVERIFY(!a->Lit() && !b->Lit());
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("&G"))->isChecked());
    // Closing does not unpin; showing again does.
    QVERIFY(a->Pinned());
    // Gives pending events a turn, after which the window must still be there.
    QCoreApplication::processEvents();
    QVERIFY(popup);
    // The window goes with its highlight.
    delete a;
    QVERIFY(!popup);
}

// The window grows by 100 x 50. The memo takes all of it (284 + 100 = 384, 58 + 50 = 108) and
// keeps its top at 122, the buttons and status bar move down by 50, and the panel keeps its size.
void tst_PopupForm::controlsFollowTheWindowSize()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *panel = f.addPanel("Panel", QRect(300, 100, 296, 121));
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htSettings, QStringLiteral("Resize"), panel);
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    TPopupForm *popup = h->Popup();
    // The first size must be settled before resizing, or the platform's late size could replace
    // the one asked for.
    QTRY_COMPARE(popup->size(), QSize(296, 230));
    popup->resize(396, 280);
    QTRY_COMPARE(popup->DoneButton()->geometry(), QRect(396 - 64, 280 - 44, 58, 25));
    QCOMPARE(popup->PreviousButton()->pos(), QPoint(6, 236));
    QCOMPARE(popup->NextButton()->pos(), QPoint((396 - 58) / 2, 236)); // stays centred
    QCOMPARE(popup->StatusMemo()->geometry(), QRect(6, 122, 384, 108));
    QCOMPARE(popup->PopupStatus->geometry(), QRect(0, 261, 396, 19));
    QCOMPARE(panel->geometry(), QRect(0, 0, 296, 121));
}

// Creates the QApplication that widgets need before running the slots.
QTEST_MAIN(tst_PopupForm)
#include "tst_popupform.moc"
