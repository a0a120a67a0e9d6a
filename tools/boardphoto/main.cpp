// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Draws the committed picture assets of the two programs: the board photograph of Settings
// and both programs' icons. Run by hand (the board_assets target) after changing a drawing;
// the normal build only compiles it.
//   boardphoto SOURCE_DIR
// writes settings/resources/{board.jpg,icon.png,icon.svg,icon.xpm} and
// sample/resources/{icon.png,icon.svg}.

#include "BoardPainter.h"
#include "IconArt.h"
#include "JpegWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

// About the size of the original photograph's file.
constexpr int TargetJpegBytes = 102400;

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "boardphoto: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %lld bytes\n", qPrintable(QDir::current().relativeFilePath(path)),
                static_cast<long long>(data.size()));
    return true;
}

// The icon as PNG and SVG (installed for the desktop), and, given a name for its array, as XPM
// source that the program compiles in for its windows.
bool writeIcon(const QString &folder, const boardphoto::IconArt &art, const QByteArray &xpmName = {})
{
    QDir().mkpath(folder);
    const QImage icon = boardphoto::renderIcon(art);
    const QString png = folder + QStringLiteral("/icon.png");
    if (!icon.save(png, "PNG")) {
        std::fprintf(stderr, "boardphoto: cannot write %s\n", qPrintable(png));
        return false;
    }
    std::printf("%s: 32x32, 16 colours\n", qPrintable(QDir::current().relativeFilePath(png)));
    if (!xpmName.isEmpty() &&
        !writeFile(folder + QStringLiteral("/icon.xpm"), boardphoto::iconXpm(icon, xpmName)))
        return false;
    return writeFile(folder + QStringLiteral("/icon.svg"), boardphoto::iconSvg(art));
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application; no display is needed for drawing into images.
    std::vector<char *> arguments(argv, argv + argc);
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    arguments.insert(arguments.begin() + 1, {platformOption, offscreen});
    int count = int(arguments.size());
    QGuiApplication app(count, arguments.data());
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: boardphoto SOURCE_DIR\n");
        return 2;
    }
    const QDir source(args.at(1));

    const boardphoto::SizedJpeg jpeg =
        boardphoto::encodeNearSize(boardphoto::paintBoardPhotograph(), TargetJpegBytes);
    std::printf("board photograph: progressive JPEG, quality %d\n", jpeg.quality);
    const bool written =
        writeFile(source.filePath(QStringLiteral("settings/resources/board.jpg")), jpeg.data) &&
        writeIcon(source.filePath(QStringLiteral("settings/resources")), boardphoto::settingsIcon(),
                  "settings_icon_xpm") &&
        writeIcon(source.filePath(QStringLiteral("sample/resources")), boardphoto::sampleIcon());
    return written ? 0 : 1;
}
