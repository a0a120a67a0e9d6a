// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The program starts the photograph's decode before its application object exists. The decode
// thread must not become Qt's main thread, and the window takes the same picture as a decode of
// its own would give.

#include "BoardPhoto.h"
#include "JpegImage.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

#include <chrono>
#include <thread>

class tst_BoardPhotoEarly : public QObject
{
    Q_OBJECT

private slots:
    void applicationKeepsTheStartingThread();
    void takenPictureIsTheDecodedPhotograph();
};

void tst_BoardPhotoEarly::applicationKeepsTheStartingThread()
{
    QCOMPARE(QCoreApplication::instance()->thread(), QThread::currentThread());
}

void tst_BoardPhotoEarly::takenPictureIsTheDecodedPhotograph()
{
    QFile file(QStringLiteral(":/settings/board.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QImage here = setupctrls::decodeJpeg(file.readAll());
    QVERIFY(!here.isNull());
    const QImage early = boardphoto::take();
    QCOMPARE(early.format(), here.format());
    QCOMPARE(early, here);
}

int main(int argc, char *argv[])
{
    boardphoto::startDecoding();
    // The decode ends before the application object is made, as on a machine where the
    // application's start is the slower of the two.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QApplication app(argc, argv);
    tst_BoardPhotoEarly test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boardphoto_early.moc"
