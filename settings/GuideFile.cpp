// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "GuideFile.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace guide {
namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens PATH for reading when it is a regular file; answers the open descriptor, or -1 with the
// reason in PROBLEM. O_NONBLOCK: opening a FIFO with no writer would wait for one for ever.
int openRegularFile(const QString &path, qint64 *size, QString *problem)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *problem = systemError(errno);
        return -1;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *problem = QStringLiteral("it is not a regular file");
        return -1;
    }
    *size = info.st_size;
    return fd;
}

// Opens PATH into FILE when it is a regular file; an empty answer, or the reason it cannot.
QString openRegularFileAs(QFile &file, const QString &path, qint64 *size)
{
    QString problem;
    const int fd = openRegularFile(path, size, &problem);
    if (fd < 0)
        return problem;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return QString();
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("it is larger than %1 MiB, which no guide needs")
        .arg(maxBytes / (qint64(1024) * 1024));
}

QString decodeProblem(QImageReader &reader)
{
    // The limit Qt decodes a picture to: a picture above it is refused by the reader, which
    // tells no more than that the data could not be read.
    const QSize size = reader.size();
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (size.isValid() && limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes)
        return QStringLiteral("it is %1 x %2 pixels, more than the %3 MiB a picture may take")
            .arg(size.width())
            .arg(size.height())
            .arg(QImageReader::allocationLimit());
    if (reader.read().isNull())
        return QStringLiteral("it is no picture the program can read (%1)").arg(reader.errorString());
    return QString();
}

} // namespace

QString readRegularFile(const QString &path, qint64 maxBytes, QByteArray *contents)
{
    qint64 size = 0;
    QFile file;
    if (QString problem = openRegularFileAs(file, path, &size); !problem.isEmpty())
        return problem;
    if (size > maxBytes)
        return tooLarge(maxBytes);
    // Read to the limit and one byte more: a file that grows while it is read is refused too.
    *contents = file.read(maxBytes + 1);
    if (contents->size() > maxBytes)
        return tooLarge(maxBytes);
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QString();
}

QString pictureProblem(const QString &path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        QImageReader reader(path);
        return decodeProblem(reader);
    }
    qint64 size = 0;
    QFile file;
    if (QString problem = openRegularFileAs(file, path, &size); !problem.isEmpty())
        return problem;
    QImageReader reader(&file);
    return decodeProblem(reader);
}

} // namespace guide
