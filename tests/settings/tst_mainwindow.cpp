// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The real main window of Settings, built from its stored description: its own settings, the
// stored menu bar, the board image with the photograph, and "&Exit".

#include "BoardImage.h"
#include "PlatformRecorder.h"
#include "WindowGeometry.h"
#include "template.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowSettings();
    void storedMenuBar_data();
    void storedMenuBar();
    void boardImageAsStored();
    void boardImageCentresOnTheWindowAtItsFirstPaint();
    void exitFromTheFileMenuEndsTheProgram();
};

void tst_MainWindow::windowSettings()
{
    PlatformRecorder recorder;
    TMainForm form;
    QCOMPARE(form.objectName(), QStringLiteral("MainForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Setup"));
    QVERIFY(form.windowState() & Qt::WindowMaximized);
    QCOMPARE(form.ClientArea()->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(form.ClientArea()->autoFillBackground());
    QCOMPARE(form.font().families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 11);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Shown maximised: it fills the screen's work area.
    QVERIFY(form.isMaximized());
    QCOMPARE(form.frameGeometry(), form.screen()->availableGeometry());
}

void tst_MainWindow::storedMenuBar_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("menuCaption");
    QTest::addColumn<QStringList>("itemNames");
    QTest::addColumn<QStringList>("itemCaptions");
    QTest::newRow("File") << "File1"
                          << "&File" << QStringList{"Exit2"} << QStringList{"&Exit"};
    QTest::newRow("Help") << "Help1"
                          << "&Help" << QStringList{"Howtousethisprogram1", "TechnicalSupport1"}
                          << QStringList{"H&ow to use this program", "&Technical Support"};
}

void tst_MainWindow::storedMenuBar()
{
    QFETCH(QString, menuName);
    QFETCH(QString, menuCaption);
    QFETCH(QStringList, itemNames);
    QFETCH(QStringList, itemCaptions);
    PlatformRecorder recorder;
    TMainForm form;
    QVERIFY(form.MainMenu1);
    QCOMPARE(form.MainMenu1->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(form.menuBar(), form.MainMenu1);
    // The stored bar starts "&File", "&Help"; the highlights add their menus later.
    const QList<QAction *> bar = form.MainMenu1->actions();
    QVERIFY(bar.size() >= 2);
    QCOMPARE(bar.at(0)->menu(), form.File1);
    QCOMPARE(bar.at(1)->menu(), form.Help1);

    auto *menu = form.findChild<QMenu *>(menuName);
    QVERIFY(menu);
    QCOMPARE(menu->title(), menuCaption);
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), itemNames.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->objectName(), itemNames.at(i));
        QCOMPARE(items.at(i)->text(), itemCaptions.at(i));
    }
}

void tst_MainWindow::boardImageAsStored()
{
    PlatformRecorder recorder;
    TMainForm form;
    TBoardImage *image = form.BoardImage1;
    QVERIFY(image);
    QCOMPARE(image->objectName(), QStringLiteral("BoardImage1"));
    QCOMPARE(image->metaObject()->className(), "TBoardImage");
    // The first component stored on the window, in its client area.
    QCOMPARE(image->parentWidget(), form.ClientArea());
    QCOMPARE(form.ClientArea()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).value(0), image);
    QCOMPARE(image->geometry(), QRect(134, 2, 600, 500));
    QCOMPARE(image->Menu(), form.MainMenu1);
    QVERIFY(!image->AutoSize());
    QVERIFY(image->Stretch());
    QVERIFY(!image->Center());
    QVERIFY(image->CenterOnForm());
    QVERIFY(image->Scale());
    QCOMPARE(image->Picture().size(), QSize(600, 500));
    QCOMPARE(image->Ratio(), 500.0 / 600.0);
    // Stretched into a client area of its own size: one picture pixel per control pixel.
    QCOMPARE(image->DestRect(), QRect(0, 0, 600, 500));
}

void tst_MainWindow::boardImageCentresOnTheWindowAtItsFirstPaint()
{
    PlatformRecorder recorder;
    TMainForm form;
    TBoardImage *image = form.BoardImage1;
    QVERIFY(!image->DesignPosSaved());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(image->DesignPosSaved());
    // Centred on the window's outer size, which includes the frame and the menu bar.
    const QSize outer = platform::outerSize(form.ClientArea());
    QCOMPARE(outer, form.frameGeometry().size());
    const QPoint centred((outer.width() - 600) / 2, (outer.height() - 500) / 2);
    QTRY_COMPARE(image->pos(), centred);
    QCOMPARE(image->size(), QSize(600, 500));
    // The stored position is what it was before the first centring.
    QCOMPARE(image->DesignLeft(), 134);
    QCOMPARE(image->DesignTop(), 2);
    // Further paints keep the recorded position.
    image->repaint();
    QCOMPARE(image->DesignLeft(), 134);
    QCOMPARE(image->DesignTop(), 2);
    // On the screen (what the window last flushed, not a fresh rendering), the photograph lies
    // one to one at the centred place, where no ring is over it. The control moves itself
    // during its own paint, so what was drawn before the move must not be what stays.
    const QPoint origin = image->mapTo(&form, QPoint(0, 0));
    const QImage &picture = image->Picture();
    const QList<QPoint> spots = {QPoint(300, 250), QPoint(250, 100), QPoint(350, 470), QPoint(480, 150),
                                 QPoint(20, 20)};
    for (const QPoint &spot : spots)
        QVERIFY(!image->childAt(spot));
    const auto screenMatches = [&] {
        const QImage screen =
            form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        for (const QPoint &spot : spots) {
            if (screen.pixel(origin + spot) != picture.pixel(spot))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(screenMatches());
}

void tst_MainWindow::exitFromTheFileMenuEndsTheProgram()
{
    PlatformRecorder recorder;
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // As a user does it: Alt+F opens "&File", a click on "&Exit". Both in one go, so that no
    // window appearing in between (the help window shows itself soon after the start) can
    // close the menu under the pointer.
    QTimer::singleShot(0, &form, [&form] {
        QTest::keyClick(&form, Qt::Key_F, Qt::AltModifier);
        QVERIFY(form.File1->isVisible());
        QTest::mouseClick(form.File1, Qt::LeftButton, {}, form.File1->actionGeometry(form.Exit2).center());
    });
    // Should the menu fail, the loop ends with another code and the check below says so.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    const int exitCode = QCoreApplication::exec();
    QCOMPARE(exitCode, 0);
    QVERIFY(!form.isVisible());
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
