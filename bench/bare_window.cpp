// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// A bare Qt window of the sample window's size that does nothing: the reference for the CPU
// share of the idling sample. With --timer it also runs an empty 100 ms timer, the least a
// window that polls every 100 ms costs.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(633, 324);
    window.show();
    QTimer idleTimer;
    if (argc > 1 && std::strcmp(argv[1], "--timer") == 0)
        idleTimer.start(100);
    return app.exec();
}
