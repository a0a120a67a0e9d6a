// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The window icon compiled into Settings is the installed 32 x 32 icon, pixel for pixel, its
// transparent surround included: the two files are drawn together and must not drift apart.

#include "WindowIcon.h"

#include <QtTest>

class tst_WindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void compiledIconIsTheInstalledOne();
};

void tst_WindowIcon::compiledIconIsTheInstalledOne()
{
    const QImage installed(QStringLiteral(SETTINGS_RESOURCES "/icon.png"));
    QCOMPARE(installed.size(), QSize(32, 32));
    const QImage compiled = windowicon::settingsImage();
    QCOMPARE(compiled.size(), QSize(32, 32));
    QCOMPARE(compiled.convertToFormat(QImage::Format_ARGB32),
             installed.convertToFormat(QImage::Format_ARGB32));
    // The corner is transparent in both; a writer that drops transparency fails here.
    QCOMPARE(qAlpha(compiled.pixel(0, 0)), 0);
    // What the windows get: the same picture at 32 x 32.
    const QImage given = windowicon::settingsIcon().pixmap(32, 32).toImage();
    QCOMPARE(given.convertToFormat(QImage::Format_ARGB32), installed.convertToFormat(QImage::Format_ARGB32));
}

QTEST_MAIN(tst_WindowIcon)
#include "tst_windowicon.moc"
