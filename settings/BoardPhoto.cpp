/*
 * Supplies pictures from the program's resources, sending board.jpg through loadJpeg and leaving
 * other names to QPixmap.
 */
#include "BoardPhoto.h"

#include "JpegImage.h"

namespace boardphoto {

QImage photograph()
{
    return setupctrls::loadJpeg(QStringLiteral(":/settings/board.jpg"));
}

QPixmap formPixmap(const char *fileName)
{
    // Directories are dropped, so "images/board.jpg" and "board.jpg" select the same picture.
    const QString name = QString::fromUtf8(fileName).section(QLatin1Char('/'), -1);
    if (name == QLatin1String("board.jpg"))
        return QPixmap::fromImage(photograph()); // the decoded image itself, without a copy
    return QPixmap(QStringLiteral(":/settings/") + name);
}

} // namespace boardphoto
