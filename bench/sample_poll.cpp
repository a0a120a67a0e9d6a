// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The port control window's poll, driven for a number of ticks against the USB device
// library it is linked with (the simulated board), for callgrind to count.
//   bench_sample_poll quiet|redraw TICKS
// quiet: nothing changes between ticks; redraw: every tick brings all 32 channels' pictures
// up to date. The ticks run through the message loop as in the program (timer, handler,
// repaint), with the timer's interval set to 0 so that the run is short.

#include "MainUnit.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "quiet") != 0 && std::strcmp(argv[1], "redraw") != 0)) {
        std::fprintf(stderr, "usage: %s quiet|redraw TICKS\n", argv[0]);
        return 2;
    }
    const bool redraw = std::strcmp(argv[1], "redraw") == 0;
    const int ticks = std::atoi(argv[2]);
    QApplication app(argc, argv);
    TMainForm form;
    form.show();

    int ticked = 0;
    // Connected after the window's own handler, so it runs after each tick.
    QObject::connect(form.ReadTime, &QTimer::timeout, &form, [&] {
        if (redraw)
            RedrawNeeded = true;
        if (++ticked >= ticks)
            QCoreApplication::quit();
    });
    form.ReadTime->setInterval(0);
    return app.exec();
}
