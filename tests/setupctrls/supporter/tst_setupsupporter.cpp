// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HelpForm.h"
#include "IdleHook.h"
#include "LLOZMIWDM.h"
#include "PCIForm.h"
#include "PlatformRecorder.h"
#include "SetupSupporter.h"
#include "SupportTexts.h"
#include "TechForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Idle moments happen only in a loop that waits for events, as the application's does.
void runEventLoop(int milliseconds)
{
    // The timer is armed before exec(), which blocks until quit() is called. While the nested loop
    // runs, timers, posted events and the idle handler all get their turn; none of them would if
    // the test merely slept.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// A main window like the program's: a white client area and a menu bar with File and Help.
struct Owner
{
    // The caption is a parameter so that a case can try a File menu whose text differs from
    // "&File". The settings below are stored before a case calls BuildForms(). OnGetCardString
    // stays unset, so a case that wants the installed-cards window assigns it first.
    explicit Owner(const QString &fileCaption = QStringLiteral("&File"))
    {
        window.setCentralWidget(new QWidget(&window));
        window.resize(800, 600);
        auto *bar = new QMenuBar(&window);
        window.setMenuBar(bar);
        fileMenu = bar->addMenu(fileCaption);
        // The only entry the File menu starts with. Cases compare the menu with it to tell whether
        // the build has added anything.
        exitEntry = fileMenu->addAction(QStringLiteral("&Exit"));
        bar->addMenu(QStringLiteral("&Help"));
        // Owned by the window as its child, like the menu bar, so nothing here is deleted by hand.
        supporter = new TSetupSupporter(&window);
        supporter->SetCompanyName(QStringLiteral("Velmor"));
        supporter->SetCardNameA(QStringLiteral("USB-Orbin-32"));
        supporter->SetCardNameB(QStringLiteral("USB-Orbin32"));
        supporter->SetCallHow(QStringLiteral("weekdays 9 to 5 at (555) 010-0199"));
        supporter->SetMultiPort(true);
        supporter->SetChannels(4);
    }

    // The pointers below refer to objects that this window owns, and are valid only as long as it
    // lives.
    QMainWindow window;
    QMenu *fileMenu = nullptr;
    QAction *exitEntry = nullptr;
    TSetupSupporter *supporter = nullptr;
};

// A supporter whose system has no timer left.
class TimerlessSupporter : public TSetupSupporter
{
public:
    using TSetupSupporter::TSetupSupporter;

protected:
    // A result of 0 stands for a timer that could not be had. It drives the build into its error
    // path without using up real timers.
    int SetSystemTimer(int) override { return 0; }
};

} // namespace

// Qt Test calls initTestCase() first and then the other slots in the order declared. A slot ending
// in _data fills the table for the slot it is named after, which then runs once per row.
class tst_SetupSupporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initialValues();
    void headerText_data();
    void headerText();
    void buildWithStoredSettings();
    void buildWithCardNameB();
    void cardListingWithoutLibrary_data();
    void cardListingWithoutLibrary();
    void noEntryWithoutExactFileCaption_data();
    void noEntryWithoutExactFileCaption();
    void entryOnFileItemWithoutSubmenu();
    void helpShownOnceByFirstTick();
    void appIdleBuildsOnceAndUnhooks();
    void timerFailureAfterBuild();
    void closeButtonsHideTheirWindow();
};

void tst_SetupSupporter::initTestCase()
{
    // These cases run where no driver library can be found; the library's own cases are
    // with the library's tests.
    LLOZMIWDM::LoadDriverLibrary();
    // GetNumCards is an entry point that stays null when no library was loaded. A failure here
    // stops the remaining cases, whose expected texts, such as "No Card Found", hold only without
    // a library.
    QVERIFY2(!LLOZMIWDM::GetNumCards, "a PCI driver library is on the library path of this test");
}

void tst_SetupSupporter::initialValues()
{
    QWidget owner;
    // Declared after its parent so that it is destroyed first and leaves the parent's child list.
    // The other way round, the parent would delete an object that lives on the stack.
    TSetupSupporter supporter(&owner);
    QCOMPARE(supporter.CompanyName(), QString());
    QCOMPARE(supporter.UseCardNameB(), false);
    QCOMPARE(supporter.MultiPort(), false);
    // QCOMPARE needs the same type on both sides, hence the cast to the getter's quint8. The
    // property further down is read as an unsigned int and compared with 8u.
    QCOMPARE(supporter.Channels(), quint8(8));
    QCOMPARE(supporter.ChangeButtons(), true);
    QCOMPARE(supporter.bSeries(), true);
    QVERIFY(!supporter.OnGetCardString);
    QCOMPARE(supporter.HelpForm(), nullptr);
    QCOMPARE(supporter.TechForm(), nullptr);
    QCOMPARE(supporter.PCIForm(), nullptr);
    QVERIFY(!supporter.TimerRunning());
    // Published as properties under their own names.
    QCOMPARE(supporter.property("Channels").toUInt(), 8u);
    // setProperty() returns true only for a property declared in the meta-object. An undeclared
    // name would become a dynamic property and give false, so this also proves that bSeries is
    // published.
    QVERIFY(supporter.setProperty("bSeries", false));
    QCOMPARE(supporter.bSeries(), false);
    QCOMPARE(supporter.parent(), &owner);
}

void tst_SetupSupporter::headerText_data()
{
    QTest::addColumn<QString>("cardName");
    QTest::addColumn<bool>("bSeries");
    QTest::addColumn<bool>("cardFound");
    QTest::addColumn<QString>("expected");
    QTest::newRow("found, series") << "USB-Orbin-32" << true << true
                                   << "USB-Orbin-32 Series Settings Program";
    QTest::newRow("found, no series") << "USB-Orbin-32" << false << true << "USB-Orbin-32 Settings Program";
    QTest::newRow("none, series") << "USB-Orbin-32" << true << false << "No USB-Orbin-32 Series Card Found";
    // Without the series the word "Card" goes as well as "Series": the row above ends in "Series
    // Card Found", this one in "Found" alone.
    QTest::newRow("none, no series") << "USB-Orbin-32" << false << false << "No USB-Orbin-32 Found";
    // The name is joined on without trimming, so an empty one leaves the space that would have
    // followed it at the start of the text.
    QTest::newRow("empty name") << "" << true << true << " Series Settings Program";
}

void tst_SetupSupporter::headerText()
{
    QFETCH(QString, cardName);
    QFETCH(bool, bSeries);
    QFETCH(bool, cardFound);
    QFETCH(QString, expected);
    QCOMPARE(setupctrls::headerText(cardName, bSeries, cardFound), expected);
}

void tst_SetupSupporter::buildWithStoredSettings()
{
    Owner owner;
    // Called directly rather than from the idle handler, so the windows exist as soon as it
    // returns. No event loop runs afterwards, so the first timer tick has not come and the help
    // window is still hidden further down.
    owner.supporter->BuildForms();
    QLabel *header = owner.supporter->HeaderLabel();
    QVERIFY(header);
    QCOMPARE(header->objectName(), QStringLiteral("HeaderLabel"));
    QCOMPARE(header->parentWidget(), owner.window.centralWidget());
    QCOMPARE(header->text(), QStringLiteral("USB-Orbin-32 Series Settings Program"));
    // families() gives the families asked for, not the one the system substitutes, so the check
    // holds on a machine without Tahoma.
    QCOMPARE(header->font().families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(header->font().pointSize(), 18);
    QVERIFY(header->font().bold());
    QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::black));
    QVERIFY(header->alignment().testFlag(Qt::AlignHCenter));
    // Across the whole width of the client area, at its top, following its width.
    owner.window.show();
    // A hidden window puts off its resize events until it is shown, so the geometry is read only
    // after show().
    QCOMPARE(header->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(header->width(), owner.window.centralWidget()->width());
    owner.window.resize(900, 600);
    QCOMPARE(header->width(), owner.window.centralWidget()->width());

    QVERIFY(owner.supporter->HelpForm());
    QCOMPARE(owner.supporter->HelpForm()->parentWidget(), &owner.window);
    QVERIFY(owner.supporter->HelpForm()->isHidden());
    QVERIFY(owner.supporter->HelpForm()->HelpRich->toPlainText().contains(QStringLiteral("Note:")));
    // The sentence left out points to the File menu entry for listing cards, which this build does
    // not add. cardListingWithoutLibrary() checks the opposite case.
    QVERIFY(
        !owner.supporter->HelpForm()->HelpRich->toPlainText().contains(QStringLiteral("To see a list of")));
    QVERIFY(owner.supporter->TechForm());
    QVERIFY(owner.supporter->TechForm()->isHidden());
    QVERIFY(owner.supporter->TechForm()->TechMemo->toPlainText().contains(
        QStringLiteral("You can call us weekdays 9 to 5 at (555) 010-0199 for any")));
    // No card descriptions: no installed-cards window, File menu unchanged.
    QCOMPARE(owner.supporter->PCIForm(), nullptr);
    QCOMPARE(owner.fileMenu->actions(), QList<QAction *>{owner.exitEntry});
    // The build leaves the help window pending and the timer running; the first tick then shows
    // it, as helpShownOnceByFirstTick() follows through.
    QVERIFY(owner.supporter->HelpPending());
    QVERIFY(owner.supporter->TimerRunning());
}

void tst_SetupSupporter::buildWithCardNameB()
{
    Owner owner;
    // Set before the build, which takes the name for both the header and the help text. Names A
    // and B differ by a single hyphen: "USB-Orbin-32" against "USB-Orbin32".
    owner.supporter->SetUseCardNameB(true);
    owner.supporter->BuildForms();
    QCOMPARE(owner.supporter->HeaderLabel()->text(), QStringLiteral("USB-Orbin32 Series Settings Program"));
    QVERIFY(owner.supporter->HelpForm()->HelpRich->toPlainText().startsWith(
        QStringLiteral("Velmor USB-Orbin32 Series Settings Program")));
}

void tst_SetupSupporter::cardListingWithoutLibrary_data()
{
    QTest::addColumn<bool>("bSeries");
    QTest::addColumn<QString>("header");
    QTest::newRow("series") << true << "No USB-Orbin-32 Series Card Found";
    QTest::newRow("no series") << false << "No USB-Orbin-32 Found";
}

void tst_SetupSupporter::cardListingWithoutLibrary()
{
    QFETCH(bool, bSeries);
    QFETCH(QString, header);
    Owner owner;
    owner.supporter->SetbSeries(bSeries);
    int calls = 0;
    // Having a handler at all is what makes the build create the installed-cards window and its
    // menu entry. The handler itself is not called here, because without the library there is no
    // card to describe; its text "a card" would otherwise show up in the memo.
    owner.supporter->OnGetCardString = [&](QObject *, qint32) {
        ++calls;
        return QStringLiteral("a card");
    };
    owner.supporter->BuildForms();
    QCOMPARE(calls, 0);
    QCOMPARE(owner.supporter->HeaderLabel()->text(), header);
    TPCIForm *pci = owner.supporter->PCIForm();
    QVERIFY(pci);
    QVERIFY(pci->isVisible());
    QCOMPARE(pci->parentWidget(), &owner.window);
    QCOMPARE(pci->PCIMemo->toPlainText(), QStringLiteral("No Card Found"));
    // The File menu's new first entry, above the stored ones.
    const QList<QAction *> entries = owner.fileMenu->actions();
    // A failed QCOMPARE returns from the test, so the size check also guards the indexing below.
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->objectName(), QStringLiteral("DisplayPCI"));
    QCOMPARE(entries[0]->text(), QStringLiteral("Display USB-Orbin-32 Cards Installed"));
    QCOMPARE(entries[1], owner.exitEntry);
    QVERIFY(owner.supporter->HelpForm()->HelpRich->toPlainText().contains(
        QStringLiteral("To see a list of USB-Orbin-32 cards installed, click \"Display USB-Orbin-32 Cards "
                       "Installed\" under the File menu.")));
    // The entry shows the window again once it was closed.
    pci->CloseButton->click();
    QVERIFY(pci->isHidden());
    // Closing only hides the window, so the pointer taken earlier is still good and the entry
    // brings back the same object.
    entries[0]->trigger();
    QVERIFY(pci->isVisible());
}

void tst_SetupSupporter::noEntryWithoutExactFileCaption_data()
{
    QTest::addColumn<QString>("fileCaption");
    // The caption is compared in full, so a missing ampersand, a moved one or another letter case
    // each mean that no entry is added.
    QTest::newRow("no ampersand") << "File";
    QTest::newRow("other letter marked") << "F&ile";
    QTest::newRow("lower case") << "&file";
}

void tst_SetupSupporter::noEntryWithoutExactFileCaption()
{
    QFETCH(QString, fileCaption);
    Owner owner(fileCaption);
    owner.supporter->OnGetCardString = [](QObject *, qint32) { return QStringLiteral("card"); };
    owner.supporter->BuildForms();
    // The handler is set, as in cardListingWithoutLibrary(), so it is the caption alone that keeps
    // the entry out.
    QCOMPARE(owner.fileMenu->actions(), QList<QAction *>{owner.exitEntry});
    // Everything else is built.
    QVERIFY(owner.supporter->PCIForm());
    QVERIFY(owner.supporter->HelpForm());
    QVERIFY(owner.supporter->TechForm());

    // A window without any menu bar builds too.
    QWidget bare;
    // A plain QWidget has neither a menu bar nor a central widget. The build must do without both,
    // and the header label then becomes a child of the window itself.
    TSetupSupporter bareSupporter(&bare);
    bareSupporter.OnGetCardString = owner.supporter->OnGetCardString;
    bareSupporter.BuildForms();
    QVERIFY(bareSupporter.PCIForm());
    QCOMPARE(bareSupporter.HeaderLabel()->parentWidget(), &bare);
}

void tst_SetupSupporter::entryOnFileItemWithoutSubmenu()
{
    // A "&File" item on the bar that has no drop-down menu of its own takes the entry as its
    // first and only one: the item becomes a drop-down menu.
    QMainWindow window;
    window.setCentralWidget(new QWidget(&window));
    auto *bar = new QMenuBar(&window);
    window.setMenuBar(bar);
    // addAction() puts an item on the bar whose menu() is null, unlike the File menu made by
    // Owner, which is why this case sets up its own window.
    QAction *fileItem = bar->addAction(QStringLiteral("&File"));
    bar->addMenu(QStringLiteral("&Help"));
    TSetupSupporter supporter(&window);
    supporter.SetCardNameA(QStringLiteral("USB-Orbin-32"));
    supporter.OnGetCardString = [](QObject *, qint32) { return QStringLiteral("card"); };
    supporter.BuildForms();

    // The stored action must stay in its place and gain a menu, rather than be replaced by a new
    // item.
    QCOMPARE(bar->actions().first(), fileItem);
    QMenu *fileMenu = fileItem->menu();
    QVERIFY2(fileMenu, "the File item did not become a drop-down menu");
    const QList<QAction *> entries = fileMenu->actions();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0]->objectName(), QStringLiteral("DisplayPCI"));
    QCOMPARE(entries[0]->text(), QStringLiteral("Display USB-Orbin-32 Cards Installed"));
    // The entry shows the installed-cards window.
    supporter.PCIForm()->hide();
    entries[0]->trigger();
    QVERIFY(supporter.PCIForm()->isVisible());
}

void tst_SetupSupporter::helpShownOnceByFirstTick()
{
    Owner owner;
    owner.window.show();
    QElapsedTimer sinceBuild;
    // Started before the build, so the measured time cannot come out shorter than the timer's own
    // delay.
    sinceBuild.start();
    owner.supporter->BuildForms();
    THelpForm *help = owner.supporter->HelpForm();
    QVERIFY(help->isHidden());
    // The macro processes events while it waits, which lets the timer fire. The 2000 ms are only
    // an upper limit for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(help->isVisible(), 2000);
    // Not before the timer's 100 ms (coarse timers may fire up to 5 % early).
    QVERIFY2(sinceBuild.elapsed() >= 95, qPrintable(QString::number(sinceBuild.elapsed())));
    QVERIFY(!owner.supporter->HelpPending());
    QVERIFY(!owner.supporter->TimerRunning()); // nothing else keeps the timer
    help->hide();
    // 350 ms cover three further periods of 100 ms, so a timer still running, or a help window
    // still pending, would show the window again.
    runEventLoop(350);
    QVERIFY(help->isHidden());
}

void tst_SetupSupporter::appIdleBuildsOnceAndUnhooks()
{
    Owner owner;
    int builds = 0;
    // The handler captures locals of this test by reference, so it must be gone before the test
    // returns. AppIdle() removes it, which the check on hasIdleHandler() confirms.
    platform::setIdleHandler([&] {
        ++builds;
        bool done = true;
        owner.supporter->AppIdle(owner.supporter, done);
    });
    runEventLoop(50);
    // Each round wakes the loop with a 1 ms timer and lets it fall idle again. A handler still
    // hooked would raise the count above 1.
    for (int i = 0; i < 5; ++i) {
        QTimer::singleShot(1, [] {});
        runEventLoop(20);
    }
    QCOMPARE(builds, 1);
    QVERIFY(!platform::hasIdleHandler());
    // The windows are children of the main window, so a second build would show up here as a
    // second form of the same type.
    QCOMPARE(owner.window.findChildren<THelpForm *>().size(), 1);
    QCOMPARE(owner.window.findChildren<TTechForm *>().size(), 1);
}

void tst_SetupSupporter::timerFailureAfterBuild()
{
    // Created before the handler can run, so that the message box raised by AppIdle() is recorded.
    PlatformRecorder recorder;
    Owner owner;
    auto *supporter = new TimerlessSupporter(&owner.window);
    // The text is of no interest; the handler is set so that the installed-cards window and its
    // menu entry are built too.
    supporter->OnGetCardString = [](QObject *, qint32) { return QString(); };
    platform::setIdleHandler([supporter] {
        bool done = true;
        supporter->AppIdle(supporter, done);
    });
    runEventLoop(300);
    QCOMPARE(recorder.boxes.size(), 1);
    // AppIdle() turns the exception from BuildForms() into a message box. The box text ends in a
    // full stop, while the exception text checked at the end of this test has none.
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("Not enough timers available."));
    QCOMPARE(recorder.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    // Built all the same, unhooked, and the help window waits for the Help menu.
    QVERIFY(!platform::hasIdleHandler());
    QVERIFY(supporter->HeaderLabel());
    QVERIFY(supporter->TechForm());
    QVERIFY(supporter->PCIForm());
    QCOMPARE(owner.fileMenu->actions().value(0)->objectName(), QStringLiteral("DisplayPCI"));
    QVERIFY(supporter->HelpForm());
    // The loop above ran for 300 ms, three times the usual delay, but with no timer there is no
    // tick to show the window.
    QVERIFY(supporter->HelpForm()->isHidden());

    // Raised straight from the build too, as the out-of-resources error.
    TimerlessSupporter direct(&owner.window);
    QString message;
    try {
        direct.BuildForms();
    } catch (const EOutOfResources &error) {
        message = QString::fromLatin1(error.what());
    }
    // If nothing were thrown, message would still be empty and this comparison would fail, so no
    // separate check for the exception is needed.
    QCOMPARE(message, QStringLiteral("Not enough timers available"));
}

void tst_SetupSupporter::closeButtonsHideTheirWindow()
{
    Owner owner;
    // Needed for PCIForm() to exist at all; the build makes that window only when a handler is
    // set.
    owner.supporter->OnGetCardString = [](QObject *, qint32) { return QString(); };
    owner.supporter->BuildForms();
    TTechForm *tech = owner.supporter->TechForm();
    tech->show();
    QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
    QVERIFY(tech->isHidden());
    tech->show();
    QTest::keyClick(tech, Qt::Key_Escape);
    QVERIFY(tech->isHidden());
    TPCIForm *pci = owner.supporter->PCIForm();
    // No show() comes before this, because the build itself leaves the installed-cards window
    // visible, unlike the technical support window.
    QTest::keyClick(pci, Qt::Key_Escape);
    QVERIFY(pci->isHidden());
    owner.supporter->DisplayPCIClick(nullptr);
    QVERIFY(pci->isVisible());
    // The main window stays.
    owner.window.show();
    // The handler is given the button and hides the window that button belongs to, not the
    // supporter's main window.
    owner.supporter->CloseButtonClick(pci->CloseButton);
    QVERIFY(pci->isHidden());
    QVERIFY(owner.window.isVisible());
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_SetupSupporter)
#include "tst_setupsupporter.moc"
