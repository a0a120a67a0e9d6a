// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The setup supporter in the real main window of Settings: its one-time build at the first
// idle moment, the help window that shows itself once, the Help commands and the guided walk
// that the help window's Start (or Esc) begins.

#include "BoardHighlight.h"
#include "HelpForm.h"
#include "IdleHook.h"
#include "PCIForm.h"
#include "PlatformRecorder.h"
#include "PopupForm.h"
#include "SetupSupporter.h"
#include "TechForm.h"
#include "template.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Idle moments happen only in a loop that waits for events, as the application's does.
void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window and runs the loop until the supporter has built (at most 5 s).
void showAndBuild(TMainForm &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QElapsedTimer clock;
    clock.start();
    while (!form.SetSup->HelpForm() && clock.elapsed() < 5000)
        runEventLoop(5);
    QVERIFY(form.SetSup->HelpForm());
}

QAction *menuEntry(QMenuBar *bar, const QString &menuCaption, const QString &entryCaption)
{
    for (QAction *item : bar->actions()) {
        if (item->text() != menuCaption || !item->menu())
            continue;
        for (QAction *entry : item->menu()->actions()) {
            if (entry->text() == entryCaption)
                return entry;
        }
    }
    return nullptr;
}

} // namespace

class tst_SupporterWiring : public QObject
{
    Q_OBJECT

private slots:
    void storedSettings();
    void helpCommandsBeforeTheBuildDoNothing();
    void buildRunsOnceAtFirstIdle();
    void helpWindowShowsItselfOnce();
    void helpCommandsShowTheWindows();
    void windowDestroyedBeforeIdleLeavesNoHook();
    void escapeInHelpStartsGuidedWalk();
};

void tst_SupporterWiring::storedSettings()
{
    PlatformRecorder recorder;
    TMainForm form;
    TSetupSupporter *supporter = form.SetSup;
    QVERIFY(supporter);
    QCOMPARE(supporter->objectName(), QStringLiteral("SetSup"));
    QCOMPARE(supporter->parent(), &form);
    QCOMPARE(supporter->CompanyName(), QStringLiteral("Velmor"));
    QCOMPARE(supporter->CardNameA(), QStringLiteral("USB-Orbin-32"));
    QCOMPARE(supporter->CardNameB(), QStringLiteral("USB-Orbin32"));
    QVERIFY(!supporter->UseCardNameB());
    QVERIFY(supporter->CallHow().contains(QRegularExpression(QStringLiteral("\\d:\\d\\d.*\\d:\\d\\d"))));
    QVERIFY(supporter->CallHow().contains(QRegularExpression(QStringLiteral("\\(555\\) \\d{3}-\\d{4}"))));
    QVERIFY(supporter->MultiPort());
    QCOMPARE(supporter->Channels(), quint8(4));
    QVERIFY(supporter->ChangeButtons());
    QVERIFY(supporter->bSeries());
    QVERIFY(!supporter->OnGetCardString);
    QVERIFY(!supporter->OnGetCalibString);
    QVERIFY(!supporter->OnBeginCalib());
    // Nothing is built with the window: the create handler only hooks the idle event.
    QCOMPARE(supporter->HelpForm(), nullptr);
    QVERIFY(platform::hasIdleHandler());
}

void tst_SupporterWiring::helpCommandsBeforeTheBuildDoNothing()
{
    PlatformRecorder recorder;
    TMainForm form;
    form.Howtousethisprogram1->trigger();
    form.TechnicalSupport1->trigger();
    form.Closehelpdialog1Click(&form);
    form.DisplayClick(&form);
    QVERIFY(form.findChildren<THelpForm *>().isEmpty());
    QVERIFY(form.findChildren<TTechForm *>().isEmpty());
    QVERIFY(recorder.boxes.isEmpty());
}

void tst_SupporterWiring::buildRunsOnceAtFirstIdle()
{
    PlatformRecorder recorder;
    TMainForm form;
    showAndBuild(form);
    for (int i = 0; i < 5; ++i) {
        QTimer::singleShot(1, [] {});
        runEventLoop(20);
    }
    QVERIFY(!platform::hasIdleHandler());
    QCOMPARE(form.findChildren<THelpForm *>().size(), 1);
    QCOMPARE(form.findChildren<TTechForm *>().size(), 1);
    QCOMPARE(form.findChildren<QLabel *>(QStringLiteral("HeaderLabel")).size(), 1);
    QCOMPARE(form.SetSup->HeaderLabel()->text(), QStringLiteral("USB-Orbin-32 Series Settings Program"));
    QCOMPARE(form.SetSup->HeaderLabel()->parentWidget(), form.ClientArea());
    QVERIFY(form.SetSup->HeaderLabel()->isVisible());
    QCOMPARE(form.SetSup->HeaderLabel()->width(), form.ClientArea()->width());
    // No card descriptions in Settings: no installed-cards window, File menu as stored.
    QCOMPARE(form.SetSup->PCIForm(), nullptr);
    QVERIFY(form.findChildren<TPCIForm *>().isEmpty());
    QCOMPARE(form.File1->actions(), QList<QAction *>{form.Exit2});
    form.DisplayClick(&form);
    QVERIFY(form.SetSup->HelpForm()->HelpRich->toPlainText().startsWith(
        QStringLiteral("Velmor USB-Orbin-32 Series Settings Program")));
    QVERIFY(recorder.boxes.isEmpty());
}

void tst_SupporterWiring::helpWindowShowsItselfOnce()
{
    PlatformRecorder recorder;
    TMainForm form;
    showAndBuild(form);
    THelpForm *help = form.SetSup->HelpForm();
    // Shown by the supporter's timer, about 100 ms after the build (timed with the supporter's
    // own tests, where nothing else runs the loop).
    QTRY_VERIFY_WITH_TIMEOUT(help->isVisible(), 2000);
    QVERIFY(!form.SetSup->HelpPending());
    QVERIFY(!form.SetSup->TimerRunning());
    // Centred over the main window.
    QVERIFY(qAbs(help->frameGeometry().center().x() - form.frameGeometry().center().x()) <= 2);
    QVERIFY(qAbs(help->frameGeometry().center().y() - form.frameGeometry().center().y()) <= 2);
    help->hide();
    runEventLoop(400);
    QVERIFY(help->isHidden());
}

void tst_SupporterWiring::helpCommandsShowTheWindows()
{
    PlatformRecorder recorder;
    TMainForm form;
    showAndBuild(form);
    THelpForm *help = form.SetSup->HelpForm();
    QTRY_VERIFY(help->isVisible());

    form.Closehelpdialog1Click(&form);
    QVERIFY(help->isHidden());
    form.Howtousethisprogram1->trigger();
    QVERIFY(help->isVisible());
    // Already visible: it stays where it is.
    help->move(help->pos() + QPoint(37, 23));
    const QPoint moved = help->pos();
    form.Howtousethisprogram1->trigger();
    QCOMPARE(help->pos(), moved);
    QVERIFY(help->isVisible());

    TTechForm *tech = form.SetSup->TechForm();
    QVERIFY(tech->isHidden());
    form.TechnicalSupport1->trigger();
    QVERIFY(tech->isVisible());
    QCOMPARE(tech->windowTitle(), QStringLiteral("Technical Support"));
    QVERIFY(tech->TechMemo->toPlainText().contains(form.SetSup->CallHow()));
    QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
    QVERIFY(tech->isHidden());
    QVERIFY(form.isVisible());
}

void tst_SupporterWiring::windowDestroyedBeforeIdleLeavesNoHook()
{
    {
        TMainForm form;
        QVERIFY(platform::hasIdleHandler());
    }
    runEventLoop(50); // would run a handler of the destroyed window
    QVERIFY(!platform::hasIdleHandler());
}

void tst_SupporterWiring::escapeInHelpStartsGuidedWalk()
{
    PlatformRecorder recorder;
    TMainForm form;
    showAndBuild(form);
    THelpForm *help = form.SetSup->HelpForm();
    QTRY_VERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QVERIFY(form.PullHighlight0);
    // The highlights have painted and made their menus by now.
    QAction *pullEntry =
        menuEntry(form.MainMenu1, QStringLiteral("&Settings"), QStringLiteral("&Pull Up/Down"));
    QVERIFY(pullEntry);
    QVERIFY(!pullEntry->isChecked());

    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(help->isHidden());
    TPopupForm *popup = nullptr;
    for (TBoardHighlight *highlight :
         {form.PullHighlight0, form.PullHighlight1, form.PullHighlight2, form.PullHighlight3}) {
        if (highlight->Popup())
            popup = highlight->Popup();
    }
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowTitle(), QStringLiteral("Pull Up/Down"));
    QVERIFY(form.PullHighlight0->Pinned());
    QVERIFY(pullEntry->isChecked());
    // Pinned: the pointer being elsewhere does not close it.
    runEventLoop(200);
    QVERIFY(popup->isVisible());
    QVERIFY(recorder.boxes.isEmpty());
}

QTEST_MAIN(tst_SupporterWiring)
#include "tst_supporter_wiring.moc"
