// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The board highlight on a board image of its own: rings, linking, pinning, the popup window's
// life, the kind menus and the walk, and the radio panel setter.

#include "BoardFixture.h"
#include "DesignMode.h"
#include "HighlightKinds.h"
#include "PlatformRecorder.h"
#include "Shading.h"
#include "WindowGeometry.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <utility>

// QtTest pairs a slot ending in _data with the slot of the same name without the ending, so the
// two have to be renamed together.
class tst_BoardHighlight : public QObject
{
    Q_OBJECT

private slots:
    void kindDecidesColourAndStrengths_data();
    void kindDecidesColourAndStrengths();
    void ringsAreShadedFromThePictureBeneath();
    void shownImageFollowsLitAndActive_data();
    void shownImageFollowsLitAndActive();
    void laterKindChangeKeepsTheLook();
    void onePixelHighlightShowsThePictureUnshaded();

    void linkedHighlightsLightTogetherAndShareOneWindow();
    void forwardedEntryToALitHighlightDoesNothing();
    void leavingIntoTheWindowPinsItUntilItIsLeft();
    void emptyTitlesAreLinked();
    void groupWithoutWindowGoesDarkOnLeaving();
    void popupActivationBringsTheGroupToTheFront_data();
    void popupActivationBringsTheGroupToTheFront();
    void matchingFormPreventsAWindow_data();
    void matchingFormPreventsAWindow();
    void clickOnHiddenGroupWindowShowsItPinned();
    void reShowOpensUnpinnedWhereItWasLeft();
    void withoutBoardImageParent();

    void kindMenusStandInOrder();
    void entriesAreNamedFromTheTitle_data();
    void entriesAreNamedFromTheTitle();
    void emptyTitleMakesTheKindMenuOnly();
    void unpaintedHighlightHasNoEntryAndIsNeverReached();
    void entryOpensPinnedAndClosesWhenChecked();
    void checkedEntryClosesWindowAnotherMemberBuilt();
    void stepsWrapWithinTheKind();
    void singleEntryStepReopensTheSameWindow();
    void stepsSkipEntriesNoHighlightMade();

    void runTimeConflictIsRefusedSilently();
    void designTimeConflictShowsTheErrorBox();
    void designTimeAssignmentOffersToSynchroniseLinked_data();
    void designTimeAssignmentOffersToSynchroniseLinked();
    void loadingAsksNoQuestions();
    void withoutParentAnyPanelIsTaken();
};

namespace {

// A pointer position outside the windows of these tests. Leaving a highlight with the pointer here
// does not count as moving into its popup window.
const QPoint FarAway(-3000, -3000);

// Forces the alpha byte to opaque, so that pixels from images of different formats compare by
// colour alone.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

} // namespace

// The colour values hold blue in the high byte and red in the low one: 0x00FF0000 is blue, and
// 0x0000FFFF is red plus green, which makes yellow.
void tst_BoardHighlight::kindDecidesColourAndStrengths_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("color");
    QTest::addColumn<float>("idle");
    QTest::addColumn<float>("active");
    QTest::addColumn<float>("lit");
    QTest::newRow("options blue") << int(htOptions) << 0x00FF0000u << 0.25f << 1.0f << 0.5f;
    QTest::newRow("settings yellow") << int(htSettings) << 0x0000FFFFu << 0.5f << 1.0f << 0.75f;
    QTest::newRow("calibration red") << int(htCalibration) << 0x000000FFu << 0.5f << 1.0f << 0.75f;
}

void tst_BoardHighlight::kindDecidesColourAndStrengths()
{
    QFETCH(int, kind);
    QFETCH(uint, color);
    QFETCH(float, idle);
    QFETCH(float, active);
    QFETCH(float, lit);
    // Without a parent, so only the defaults and the kind's table values are tested. The defaults
    // come first because SetHighlightType below replaces the kind.
    TBoardHighlight highlight;
    QCOMPARE(highlight.size(), QSize(65, 65));
    QCOMPARE(highlight.HighlightType(), htSettings);
    QVERIFY(highlight.CreatePopup());
    highlight.SetHighlightType(THighlightType(kind));
    QCOMPARE(highlight.Color(), TColor(color));
    QCOMPARE(highlight.IdleStrength(), idle);
    QCOMPARE(highlight.ActiveStrength(), active);
    QCOMPARE(highlight.LitStrength(), lit);
}

void tst_BoardHighlight::ringsAreShadedFromThePictureBeneath()
{
    BoardFixture f;
    // Straddles the picture's two halves: left dark green, right grey.
    TBoardHighlight *h = f.add("H", QRect(268, 100, 65, 65), htSettings, QStringLiteral("Spot"));
    QVERIFY(f.show());
    // The picture turns grey at board column 300, which is column 300 - 268 = 32 of the highlight.
    // The samples below at x = 4 therefore lie on green and those at x = 60 on grey.
    const QImage beneath = f.board->RenderArea(h->geometry());
    // The corners of the square lie outside the ellipse, so in all three images they must still
    // show the bare picture.
    for (const QImage *image : {&h->IdleBitmap(), &h->ActiveBitmap(), &h->LitBitmap()}) {
        QCOMPARE(image->size(), QSize(65, 65));
        for (const QPoint corner : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 64), QPoint(64, 64)})
            QCOMPARE(at(*image, corner.x(), corner.y()), at(beneath, corner.x(), corner.y()));
    }
    // The crest of the idle ring on the grey side: 200 * 0.5 + 255 * 0.5 = 227.5 -> 228.
    QCOMPARE(QColor(at(h->IdleBitmap(), 60, 32)), QColor(228, 228, 100));
    // On the green side: 30*0.5 + 127.5 = 142.5 -> 142, 90*0.5 + 127.5 = 172.5 -> 172, 40*0.5 = 20.
    QCOMPARE(QColor(at(h->IdleBitmap(), 4, 32)), QColor(142, 172, 20));
    // What is on screen is the idle image.
    const QImage shown = h->grab().toImage();
    // One point on the ring and one at the centre: the grabbed widget must agree with the idle
    // image at both.
    QCOMPARE(at(shown, 60, 32), at(h->IdleBitmap(), 60, 32));
    QCOMPARE(at(shown, 32, 32), at(h->IdleBitmap(), 32, 32));
}

// Being lit or being active alone gives the same middle strength; only the two together give the
// strongest ring.
void tst_BoardHighlight::shownImageFollowsLitAndActive_data()
{
    QTest::addColumn<bool>("lit");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("image");
    QTest::newRow("neither") << false << false << "idle";
    QTest::newRow("lit") << true << false << "lit";
    QTest::newRow("active") << false << true << "lit";
    QTest::newRow("both") << true << true << "active";
}

void tst_BoardHighlight::shownImageFollowsLitAndActive()
{
    QFETCH(bool, lit);
    QFETCH(bool, active);
    QFETCH(QString, image);
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(100, 100, 65, 65), htOptions, QStringLiteral("Spot"));
    // Without a popup window, entering only lights the highlight, and no real window activation
    // can disturb the active state that is set by hand below.
    h->SetCreatePopup(false);
    QVERIFY(f.show());
    if (lit)
        h->CMMouseEnter(false);
    h->SetPopupActive(active, true);
    QCOMPARE(h->Lit(), lit);
    QCOMPARE(h->PopupActive(), active);
    const QImage &expected = image == QLatin1String("idle")  ? h->IdleBitmap()
                             : image == QLatin1String("lit") ? h->LitBitmap()
                                                             : h->ActiveBitmap();
    // Compares addresses, not pixels: the current bitmap has to be one of the three images the
    // highlight holds, so a row cannot pass merely because two images look alike.
    QCOMPARE(&h->CurrentBitmap(), &expected);
    // Retried because the repaint after a state change may come only with a later turn of the
    // event loop.
    QTRY_COMPARE(at(h->grab().toImage(), 60, 32), at(expected, 60, 32));
}

void tst_BoardHighlight::laterKindChangeKeepsTheLook()
{
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(100, 100, 65, 65), htSettings, QStringLiteral("Spot"));
    QVERIFY(f.show());
    // A QImage value of its own, which keeps the old pixels even when the highlight shades its
    // image anew.
    const QImage before = h->IdleBitmap();
    h->SetHighlightType(htCalibration);
    QCOMPARE(h->Color(), TColor(0x000000FF));
    // Paints at once. Outside design mode a highlight that has already painted keeps its idle
    // image, although Color() reports the new kind straight away.
    h->repaint();
    QCOMPARE(h->IdleBitmap(), before);
    // The active and lit rings, shaded only when first asked for, take the colours of the
    // paint that built the idle one too.
    const THighlightKindInfo &built = highlightKindInfo(htSettings);
    const QImage beneath = f.board->RenderArea(h->geometry()).convertToFormat(QImage::Format_RGB32);
    QImage active = beneath.copy();
    // The expected ring is shaded here from the settings kind, the one in force at the first
    // paint. 64 is the index of the last column and row of the 65 x 65 image.
    ShadeEllipse(active, 64, 64, true, built.color, built.activeStrength);
    QImage lit = beneath.copy();
    ShadeEllipse(lit, 64, 64, false, built.color, built.litStrength);
    QCOMPARE(h->ActiveBitmap(), active);
    QCOMPARE(h->LitBitmap(), lit);
    // ... whereas a control being designed is shaded anew at every paint.
    setupctrls::setDesignMode(&f.window, true);
    h->repaint();
    QVERIFY(h->IdleBitmap() != before);
    // Yellow and red both have no blue, and the two kinds share the idle strength 0.5, so the blue
    // channel is the same whichever of them shaded the pixel.
    QCOMPARE(QColor(at(h->IdleBitmap(), 32, 32)).blue(), QColor(at(before, 32, 32)).blue());
}

// A highlight one pixel wide or high leaves no room for a ring. Both directions are tried, and all
// three images must equal the plain picture.
void tst_BoardHighlight::onePixelHighlightShowsThePictureUnshaded()
{
    BoardFixture f;
    TBoardHighlight *tall = f.add("Tall", QRect(100, 100, 1, 40), htSettings, QStringLiteral("A"));
    TBoardHighlight *wide = f.add("Wide", QRect(100, 200, 40, 1), htSettings, QStringLiteral("B"));
    QVERIFY(f.show());
    for (TBoardHighlight *h : {tall, wide}) {
        const QImage beneath = f.board->RenderArea(h->geometry());
        for (const QImage *image : {&h->IdleBitmap(), &h->ActiveBitmap(), &h->LitBitmap()})
            QCOMPARE(image->convertToFormat(QImage::Format_RGB32), beneath);
    }
}

void tst_BoardHighlight::linkedHighlightsLightTogetherAndShareOneWindow()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *panel = f.addPanel("Panel", QRect(400, 50, 194, 60), {QStringLiteral("Line")});
    // Highlights are linked when title and kind both agree. A1 and A2 form a group, Other has the
    // same title but another kind, and B's title lacks the ampersand, which is enough to keep it
    // out.
    TBoardHighlight *a1 = f.add("A1", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Pull"), panel);
    TBoardHighlight *other = f.add("Other", QRect(60, 10, 40, 30), htOptions, QStringLiteral("&Pull"));
    TBoardHighlight *a2 = f.add("A2", QRect(10, 60, 40, 30), htSettings, QStringLiteral("&Pull"), panel);
    TBoardHighlight *b = f.add("B", QRect(10, 110, 40, 30), htSettings, QStringLiteral("Pull"));
    QVERIFY(f.show());

    a2->CMMouseEnter(false);
    QVERIFY(a1->Lit() && a2->Lit());
    QVERIFY(!other->Lit() && !b->Lit());
    // The entered member built the group's window; the other member found it by caption and Tag.
    QVERIFY(a2->Popup());
    QVERIFY(!a1->Popup());
    QVERIFY(a2->Popup()->isVisible());
    QCOMPARE(a2->Popup()->windowTitle(), QStringLiteral("Pull"));
    // The Tag holds the kind, which keeps windows apart when groups of different kinds have the
    // same caption.
    QCOMPARE(a2->Popup()->property("Tag").toInt(), int(htSettings));

    // Leaving the other member with the pointer away from the window closes it; all go dark.
    recorder.setCursor(FarAway);
    a1->CMMouseLeave(false);
    QVERIFY(a2->Popup()->isHidden());
    QVERIFY(!a1->Lit() && !a2->Lit());

    // Entering the other member now shows the same window through its owner.
    a1->CMMouseEnter(false);
    // A1 still has no window of its own: the group goes on using the one A2 built, and the count
    // below confirms that no second one was made.
    QVERIFY(!a1->Popup());
    QVERIFY(a2->Popup()->isVisible());
    QCOMPARE(f.board->findChildren<TPopupForm *>().size(), 1);
}

void tst_BoardHighlight::forwardedEntryToALitHighlightDoesNothing()
{
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htSettings, QStringLiteral("Spot"));
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    QVERIFY(h->Popup()->isVisible());
    h->Popup()->hide(); // hidden without closing: the highlight stays lit
    // The argument marks an entry passed on from a linked highlight. As the highlight is still
    // lit, neither a forwarded nor a direct entry shows the hidden window again; it would have to
    // go dark first.
    h->CMMouseEnter(true);
    QVERIFY(h->Popup()->isHidden());
    h->CMMouseEnter(false);
    QVERIFY(h->Popup()->isHidden());
}

void tst_BoardHighlight::leavingIntoTheWindowPinsItUntilItIsLeft()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Spot"));
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    TPopupForm *popup = h->Popup();
    QTRY_VERIFY(popup->isVisible());
    // Hovering alone opens the window unpinned and leaves its menu entry unchecked. Both change
    // once the pointer moves into the window below.
    QVERIFY(!h->Pinned());
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("&Spot"))->isChecked());

    // The outer rectangle includes the window frame. QRect::bottomRight is the last pixel inside,
    // so this point still counts as within the window, while the point one pixel further right
    // used below is the first outside.
    const QRect outer = platform::outerRect(popup);
    recorder.setCursor(outer.bottomRight()); // the last pixel of the frame is inside
    h->CMMouseLeave(false);
    QVERIFY(popup->isVisible());
    QVERIFY(h->Pinned());
    // Moving into the window pins it only for as long as the pointer stays there; this flag is
    // what makes a later leave close it.
    QVERIFY(popup->CloseOnLeave());
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&Spot"))->isChecked());

    // Leaving a control of the window for another keeps it; leaving its frame closes it.
    QEvent leave(QEvent::Leave);
    recorder.setCursor(outer.center());
    // The event is the same both times. Whether the window closes depends on the pointer position
    // set in the recorder just before sending.
    QApplication::sendEvent(popup, &leave);
    QVERIFY(popup->isVisible());
    recorder.setCursor(outer.bottomRight() + QPoint(1, 0));
    QApplication::sendEvent(popup, &leave);
    QVERIFY(popup->isHidden());
    QVERIFY(!h->Lit());
    // Closing clears the flag along with the pin, so it does not carry over to the next opening.
    QVERIFY(!popup->CloseOnLeave());
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("&Spot"))->isChecked());
}

// An empty title counts as a title like any other: A and B agree in it and in kind, so they light
// together, while C stays dark because its kind differs.
void tst_BoardHighlight::emptyTitlesAreLinked()
{
    BoardFixture f;
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htOptions, QString());
    TBoardHighlight *b = f.add("B", QRect(60, 10, 40, 30), htOptions, QString());
    TBoardHighlight *c = f.add("C", QRect(110, 10, 40, 30), htSettings, QString());
    for (TBoardHighlight *h : {a, b, c})
        h->SetCreatePopup(false);
    QVERIFY(f.show());
    b->CMMouseEnter(false);
    QVERIFY(a->Lit() && b->Lit());
    QVERIFY(!c->Lit());
}

void tst_BoardHighlight::groupWithoutWindowGoesDarkOnLeaving()
{
    PlatformRecorder recorder;
    recorder.setCursor(FarAway);
    BoardFixture f;
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htOptions, QStringLiteral("NoWindow"));
    TBoardHighlight *b = f.add("B", QRect(60, 10, 40, 30), htOptions, QStringLiteral("NoWindow"));
    TBoardHighlight *c = f.add("C", QRect(110, 10, 40, 30), htOptions, QStringLiteral("Window"));
    a->SetCreatePopup(false);
    b->SetCreatePopup(false);
    QVERIFY(f.show());
    b->CMMouseEnter(false);
    QVERIFY(a->Lit() && b->Lit());
    // With no window whose closing would darken the group, the leave itself has to do it, for the
    // linked member as well.
    b->CMMouseLeave(false);
    QVERIFY(!a->Lit() && !b->Lit());
    // A group with a window stays lit until the window closes: here a pinned one.
    c->CMMouseEnter(false);
    // Pins the window that hovering opened. Unpinned, it would close at the leave below, since the
    // pointer is far away, and the group would go dark.
    c->Click();
    c->CMMouseLeave(false);
    QVERIFY(c->Lit());
}

void tst_BoardHighlight::popupActivationBringsTheGroupToTheFront_data()
{
    // Child list before (H = the highlight, L1 and L2 linked, X and Y others); the list after.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The other highlights keep their order and move to the start; then comes H, then its links in
    // their old order. Here X and Y stay in turn, followed by H, L1 and L2.
    QTest::newRow("interleaved") << QStringList{"L1", "X", "H", "Y", "L2"}
                                 << QStringList{"X", "Y", "H", "L1", "L2"};
    QTest::newRow("links first") << QStringList{"L1", "L2", "H", "X"} << QStringList{"X", "H", "L1", "L2"};
    QTest::newRow("highlight first") << QStringList{"H", "L1", "X", "L2", "Y"}
                                     << QStringList{"X", "Y", "H", "L1", "L2"};
    QTest::newRow("already in front")
        << QStringList{"X", "H", "L1", "L2"} << QStringList{"X", "H", "L1", "L2"};
}

void tst_BoardHighlight::popupActivationBringsTheGroupToTheFront()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    BoardFixture f;
    int row = 0;
    for (const QString &name : before) {
        // The names decide the grouping: H and those starting with L share the title "Group", and
        // the rest get a title of their own, so they are linked to nothing.
        const bool linked = name == QLatin1String("H") || name.startsWith(QLatin1Char('L'));
        f.add(qPrintable(name), QRect(10, 10 + 40 * row++, 40, 30), htSettings,
              linked ? QStringLiteral("Group") : QStringLiteral("Alone ") + name);
    }
    auto *h = f.board->findChild<TBoardHighlight *>(QStringLiteral("H"));
    // Called directly, without showing the window, because only the child order and the active
    // flags matter here.
    h->PopupActivated(true);
    QStringList order;
    // Qt draws siblings in the order of the child list, so the last name in it is the highlight in
    // front.
    for (const QObject *child : f.board->children())
        order << child->objectName();
    QCOMPARE(order, after);
    for (const QObject *child : f.board->children()) {
        // The cast holds only because highlights are the board's sole children in this test;
        // another kind of child in the fixture would break it.
        const auto *highlight = static_cast<const TBoardHighlight *>(child);
        QCOMPARE(highlight->PopupActive(), highlight->Title() == QLatin1String("Group"));
    }
}

void tst_BoardHighlight::matchingFormPreventsAWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("getsWindow");
    // A form captioned "Setup" with no Tag (0) is open.
    QTest::newRow("options titled Setup") << int(htOptions) << "Set&up" << false;
    // A missing Tag reads as 0. That matches the options kind in the row above but not the
    // settings kind, so here the open form does not count as this group's window.
    QTest::newRow("settings titled Setup") << int(htSettings) << "Setup" << true;
    // The "&Pull Up/Down" group's window is open; this title differs but its caption matches.
    QTest::newRow("plain title of another group's window") << int(htSettings) << "Pull Up/Down" << false;
    // The caption is taken but the Tag differs, so the highlight still gets a window of its own.
    QTest::newRow("same caption, other kind") << int(htCalibration) << "Pull Up/Down" << true;
}

void tst_BoardHighlight::matchingFormPreventsAWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(bool, getsWindow);
    // Never shown: a top-level widget with a matching caption and Tag is enough to stop a
    // highlight from building a window.
    QWidget setup;
    setup.setWindowTitle(QStringLiteral("Setup"));
    BoardFixture f;
    TBoardHighlight *pull = f.add("Pull", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Pull Up/Down"));
    TBoardHighlight *h = f.add("H", QRect(60, 10, 40, 30), THighlightType(kind), title);
    QVERIFY(f.show());
    // Opened first, so that its caption is already taken when the highlight under test is entered.
    pull->CMMouseEnter(false);
    QVERIFY(pull->Popup());
    h->CMMouseEnter(false);
    // A match only prevents the window; the highlight lights up all the same.
    QVERIFY(h->Lit());
    QCOMPARE(h->Popup() != nullptr, getsWindow);
}

void tst_BoardHighlight::clickOnHiddenGroupWindowShowsItPinned()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Group"));
    TBoardHighlight *b = f.add("B", QRect(10, 60, 40, 30), htSettings, QStringLiteral("&Group"));
    QVERIFY(f.show());
    a->CMMouseEnter(false);
    TPopupForm *popup = a->Popup();
    // Closed from the keyboard while the pointer stays on the other member: no new entry comes.
    popup->close();
    QVERIFY(popup->isHidden());
    // Closing the window darkens the whole group, including the member the pointer is still on.
    QVERIFY(!a->Lit() && !b->Lit());

    // Clicks the middle of the 40 x 30 highlight. B has no window of its own, so the click has to
    // find the group's window through A, and it is A, the owner, that ends up pinned.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 15));
    QVERIFY(popup->isVisible());
    QVERIFY(a->Pinned());
    QVERIFY(a->Lit() && b->Lit());
    QVERIFY(f.entry(QStringLiteral("&Settings"), QStringLiteral("&Group"))->isChecked());
    // Activation comes from the window system some time after the window is shown, so this and the
    // active flags below are waited for.
    QTRY_COMPARE(QApplication::activeWindow(), popup);
    QTRY_VERIFY(a->PopupActive() && b->PopupActive());
}

void tst_BoardHighlight::reShowOpensUnpinnedWhereItWasLeft()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Spot"));
    QVERIFY(f.show());
    h->CMMouseEnter(false);
    h->Click();
    TPopupForm *popup = h->Popup();
    QVERIFY(h->Pinned());
    // Moves and resizes the window away from where the highlight put it, so that placing it afresh
    // at the next opening would be noticed.
    popup->move(popup->pos() + QPoint(37, 21));
    popup->resize(popup->size() + QSize(30, 40));
    const QPoint place = popup->pos();
    const QSize size = popup->size();
    QTest::mouseClick(popup->DoneButton(), Qt::LeftButton);
    QVERIFY(popup->isHidden());
    QVERIFY(!h->Lit());
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("&Spot"))->isChecked());

    h->CMMouseEnter(false);
    QVERIFY(popup->isVisible());
    // The pin does not outlast the closing, but the place and size the window was left with do.
    QVERIFY(!h->Pinned());
    QCOMPARE(popup->pos(), place);
    QCOMPARE(popup->size(), size);
}

void tst_BoardHighlight::withoutBoardImageParent()
{
    PlatformRecorder recorder;
    QWidget form;
    form.resize(500, 400);
    // A plain widget instead of a board image, which leaves the highlights without a menu and
    // without a group.
    auto *host = new QWidget(&form);
    host->setGeometry(40, 30, 300, 200);
    auto *panel = new TRadioPanel(&form);
    panel->setGeometry(250, 260, 200, 50);
    auto *a = new TBoardHighlight(host);
    a->setGeometry(10, 10, 40, 30);
    a->SetTitle(QStringLiteral("Same"));
    a->SetRadioPanel(panel);
    auto *b = new TBoardHighlight(host);
    b->setGeometry(60, 10, 40, 30);
    b->SetTitle(QStringLiteral("Same2"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(a->Prepared() && b->Prepared());
    QVERIFY(!a->BoardMenu());

    // Not linked, so entering one lights only that one; its window goes to the parent's place.
    a->CMMouseEnter(false);
    QVERIFY(!b->Lit());
    // The window with a panel opens at the parent's own corner, 40,30, given in the form's
    // coordinates.
    QCOMPARE(a->Popup()->pos(), QPoint(40, 30));
    // A window without a panel goes below the parent.
    b->CMMouseEnter(false);
    // The y value is the parent's top plus its height plus 38: 30 + 200 + 38 = 268.
    QCOMPARE(b->Popup()->pos(), QPoint(40, 30 + 200 + 38));
    QCOMPARE(b->Popup()->focusWidget(), b->Popup()->DoneButton());
    // Pinning without a board image pins but moves no focus; stepping does nothing.
    a->Click();
    QVERIFY(a->Pinned());
    // Steps go through the entries of a menu, and without a board image there is none, so the
    // window just stays open.
    a->NextClick(a);
    QVERIFY(a->Popup()->isVisible());
}

// ---- Menus ----

void tst_BoardHighlight::kindMenusStandInOrder()
{
    BoardFixture f;
    // The highlights are added in an order different from that of the menus. The bar must still
    // read Settings, Calibration, Options between File and Help, whichever kind paints first.
    f.add("O", QRect(10, 10, 40, 30), htOptions, QStringLiteral("&Opt"));
    f.add("C", QRect(10, 50, 40, 30), htCalibration, QStringLiteral("&Cal"));
    f.add("S", QRect(10, 90, 40, 30), htSettings, QStringLiteral("&Set"));
    f.add("S2", QRect(10, 130, 40, 30), htSettings, QStringLiteral("&Set"));
    f.add("O2", QRect(10, 170, 40, 30), htOptions, QStringLiteral("&More"));
    QVERIFY(f.show());
    QCOMPARE(f.barCaptions(), QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    QCOMPARE(f.kindMenu(QStringLiteral("&Settings"))->objectName(), QStringLiteral("Settings1"));
    QCOMPARE(f.kindMenu(QStringLiteral("&Calibration"))->objectName(), QStringLiteral("Calibration1"));
    QCOMPARE(f.kindMenu(QStringLiteral("&Options"))->objectName(), QStringLiteral("Options1"));
    QStringList options;
    for (const QAction *entry : f.kindMenu(QStringLiteral("&Options"))->actions())
        options << entry->objectName();
    // Within a kind the entries follow the order in which the highlights were added, here "&Opt"
    // before "&More".
    QCOMPARE(options, QStringList({"Opt1", "More1"}));
    // The linked pair has one entry, bound to the first to paint.
    QCOMPARE(f.kindMenu(QStringLiteral("&Settings"))->actions().size(), 1);
    QCOMPARE(TBoardHighlight::EntryHighlight(f.entry(QStringLiteral("&Settings"), QStringLiteral("&Set")))
                 ->objectName(),
             QStringLiteral("S"));
}

void tst_BoardHighlight::entriesAreNamedFromTheTitle_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("names");
    // Characters that cannot stand in an identifier are dropped, so both titles reduce to DCInput
    // and the number at the end tells them apart.
    QTest::newRow("same identifier") << QStringList{"DC Input", "DC-Input"}
                                     << QStringList{"DCInput1", "DCInput2"};
    // A title that leaves no valid identifier, such as one made of digits or dashes, falls back to
    // Item and a number.
    QTest::newRow("no identifier form") << QStringList{"123", "--"} << QStringList{"Item1", "Item2"};
    // The owner's names count, whatever made them: "File1" is the stored File menu.
    QTest::newRow("name in use") << QStringList{"&File"} << QStringList{"File2"};
}

void tst_BoardHighlight::entriesAreNamedFromTheTitle()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, names);
    // A new window for each row, so that names made for one row cannot push up the numbers in the
    // next.
    BoardFixture f;
    int row = 0;
    for (const QString &title : titles) {
        f.add(qPrintable(QStringLiteral("H%1").arg(row)), QRect(10, 10 + 40 * row, 40, 30), htOptions, title);
        ++row;
    }
    QVERIFY(f.show());
    QStringList made;
    for (const QAction *entry : f.kindMenu(QStringLiteral("&Options"))->actions())
        made << entry->objectName();
    QCOMPARE(made, names);
}

// The first paint still makes the menu of the kind, but an empty title gives no text for an entry,
// so the menu stays empty.
void tst_BoardHighlight::emptyTitleMakesTheKindMenuOnly()
{
    BoardFixture f;
    f.add("H", QRect(10, 10, 40, 30), htCalibration, QString());
    QVERIFY(f.show());
    QCOMPARE(f.barCaptions(), QStringList({"&File", "&Calibration", "&Help"}));
    QVERIFY(f.kindMenu(QStringLiteral("&Calibration"))->actions().isEmpty());
}

void tst_BoardHighlight::unpaintedHighlightHasNoEntryAndIsNeverReached()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *first = f.add("First", QRect(10, 10, 40, 30), htOptions, QStringLiteral("First"));
    TBoardHighlight *hidden = f.add("Hidden", QRect(10, 50, 40, 30), htOptions, QStringLiteral("Hidden"));
    TBoardHighlight *last = f.add("Last", QRect(10, 90, 40, 30), htOptions, QStringLiteral("Last"));
    // Hidden before the window is shown, so it never paints and thus never makes an entry. The
    // fixture's show() does not wait for it.
    hidden->hide();
    QVERIFY(f.show());
    QVERIFY(!hidden->Prepared());
    QVERIFY(!hidden->BoardMenu());
    QVERIFY(!f.entry(QStringLiteral("&Options"), QStringLiteral("Hidden")));

    first->MenuItemClick(first);
    // The step follows the menu entries and not the board's children, so from First it lands on
    // Last.
    first->Popup()->NextButton()->click();
    QVERIFY(last->Popup() && last->Popup()->isVisible());
    QVERIFY(!hidden->Popup());
    // Last is the final entry, so Next wraps round to First.
    last->Popup()->NextButton()->click();
    QVERIFY(first->Popup()->isVisible());
    // Its own window's buttons do nothing: it has no menu.
    hidden->MenuItemClick(hidden);
    QVERIFY(hidden->Pinned());
    hidden->Popup()->NextButton()->click();
    QVERIFY(hidden->Popup()->isVisible());
    QVERIFY(first->Popup()->isVisible());
}

void tst_BoardHighlight::entryOpensPinnedAndClosesWhenChecked()
{
    PlatformRecorder recorder;
    recorder.setCursor(FarAway);
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Spot"));
    QVERIFY(f.show());
    QAction *entry = f.entry(QStringLiteral("&Settings"), QStringLiteral("&Spot"));
    entry->trigger();
    QVERIFY(h->Popup()->isVisible());
    QVERIFY(h->Pinned());
    QVERIFY(entry->isChecked());
    // Waits until the window has really become active, so that the second trigger meets the state
    // a user would.
    QTRY_COMPARE(QApplication::activeWindow(), h->Popup());
    // Triggering a checked entry closes the window, clears the check and darkens the highlight.
    entry->trigger();
    QVERIFY(h->Popup()->isHidden());
    QVERIFY(!entry->isChecked());
    QVERIFY(!h->Lit());
    // A window open by hovering only is pinned by its entry.
    h->CMMouseEnter(false);
    // An unchecked entry therefore does not mean a closed window: it may be open by hovering, and
    // the trigger below must then pin it and not close it.
    QVERIFY(!entry->isChecked());
    entry->trigger();
    QVERIFY(h->Pinned());
    QVERIFY(entry->isChecked());
    QVERIFY(h->Popup()->isVisible());
}

void tst_BoardHighlight::checkedEntryClosesWindowAnotherMemberBuilt()
{
    PlatformRecorder recorder;
    recorder.setCursor(FarAway);
    BoardFixture f;
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Pull"));
    TBoardHighlight *b = f.add("B", QRect(10, 50, 40, 30), htSettings, QStringLiteral("&Pull"));
    QVERIFY(f.show());
    QAction *entry = f.entry(QStringLiteral("&Settings"), QStringLiteral("&Pull"));
    // The entry belongs to A, the first of the pair to paint, while the window opened below
    // belongs to B. Closing through the entry has to look beyond A's own window, which does not
    // exist.
    QCOMPARE(TBoardHighlight::EntryHighlight(entry), a);
    b->CMMouseEnter(false);
    b->Click();
    QVERIFY(b->Popup() && !a->Popup());
    QVERIFY(entry->isChecked());
    entry->trigger();
    QVERIFY(b->Popup()->isHidden());
    QVERIFY(!entry->isChecked());
    QVERIFY(!a->Lit() && !b->Lit());
}

void tst_BoardHighlight::stepsWrapWithinTheKind()
{
    PlatformRecorder recorder;
    recorder.setCursor(FarAway);
    BoardFixture f;
    TBoardHighlight *s1 = f.add("S1", QRect(10, 10, 40, 30), htSettings, QStringLiteral("One"));
    TBoardHighlight *o1 = f.add("O1", QRect(10, 50, 40, 30), htOptions, QStringLiteral("Option"));
    TBoardHighlight *s2 = f.add("S2", QRect(10, 90, 40, 30), htSettings, QStringLiteral("Two"));
    TBoardHighlight *s3 = f.add("S3", QRect(10, 130, 40, 30), htSettings, QStringLiteral("Three"));
    QVERIFY(f.show());
    // True when the given highlight's window is the only one open, is pinned and has its entry
    // checked. It looks the entry up under "&Settings", so it must be given a highlight of that
    // kind. O1 is in the loop to show that steps stay within the kind.
    const auto openOnly = [&](TBoardHighlight *open) {
        for (TBoardHighlight *h : {s1, o1, s2, s3}) {
            const bool shown = h->Popup() && h->Popup()->isVisible();
            if (shown != (h == open))
                return false;
        }
        return open->Pinned() && f.entry(QStringLiteral("&Settings"), open->Title())->isChecked();
    };
    // Starts at the last entry and crosses both ends: Next wraps from Three to One, Previous wraps
    // back to Three and goes on to Two, and Next returns to Three.
    s3->MenuItemClick(s3);
    s3->Popup()->NextButton()->click();
    QVERIFY(openOnly(s1));
    QVERIFY(!f.entry(QStringLiteral("&Settings"), QStringLiteral("Three"))->isChecked());
    s1->Popup()->PreviousButton()->click();
    QVERIFY(openOnly(s3));
    s3->Popup()->PreviousButton()->click();
    QVERIFY(openOnly(s2));
    s2->Popup()->NextButton()->click();
    QVERIFY(openOnly(s3));
}

void tst_BoardHighlight::singleEntryStepReopensTheSameWindow()
{
    PlatformRecorder recorder;
    recorder.setCursor(FarAway);
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htCalibration, QStringLiteral("Alone"));
    QVERIFY(f.show());
    h->CMMouseEnter(false); // open by hovering, unpinned
    // A place the highlight would not choose itself, which shows below that the step reopens the
    // window where it stood.
    h->Popup()->move(123, 145);
    // With one entry both directions lead back to it. The first click starts from an unpinned
    // window and the second from a pinned one, and both must end pinned, lit and checked.
    for (QPushButton *button : {h->Popup()->NextButton(), h->Popup()->PreviousButton()}) {
        button->click();
        QVERIFY(h->Popup()->isVisible());
        QVERIFY(h->Pinned());
        QVERIFY(h->Lit());
        QVERIFY(f.entry(QStringLiteral("&Calibration"), QStringLiteral("Alone"))->isChecked());
        QCOMPARE(h->Popup()->pos(), QPoint(123, 145));
    }
}

void tst_BoardHighlight::stepsSkipEntriesNoHighlightMade()
{
    PlatformRecorder recorder;
    recorder.setCursor(FarAway);
    BoardFixture f;
    // A stored "&Options" menu with an entry of its own before the highlights add theirs.
    QMenu *stored = new QMenu(QStringLiteral("&Options"), f.menu);
    f.menu->insertMenu(f.help->menuAction(), stored);
    int storedRuns = 0;
    connect(stored->addAction(QStringLiteral("Stored")), &QAction::triggered, [&] { ++storedRuns; });
    TBoardHighlight *a = f.add("A", QRect(10, 10, 40, 30), htOptions, QStringLiteral("A"));
    TBoardHighlight *b = f.add("B", QRect(10, 50, 40, 30), htOptions, QStringLiteral("B"));
    QVERIFY(f.show());
    // The stored entry plus one each for A and B: the highlights add to an existing menu of the
    // right caption and do not make a second one.
    QCOMPARE(stored->actions().size(), 3);
    b->MenuItemClick(b);
    // From B the step wraps to the top of the menu, where the stored entry stands, and has to pass
    // over it to reach A. Previous from A crosses it the other way.
    b->Popup()->NextButton()->click();
    QVERIFY(a->Popup() && a->Popup()->isVisible());
    a->Popup()->PreviousButton()->click();
    QVERIFY(b->Popup()->isVisible());
    // Passing over the stored entry must not trigger it either.
    QCOMPARE(storedRuns, 0);
}

// ---- The radio panel setter ----

void tst_BoardHighlight::runTimeConflictIsRefusedSilently()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *power = f.addPanel("PowerPanel", QRect(0, 0, 100, 50));
    TRadioPanel *pull = f.addPanel("PullPanel", QRect(0, 0, 100, 50));
    TBoardHighlight *powerHighlight =
        f.add("PowerHighlight", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&External Power"), power);
    TBoardHighlight *p0 = f.add("P0", QRect(10, 50, 40, 30), htSettings, QStringLiteral("&Pull"), pull);
    TBoardHighlight *p1 = f.add("P1", QRect(10, 90, 40, 30), htSettings, QStringLiteral("&Pull"), pull);
    QCOMPARE(p1->RadioPanel(), pull); // linked highlights share a panel
    // PowerHighlight holds this panel and is not linked to P0, so the call is refused. P0 keeps
    // its former panel and is not left without one.
    p0->SetRadioPanel(power);
    QCOMPARE(p0->RadioPanel(), pull);
    QVERIFY(recorder.boxes.isEmpty());
    // An unlinked highlight of another kind conflicts too.
    TBoardHighlight *other = f.add("Other", QRect(10, 130, 40, 30), htOptions, QStringLiteral("&Pull"), pull);
    QVERIFY(!other->RadioPanel());
    // Clearing the panel cannot conflict with another highlight, so null is accepted.
    p0->SetRadioPanel(nullptr);
    QVERIFY(!p0->RadioPanel());
    QCOMPARE(powerHighlight->RadioPanel(), power);
    QVERIFY(recorder.boxes.isEmpty());
}

void tst_BoardHighlight::designTimeConflictShowsTheErrorBox()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *power = f.addPanel("PowerPanel", QRect(0, 0, 100, 50));
    TRadioPanel *opt = f.addPanel("OptPanel", QRect(0, 0, 100, 50));
    f.add("PowerHighlight", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&External Power"), power);
    TBoardHighlight *h =
        f.add("OptHighlight", QRect(10, 50, 40, 30), htOptions, QStringLiteral("&Future"), opt);
    // Switched on only after the highlights have their panels, so that the set-up itself raises no
    // boxes and the count below stays at one.
    setupctrls::setDesignMode(&f.window, true);
    h->SetRadioPanel(power);
    QCOMPARE(h->RadioPanel(), opt);
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes.at(0).text,
             QStringLiteral("PowerPanel has already been assigned to PowerHighlight."));
    QCOMPARE(recorder.boxes.at(0).flags, platform::MB_OK | platform::MB_ICONERROR);
}

void tst_BoardHighlight::designTimeAssignmentOffersToSynchroniseLinked_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("synchronised");
    QTest::newRow("yes") << platform::IDYES << true;
    QTest::newRow("no") << platform::IDNO << false;
}

void tst_BoardHighlight::designTimeAssignmentOffersToSynchroniseLinked()
{
    QFETCH(int, answer);
    QFETCH(bool, synchronised);
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *pull = f.addPanel("PullPanel", QRect(0, 0, 100, 50));
    // P0 and P1 start without a panel and P2 has it already, so assigning it to P1 leaves P0 as
    // the only linked highlight that differs.
    TBoardHighlight *p0 = f.add("PullHighlight0", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Pull"));
    TBoardHighlight *p1 = f.add("PullHighlight1", QRect(10, 50, 40, 30), htSettings, QStringLiteral("&Pull"));
    TBoardHighlight *p2 =
        f.add("PullHighlight2", QRect(10, 90, 40, 30), htSettings, QStringLiteral("&Pull"), pull);
    setupctrls::setDesignMode(&f.window, true);
    // The box is answered inside SetRadioPanel, so the answer has to be waiting before the call.
    recorder.queueAnswer(answer);
    p1->SetRadioPanel(pull);
    QCOMPARE(p1->RadioPanel(), pull);
    // One question, for the linked highlight whose panel differs (PullHighlight2 has it already).
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(
        recorder.boxes.at(0).text,
        QStringLiteral(
            "PullHighlight1's RadioPanel property changed. Synchronize linked component PullHighlight0?"));
    // The low four bits of the flags select the buttons; the mask leaves the icon out of the
    // comparison.
    QCOMPARE(recorder.boxes.at(0).flags & 0x0F, platform::MB_YESNO);
    // The answer decides only about the linked highlight. P1 itself has taken the panel in both
    // rows.
    QCOMPARE(p0->RadioPanel() == pull, synchronised);
    QCOMPARE(p2->RadioPanel(), pull);
}

void tst_BoardHighlight::loadingAsksNoQuestions()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *pull = f.addPanel("PullPanel", QRect(0, 0, 100, 50));
    TBoardHighlight *p0 = f.add("P0", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&Pull"));
    TBoardHighlight *p1 = f.add("P1", QRect(10, 50, 40, 30), htSettings, QStringLiteral("&Pull"));
    setupctrls::setDesignMode(&f.window, true);
    // Both are marked as loading, because linked highlights get their panels one after the other
    // and differ for a moment in between. In design mode the first assignment would otherwise ask
    // about P1.
    p0->SetLoading(true);
    p1->SetLoading(true);
    p0->SetRadioPanel(pull);
    p1->SetRadioPanel(pull);
    QCOMPARE(p0->RadioPanel(), pull);
    QCOMPARE(p1->RadioPanel(), pull);
    QVERIFY(recorder.boxes.isEmpty());
}

void tst_BoardHighlight::withoutParentAnyPanelIsTaken()
{
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *power = f.addPanel("PowerPanel", QRect(0, 0, 100, 50));
    f.add("PowerHighlight", QRect(10, 10, 40, 30), htSettings, QStringLiteral("&External Power"), power);
    // Without a parent there are no siblings to check against, so the panel is taken even in
    // design mode and although PowerHighlight already has it.
    TBoardHighlight loose;
    setupctrls::setDesignMode(&f.window, true);
    loose.SetRadioPanel(power);
    QCOMPARE(loose.RadioPanel(), power);
    QVERIFY(recorder.boxes.isEmpty());
}

// Creates a QApplication before the tests run, which the widgets built in them require.
QTEST_MAIN(tst_BoardHighlight)
#include "tst_boardhighlight.moc"
