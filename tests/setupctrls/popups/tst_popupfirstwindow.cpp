// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The first popup window of a run, built before any window has told its frame: its size is
// settled only when the platform tells the frame (under a window manager, once the window is
// shown), and its controls are laid out for that size, the memo keeping its height above the
// buttons. Each case must be the first popup window of its process: run one at a time by name
// (the other runs after it is no longer the first).

#include "BoardFixture.h"
#include "PlatformRecorder.h"
#include "WindowGeometry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class tst_PopupFirstWindow : public QObject
{
    Q_OBJECT

private slots:
    void shortPanel();
    void withoutPanel();

private:
    // Opens the highlight's window and waits until the platform has told its frame.
    static TPopupForm *openAndFrame(TBoardHighlight *highlight);
    // The memo right above the buttons, as high as asked, for the client size the window has.
    static void verifyControlsFitTheSize(const TPopupForm *popup, int memoHeight);
};

TPopupForm *tst_PopupFirstWindow::openAndFrame(TBoardHighlight *highlight)
{
    highlight->CMMouseEnter(false);
    TPopupForm *popup = highlight->Popup();
    if (popup && !QTest::qWaitFor([popup] { return platform::frameKnown(popup); }, 10000))
        return nullptr;
    // The frame's news is taken at the window's next event.
    QTest::qWait(200);
    return popup;
}

void tst_PopupFirstWindow::verifyControlsFitTheSize(const TPopupForm *popup, int memoHeight)
{
    const int cw = popup->width();
    const int ch = popup->height();
    QCOMPARE(popup->DoneButton()->geometry(), QRect(cw - 64, ch - 44, 58, 25));
    QCOMPARE(popup->StatusMemo()->geometry(), QRect(6, ch - 44 - 6 - memoHeight, cw - 12, memoHeight));
}

void tst_PopupFirstWindow::shortPanel()
{
    // A panel 9 pixels high, as the USB connector's: the window asks for a client area of
    // 242 x 118, which with any frame is at least 122 high overall.
    PlatformRecorder recorder;
    BoardFixture f;
    TRadioPanel *panel = f.addPanel("USBPanel", QRect(100, 248, 242, 9), {QStringLiteral("A socket.")});
    TBoardHighlight *h =
        f.add("H", QRect(10, 10, 40, 30), htOptions, QStringLiteral("&USB Connector"), panel);
    QVERIFY(f.show());
    TPopupForm *popup = openAndFrame(h);
    QVERIFY(popup);
    QVERIFY(!platform::outerRect(popup).size().isEmpty());
    QCOMPARE(popup->size(), QSize(242, 118));
    verifyControlsFitTheSize(popup, 58);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(popup->StatusMemo()->geometry(), QRect(6, 10, 230, 58));
}

void tst_PopupFirstWindow::withoutPanel()
{
    // Without a radio panel the window asks for an outer size of 194 x 141: its client area is
    // what the frame leaves of it, known only with the frame.
    PlatformRecorder recorder;
    BoardFixture f;
    TBoardHighlight *h = f.add("H", QRect(10, 10, 40, 30), htOptions, QStringLiteral("Bare"));
    QVERIFY(f.show());
    TPopupForm *popup = openAndFrame(h);
    QVERIFY(popup);
    QCOMPARE(platform::outerRect(popup).size(), QSize(194, 141));
    verifyControlsFitTheSize(popup, 58);
}

QTEST_MAIN(tst_PopupFirstWindow)
#include "tst_popupfirstwindow.moc"
