// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardImage.h"
#include "FormGeometry.h"
#include "HelpDocument.h"
#include "HelpForm.h"
#include "PCIForm.h"
#include "SupportTexts.h"
#include "TechForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

namespace {

// A board image that counts the guided-walk requests it receives.
class CountingBoardImage : public TBoardImage
{
public:
    using TBoardImage::TBoardImage;
    // Counted per object, so a test with two images can tell which of them was asked.
    int startGuides = 0;

protected:
    bool event(QEvent *event) override
    {
        // The request arrives as an event of its own type, so it can be counted here without
        // touching the image's other methods. The event still goes on to the base class, which
        // handles it as usual.
        if (event->type() == StartGuideEvent)
            ++startGuides;
        return TBoardImage::event(event);
    }
};

QByteArray storedHelpDocument()
{
    // " Series" carries its own leading space because the parts are joined as they are, giving
    // "Velmor USB-Orbin-32 Series Settings Program" at the top of the text.
    return setupctrls::helpDocument(
        {QStringLiteral("Velmor"), QStringLiteral("USB-Orbin-32"), QStringLiteral(" Series"), true, false});
}

// Distance from a control's bottom edge to its window's bottom edge.
int bottomGap(const QWidget *control)
{
    // For the help window at its stored size: 138 - (105 + 25) = 8. The control must have a
    // parent, whose height is used.
    return control->parentWidget()->height() - (control->y() + control->height());
}

} // namespace

class tst_SupportForms : public QObject
{
    Q_OBJECT

private slots:
    void scaleFactor_data();
    void scaleFactor();
    void boundingBox();
    void helpWindowSize_data();
    void helpWindowSize();
    void helpWindowControls();
    void helpWindowFollowsResize();
    void helpWindowKeys();
    void startButtonStartsGuideOnFirstBoardImage();
    void startWithoutBoardImageOnlyHides();
    void techWindow();
    void pciWindow();
    void escapeHidesTechAndPciWindows();
};

void tst_SupportForms::scaleFactor_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("factor");
    // The rows fit the smaller of width / 800 and height / 450, but not less than 1. Here 1024 /
    // 800 = 1.28 is smaller than 768 / 450, about 1.71.
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.28;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 2.4;
    QTest::newRow("640x480") << QSize(640, 480) << 1.0;
    QTest::newRow("800x450") << QSize(800, 450) << 1.0;
    // 2560 / 800 is 3.2, but 400 / 450 is below 1, so the factor is held at 1 and the window is
    // not shrunk.
    QTest::newRow("wide but low") << QSize(2560, 400) << 1.0;
    // 540 / 450 = 1.2 wins over 1920 / 800 = 2.4.
    QTest::newRow("height decides") << QSize(1920, 540) << 1.2;
    // An empty size must still give 1, as a factor of 0 would leave a window without any extent.
    QTest::newRow("no screen") << QSize(0, 0) << 1.0;
}

void tst_SupportForms::scaleFactor()
{
    QFETCH(QSize, screen);
    QFETCH(double, factor);
    // For doubles QCOMPARE allows a tiny relative difference, so a quotient such as 1.28 need not
    // match to the last bit.
    QCOMPARE(setupctrls::helpScaleFactor(screen), factor);
}

void tst_SupportForms::boundingBox()
{
    // The right edges are 313 and 238 and the bottom edges 97 and 130, so the box runs from (8, 8)
    // to (313, 130): 305 wide and 122 high.
    QCOMPARE(setupctrls::controlsBoundingBox({QRect(8, 8, 305, 89), QRect(165, 105, 73, 25)}),
             QRect(8, 8, 305, 122));
    // Negative positions count too. The left edge is -5 and the right one 30 + 5 = 35, giving 40;
    // the top is -2 and the bottom 20 + 10 = 30, giving 32.
    QCOMPARE(setupctrls::controlsBoundingBox({QRect(-5, 20, 10, 10), QRect(30, -2, 5, 5)}),
             QRect(-5, -2, 40, 32));
    // No controls give a null rectangle instead of an error.
    QCOMPARE(setupctrls::controlsBoundingBox({}), QRect());
}

void tst_SupportForms::helpWindowSize_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    QTest::newRow("640x480 unchanged") << QSize(640, 480) << QSize(305, 138);
    // Both sides are multiplied by 1.28 and rounded: 305 gives 390.4, so 390, and 138 gives
    // 176.64, so 177.
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(390, 177);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(732, 331);
    // 138 x 1.25 = 172.5: the half goes to the even neighbour.
    QTest::newRow("1000x600 halves to even") << QSize(1000, 600) << QSize(381, 172);
}

void tst_SupportForms::helpWindowSize()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    QWidget owner;
    THelpForm help(&owner);
    // The screen size is passed in, so the result does not depend on the screen the test runs on.
    help.Build(storedHelpDocument(), screen);
    QCOMPARE(help.size(), client);
    QVERIFY(help.isHidden());
}

void tst_SupportForms::helpWindowControls()
{
    QWidget owner;
    THelpForm help(&owner);
    help.Build(storedHelpDocument(), QSize(640, 480));
    QCOMPARE(help.objectName(), QStringLiteral("HelpForm"));
    QCOMPARE(help.windowTitle(), QStringLiteral("Instructions for Settings utility"));
    QVERIFY(help.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(help.isWindow());
    QCOMPARE(help.parentWidget(), &owner);
    // The help window has no Close button; Start is the button that closes it.
    QCOMPARE(help.CloseButton, nullptr);
    help.show();

    QCOMPARE(help.HelpLabel->objectName(), QStringLiteral("HelpLabel"));
    QCOMPARE(help.HelpLabel->text(), QStringLiteral("How to use this program"));
    QCOMPARE(help.HelpLabel->font().families().value(0), QStringLiteral("Verdana"));
    QCOMPARE(help.HelpLabel->font().pointSize(), 12);
    QVERIFY(help.HelpLabel->font().bold());
    QCOMPARE(help.HelpLabel->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(help.HelpLabel->width(), 305);

    QCOMPARE(help.HelpRich->objectName(), QStringLiteral("HelpRich"));
    // The box starts right under the label and ends at 24 + 73 = 97, which leaves 8 pixels above
    // the Start button at 105.
    QCOMPARE(help.HelpRich->geometry(), QRect(0, 24, 305, 73));
    QVERIFY(help.HelpRich->isReadOnly());
    QCOMPARE(help.HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(help.HelpRich->palette().color(QPalette::Base), QColor(0xDD, 0xDD, 0xDD));
    QVERIFY(help.HelpRich->toPlainText().startsWith(
        QStringLiteral("Velmor USB-Orbin-32 Series Settings Program")));
    QCOMPARE(help.HelpRich->textCursor().position(), 0); // shown from its top

    QCOMPARE(help.StartButton->objectName(), QStringLiteral("StartButton"));
    QCOMPARE(help.StartButton->text(), QStringLiteral("Start"));
    // Centred in the width: (305 - 173) / 2 = 66.
    QCOMPARE(help.StartButton->geometry(), QRect(66, 105, 173, 25));
    QCOMPARE(bottomGap(help.StartButton), 8);
    QCOMPARE(help.focusWidget(), help.StartButton); // first in the tab order
}

void tst_SupportForms::helpWindowFollowsResize()
{
    QWidget owner;
    THelpForm help(&owner);
    help.Build(storedHelpDocument(), QSize(1024, 768));
    help.show();
    QCOMPARE(help.size(), QSize(390, 177));
    // The window is 177 - 138 = 39 pixels higher than at its stored size, and the text box takes
    // all of it: 73 + 39 = 112.
    QCOMPARE(help.HelpRich->geometry(), QRect(0, 24, 390, 112));
    QCOMPARE(help.HelpLabel->width(), 390);
    QCOMPARE(bottomGap(help.StartButton), 8);
    QVERIFY(qAbs(help.StartButton->geometry().center().x() - 390 / 2) <= 1);

    help.resize(500, 300);
    // Another 300 - 177 = 123 pixels of height go to the text box: 112 + 123 = 235. The label
    // above and the button below keep their heights.
    QCOMPARE(help.HelpRich->geometry(), QRect(0, 24, 500, 235));
    // The button keeps its stored size; neither the screen factor nor a resize stretches it.
    QCOMPARE(help.StartButton->size(), QSize(173, 25));
    QCOMPARE(bottomGap(help.StartButton), 8);
    // Centred within the rounding that each step of the anchors may add.
    QVERIFY(qAbs(help.StartButton->geometry().center().x() - 500 / 2) <= 2);
}

void tst_SupportForms::helpWindowKeys()
{
    QMainWindow owner;
    auto *client = new QWidget(&owner);
    owner.setCentralWidget(client);
    // The image sits in the owner's central widget, outside the help window, which has to find it
    // through its owner.
    auto *board = new CountingBoardImage(client);
    THelpForm help(&owner);
    help.Build(storedHelpDocument(), QSize(640, 480));

    // Esc presses Start wherever the focus is.
    help.show();
    help.HelpRich->setFocus();
    // Sent to the text box, not the button, to show that the window catches Esc before the focused
    // control can swallow it. The count proves that Start was really pressed and the window not
    // merely hidden.
    QTest::keyClick(help.HelpRich, Qt::Key_Escape);
    QVERIFY(help.isHidden());
    QCOMPARE(board->startGuides, 1);

    // Enter presses Start, except in the rich-text box, which keeps it.
    help.show();
    help.HelpRich->setFocus();
    QTest::keyClick(help.HelpRich, Qt::Key_Return);
    QVERIFY(help.isVisible());
    // The count is unchanged from the Esc step, so Return did not reach the Start button.
    QCOMPARE(board->startGuides, 1);
    help.StartButton->setFocus();
    QTest::keyClick(help.StartButton, Qt::Key_Return);
    QVERIFY(help.isHidden());
    QCOMPARE(board->startGuides, 2);
}

void tst_SupportForms::startButtonStartsGuideOnFirstBoardImage()
{
    QMainWindow owner;
    auto *client = new QWidget(&owner);
    owner.setCentralWidget(client);
    new QLabel(client); // not a board image: passed over
    // The two images are created in this order on the same parent, and that order decides which
    // one counts as the first.
    auto *first = new CountingBoardImage(client);
    auto *second = new CountingBoardImage(client);
    THelpForm help(&owner);
    help.Build(storedHelpDocument(), QSize(640, 480));
    help.show();
    QTest::mouseClick(help.StartButton, Qt::LeftButton);
    QVERIFY(help.isHidden());
    QCOMPARE(first->startGuides, 1);
    // The request goes to one image only; the search must end at the first match.
    QCOMPARE(second->startGuides, 0);
}

void tst_SupportForms::startWithoutBoardImageOnlyHides()
{
    QMainWindow owner;
    owner.setCentralWidget(new QWidget(&owner));
    THelpForm help(&owner);
    help.Build(storedHelpDocument(), QSize(640, 480));
    help.show();
    // With no board image to send a request to, the button must still hide the window and do
    // nothing else.
    help.StartButton->click();
    QVERIFY(help.isHidden());
}

void tst_SupportForms::techWindow()
{
    QWidget owner;
    TTechForm tech(&owner);
    const QString text =
        setupctrls::techSupportText(QStringLiteral("Velmor"), QStringLiteral("at noon at 555-0100"));
    tech.Build(text);
    QCOMPARE(tech.objectName(), QStringLiteral("TechForm"));
    QCOMPARE(tech.windowTitle(), QStringLiteral("Technical Support"));
    QVERIFY(tech.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(tech.isHidden());
    // The height is made up of 89 for the memo, a gap of 8 and 25 for the button. Unlike the help
    // window, no margin is left below the button.
    QCOMPARE(tech.size(), QSize(305, 122));
    tech.show();
    QCOMPARE(tech.TechMemo->objectName(), QStringLiteral("TechMemo"));
    QCOMPARE(tech.TechMemo->geometry(), QRect(0, 0, 305, 89));
    QVERIFY(tech.TechMemo->isReadOnly());
    QCOMPARE(tech.TechMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(tech.TechMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Two paragraphs with an empty line between them.
    const QStringList lines = tech.TechMemo->toPlainText().split(QLatin1Char('\n'));
    // Lines wrapped on screen add no line breaks to toPlainText(), so three parts mean exactly two
    // paragraphs and the empty line. A trailing line break would make a fourth.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].endsWith(
        QStringLiteral("You can call us at noon at 555-0100 for any of your product questions.")));
    QCOMPARE(lines[1], QString());
    QVERIFY(lines[2].endsWith(QStringLiteral("have the Velmor product manual and Trellan CD at hand.")));
    QCOMPARE(tech.CloseButton->objectName(), QStringLiteral("CloseButton"));
    QCOMPARE(tech.CloseButton->text(), QStringLiteral("Close"));
    // Centred in the fitted width: (305 - 73) / 2 = 116.
    QCOMPARE(tech.CloseButton->geometry(), QRect(116, 97, 73, 25));
    QCOMPARE(tech.focusWidget(), tech.CloseButton);

    tech.resize(405, 222);
    // The window grew by 100 in both directions and the memo takes all of it, while the button
    // stays at the bottom edge.
    QCOMPARE(tech.TechMemo->geometry(), QRect(0, 0, 405, 189));
    QCOMPARE(bottomGap(tech.CloseButton), 0);
    QVERIFY(qAbs(tech.CloseButton->geometry().center().x() - 405 / 2) <= 1);
}

void tst_SupportForms::pciWindow()
{
    QWidget owner;
    TPCIForm pci(&owner);
    // Only the card name is passed, for the title; the list of cards is no part of this call.
    pci.Build(QStringLiteral("USB-Orbin-32"));
    QCOMPARE(pci.objectName(), QStringLiteral("PCIForm"));
    QCOMPARE(pci.windowTitle(), QStringLiteral("USB-Orbin-32 Cards installed"));
    QVERIFY(pci.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(pci.isVisible()); // shown from its build on
    // The same fitted size as the technical support window, but the Close button below ends up one
    // pixel further left: (320 - 73) / 2 gives 123, and the fit moves it by 8 to 115, not 116.
    QCOMPARE(pci.size(), QSize(305, 122));
    QCOMPARE(pci.PCIMemo->objectName(), QStringLiteral("PCIMemo"));
    QVERIFY(pci.PCIMemo->isVisible());
    QCOMPARE(pci.PCIMemo->geometry(), QRect(0, 0, 305, 89));
    QCOMPARE(pci.PCIMemo->font().families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(pci.PCIMemo->font().pointSize(), 10);
    QVERIFY(pci.PCIMemo->font().bold());
    QVERIFY(pci.PCIMemo->isReadOnly());
    QCOMPARE(pci.PCIMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Centred on the window as created (320 wide), then moved by the fit, never centred again.
    QCOMPARE(pci.CloseButton->geometry(), QRect(115, 97, 73, 25));
    QVERIFY(pci.CloseButton->isVisible());

    pci.resize(405, 222);
    QCOMPARE(pci.PCIMemo->geometry(), QRect(0, 0, 405, 189));
    // Only the bottom edge is checked after the resize, as this button is not held in the centre
    // of the window.
    QCOMPARE(bottomGap(pci.CloseButton), 0);
}

void tst_SupportForms::escapeHidesTechAndPciWindows()
{
    QWidget owner;
    TTechForm tech(&owner);
    tech.Build(QStringLiteral("text"));
    int closes = 0;
    // The form stands alone here, without a supporter, so the test connects the button itself. Esc
    // has to arrive as a click on CloseButton, which closes counts, and the hiding is done by this
    // handler.
    connect(tech.CloseButton, &QPushButton::clicked, &tech, [&] {
        ++closes;
        tech.hide();
    });
    tech.show();
    // With the focus in the memo, the key goes first to a control that could keep it for itself.
    tech.TechMemo->setFocus();
    QTest::keyClick(tech.TechMemo, Qt::Key_Escape);
    QCOMPARE(closes, 1);
    QVERIFY(tech.isHidden());

    TPCIForm pci(&owner);
    pci.Build(QStringLiteral("Card"));
    int pciCloses = 0;
    // This handler counts without hiding the window, so Return can be tried on the same window
    // afterwards.
    connect(pci.CloseButton, &QPushButton::clicked, &pci, [&] { ++pciCloses; });
    QTest::keyClick(&pci, Qt::Key_Escape);
    QCOMPARE(pciCloses, 1);
    // Enter has no default button here.
    QTest::keyClick(&pci, Qt::Key_Return);
    // Still 1 from the Esc step: Return must not close a window that merely lists cards.
    QCOMPARE(pciCloses, 1);
}

QTEST_MAIN(tst_SupportForms)
#include "tst_supportforms.moc"
