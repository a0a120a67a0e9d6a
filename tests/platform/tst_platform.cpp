// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Anchors.h"
#include "IdleHook.h"
#include "LibraryPath.h"
#include "MessageBox.h"
#include "OrbinApplication.h"
#include "PlatformRecorder.h"

#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <stdexcept>

// Idle moments happen only in a loop that waits for events, as the application's does.
static void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void exceptionInHandlerShowsBoxAndLoopGoesOn();
    void idleHandlerRunsOncePerIdleMoment();
    void idleHandlerCanUnhookItself();
    void idleWaitsForShownWindowsToPaint();
    void idleHandlerExceptionOfAnyKindShowsBox();
    void anchorsFollowParent_data();
    void anchorsFollowParent();
    void hiddenControlMovedFromCodeKeepsNewPlace();
    void emptyLibraryPathEntry_data();
    void emptyLibraryPathEntry();
};

void tst_Platform::exceptionInHandlerShowsBoxAndLoopGoesOn()
{
    PlatformRecorder recorder;
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Board not answering"); });
    int later = 0;
    QTimer::singleShot(0, [&] { button.click(); });
    QTimer::singleShot(10, [&] { ++later; }); // the loop still runs after the throw
    QTRY_COMPARE(later, 1);
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("Board not answering."));
    QCOMPARE(recorder.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

void tst_Platform::idleHandlerRunsOncePerIdleMoment()
{
    int runs = 0;
    platform::setIdleHandler([&] { ++runs; });
    runEventLoop(50);
    QVERIFY(runs >= 1);
    // With nothing else happening the handler must not spin: the waiting loop wakes only for
    // its own quit timer, a few times in all.
    const int settled = runs;
    runEventLoop(200);
    QVERIFY2(runs <= settled + 5, qPrintable(QString::number(runs)));
    // New work ends the idle moment; the next one runs the handler again.
    const int beforeWork = runs;
    QTimer::singleShot(10, [] {});
    runEventLoop(50);
    QVERIFY(runs > beforeWork);
    platform::setIdleHandler({});
    QVERIFY(!platform::hasIdleHandler());
}

void tst_Platform::idleHandlerCanUnhookItself()
{
    int runs = 0;
    platform::setIdleHandler([&] {
        platform::setIdleHandler({});
        ++runs;
    });
    runEventLoop(50);
    QCOMPARE(runs, 1);
    for (int i = 0; i < 5; ++i) {
        QTimer::singleShot(1, [] {});
        runEventLoop(20);
    }
    QCOMPARE(runs, 1);
}

void tst_Platform::idleWaitsForShownWindowsToPaint()
{
    // A window shown before the loop runs has painted when the idle moment comes.
    QWidget shown;
    bool exposedAtIdle = false;
    platform::setIdleHandler([&] {
        platform::setIdleHandler({});
        exposedAtIdle = shown.windowHandle() && shown.windowHandle()->isExposed();
    });
    shown.show();
    for (int i = 0; i < 50 && platform::hasIdleHandler(); ++i)
        runEventLoop(20);
    QVERIFY(!platform::hasIdleHandler());
    QVERIFY(exposedAtIdle);

    // A window that never appears (here: one kept off the screen) holds the idle moment back
    // only for a while, never for good.
    QWidget hidden;
    hidden.setAttribute(Qt::WA_DontShowOnScreen);
    hidden.show();
    QVERIFY(hidden.isVisible());
    int runs = 0;
    platform::setIdleHandler([&] {
        platform::setIdleHandler({});
        ++runs;
    });
    for (int i = 0; i < 150 && runs == 0; ++i)
        runEventLoop(20);
    QCOMPARE(runs, 1);
}

void tst_Platform::idleHandlerExceptionOfAnyKindShowsBox()
{
    PlatformRecorder recorder;
    int runs = 0;
    platform::setIdleHandler([&] {
        if (++runs == 1)
            throw 42; // not a std::exception
        platform::setIdleHandler({});
    });
    // The box is shown and later idle moments still run the handler.
    for (int i = 0; i < 5 && runs < 2; ++i) {
        QTimer::singleShot(1, [] {});
        runEventLoop(20);
    }
    QCOMPARE(runs, 2);
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("Unknown error."));
}

void tst_Platform::anchorsFollowParent_data()
{
    QTest::addColumn<int>("anchors");
    QTest::addColumn<QRect>("expected");
    using platform::Anchor;
    // Parent 200x100 grows to 300x160; the control starts at (20, 30) 50x10.
    QTest::newRow("left top") << int(platform::DefaultAnchors) << QRect(20, 30, 50, 10);
    QTest::newRow("all") << int(platform::AllAnchors) << QRect(20, 30, 150, 70);
    QTest::newRow("right bottom") << int(Anchor::Right | Anchor::Bottom) << QRect(120, 90, 50, 10);
    // Neither side: the centre keeps its share of the width (45/200) and the bottom its distance.
    QTest::newRow("bottom only") << int(platform::Anchors(Anchor::Bottom)) << QRect(42, 90, 50, 10);
}

void tst_Platform::anchorsFollowParent()
{
    QFETCH(int, anchors);
    QFETCH(QRect, expected);
    QWidget parent;
    parent.resize(200, 100);
    auto *control = new QWidget(&parent);
    control->setGeometry(20, 30, 50, 10);
    platform::setAnchors(control, platform::Anchors::fromInt(anchors));
    parent.show();
    parent.resize(300, 160);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(control->geometry(), expected);
}

void tst_Platform::hiddenControlMovedFromCodeKeepsNewPlace()
{
    // A hidden control gets no move events; moving it from code must still count.
    QWidget parent;
    parent.resize(200, 100);
    auto *control = new QWidget(&parent);
    control->hide();
    control->setGeometry(20, 30, 50, 10);
    platform::setAnchors(control, platform::Anchors(platform::Anchor::Right) | platform::Anchor::Bottom);
    control->setGeometry(0, 0, 100, 30);
    parent.show();
    parent.resize(260, 150);
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(control->geometry(), QRect(60, 50, 100, 30));
}

void tst_Platform::emptyLibraryPathEntry_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("empty");

    QTest::newRow("unset, as empty") << QByteArray() << false;
    QTest::newRow("one folder") << QByteArray("/opt/x") << false;
    QTest::newRow("two folders") << QByteArray("/opt/x:/usr/lib/y") << false;
    QTest::newRow("semicolon between") << QByteArray("/opt/x;/opt/y") << false;
    QTest::newRow("a dot is said plainly") << QByteArray("/opt/x:.") << false;
    QTest::newRow("trailing colon, from an unset variable") << QByteArray("/opt/x:") << true;
    QTest::newRow("leading colon") << QByteArray(":/opt/x") << true;
    QTest::newRow("two colons in a row") << QByteArray("/opt/x::/opt/y") << true;
    QTest::newRow("colon alone") << QByteArray(":") << true;
    QTest::newRow("trailing semicolon") << QByteArray("/opt/x;") << true;
    QTest::newRow("colon then semicolon") << QByteArray("/opt/x:;/opt/y") << true;
}

void tst_Platform::emptyLibraryPathEntry()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, empty);
    QCOMPARE(platform::hasEmptyEntry(std::string_view(list.constData(), size_t(list.size()))), empty);
    const std::string warning = platform::libraryPathWarning("Prog", list.constData());
    QCOMPARE(!warning.empty(), empty);
    if (empty)
        QVERIFY(QByteArray::fromStdString(warning).startsWith(
            "Prog: warning: LD_LIBRARY_PATH has an empty entry"));
    QVERIFY(platform::libraryPathWarning("Prog", nullptr).empty());
}

int main(int argc, char *argv[])
{
    OrbinApplication app(argc, argv);
    tst_Platform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
