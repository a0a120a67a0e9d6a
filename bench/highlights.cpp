// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Highlights of the real main window on the offscreen platform, for bench/highlights.sh.
//   shade   show the window until every highlight has painted once (the first paint shades
//           the idle images of all ten), then have the active and lit images shaded; prints
//           the number of pixels shaded.
//   build   then open each of the seven link groups' popup windows for the first time;
//   reshow  then close them and open them again, ROUNDS times.
// In build and reshow mode only the measured spans are collected under callgrind (run it with
// --collect-atstart=no): from the entry to the window's first paint on the screen. Each mode
// also prints the median wall time of its spans.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "template.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// Notes the first paint of a window after it was shown.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            painted = true;
        return false;
    }
};

QList<TBoardHighlight *> groups(const TMainForm &form)
{
    // One member of each link group.
    return {form.OptHighlight,  form.LedHighlight,   form.USBHighlight,  form.DCINHighlight,
            form.DataHighlight, form.PullHighlight0, form.PowerHighlight};
}

// Enters the highlight and waits until its group's window has painted; answers the nanoseconds.
qint64 enterUntilShown(TBoardHighlight *highlight, TPopupForm *known)
{
    PaintWatch watch;
    if (known)
        known->installEventFilter(&watch);
    CALLGRIND_TOGGLE_COLLECT;
    QElapsedTimer clock;
    clock.start();
    highlight->CMMouseEnter(false);
    TPopupForm *popup = known ? known : highlight->Popup();
    if (!known && popup)
        popup->installEventFilter(&watch);
    while (popup && !watch.painted)
        QCoreApplication::processEvents();
    const qint64 spent = clock.nsecsElapsed();
    CALLGRIND_TOGGLE_COLLECT;
    if (popup)
        popup->removeEventFilter(&watch);
    return spent;
}

double medianMicroseconds(std::vector<qint64> spans)
{
    std::sort(spans.begin(), spans.end());
    return spans.empty() ? 0.0 : spans[spans.size() / 2] / 1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("shade");
    const int rounds = argc > 2 ? atoi(argv[2]) : 20;

    TMainForm form;
    form.show();
    const QList<TBoardHighlight *> all = form.BoardImage1->findChildren<TBoardHighlight *>();
    const auto prepared = [&] {
        return std::all_of(all.begin(), all.end(), [](auto *h) { return h->Prepared(); });
    };
    while (!prepared())
        QCoreApplication::processEvents();
    if (mode == QLatin1String("shade")) {
        // The first paint shades the idle images; the active and lit ones are shaded here, as
        // the pointer's first entry into each highlight would.
        qint64 pixels = 0;
        for (const TBoardHighlight *h : all) {
            h->ActiveBitmap();
            h->LitBitmap();
            pixels += 3 * qint64(h->width()) * h->height();
        }
        std::printf("pixels %lld\n", static_cast<long long>(pixels));
        return 0;
    }

    std::vector<qint64> builds;
    std::vector<TPopupForm *> popups;
    for (TBoardHighlight *h : groups(form)) {
        builds.push_back(enterUntilShown(h, nullptr));
        popups.push_back(h->Popup());
        h->Popup()->close();
    }
    std::printf("build spans %zu median %.1f us\n", builds.size(), medianMicroseconds(builds));
    if (mode != QLatin1String("reshow"))
        return 0;
    // Re-shows are collected from here on; the builds above were collected too but are left
    // out by the script, which subtracts the build run.
    std::vector<qint64> reshows;
    const QList<TBoardHighlight *> members = groups(form);
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < members.size(); ++i) {
            reshows.push_back(enterUntilShown(members.at(i), popups[size_t(i)]));
            popups[size_t(i)]->close();
        }
    }
    std::printf("reshow spans %zu median %.1f us\n", reshows.size(), medianMicroseconds(reshows));
    std::printf("ratio build / reshow %.1f\n", medianMicroseconds(builds) / medianMicroseconds(reshows));
    return 0;
}
