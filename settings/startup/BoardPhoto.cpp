// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardPhoto.h"

#include "JpegImage.h"
#include "StartupWorker.h"

#include <QThread>

#include <future>

namespace boardphoto {
namespace {

QImage decode()
{
    return setupctrls::loadJpeg(QStringLiteral(":/settings/board.jpg"));
}

// A decode not taken (a window never built) runs to its end before the worker's thread ends,
// when the program does.
std::future<QImage> &pending()
{
    static std::future<QImage> decoding;
    return decoding;
}

} // namespace

void startDecoding()
{
    // Qt takes the first thread that uses it for the program's main thread. The calling thread
    // claims that before the decoding thread touches Qt; otherwise, when the decoding thread
    // wins, the application comes up on a thread Qt does not take for the main one and loses
    // window-system notices (a window restored from maximised never hears of it).
    QThread::currentThread();
    if (!pending().valid())
        pending() = startup::StartupWorker::instance().run(decode);
}

QImage take()
{
    if (pending().valid())
        return pending().get();
    return decode();
}

QPixmap formPixmap(const char *fileName)
{
    const QString name = QString::fromUtf8(fileName).section(QLatin1Char('/'), -1);
    if (name == QLatin1String("board.jpg"))
        return QPixmap::fromImage(take()); // the decoded image itself, without a copy
    return QPixmap(QStringLiteral(":/settings/") + name);
}

} // namespace boardphoto
