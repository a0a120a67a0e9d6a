// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Soak of Settings' main window: many hover, pin and close cycles of its highlights' popup
// windows, the way a user works through them: the pointer enters a spot and leaves it again,
// leaves it into the window and then the window, clicks the spot; pinned windows are closed
// with Done, the close box, Esc, their menu entry, or left by Previous and Next; kind-menu
// entries open windows pinned; jumpers in open windows are clicked. It reports the live
// QObjects, the top-level windows and the resident memory at the start, after a warm-up (every
// window built once) and at the end, and checks after every cycle that all windows are closed,
// every ring is dark and no menu entry bears a mark. Offscreen; enter, leave, clicks and keys
// are events sent to the real controls, the pointer position is the program's replaceable
// reading, and the events that follow each step (repaints) are processed.
//
//   bench_settings_soak [CYCLES [SEED]]        defaults: 10000 cycles, seed 1
//
// Exit status 0 when no object or window was added after the warm-up, every cycle ended with
// everything closed and no message box came; 1 otherwise; 2 for wrong arguments. Built with the
// address sanitizer and run with ASAN_OPTIONS=detect_leaks=1 it is also a leak check.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "CursorPos.h"
#include "HelpForm.h"
#include "MessageBox.h"
#include "OrbinApplication.h"
#include "PopupForm.h"
#include "SetupSupporter.h"
#include "SoakFigures.h"
#include "ThreeJumper.h"
#include "WindowGeometry.h"
#include "template.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// Runs the message loop for a while: idle moments and timers happen only in a loop that waits.
void runLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the single-shot timers that Qt starts for itself (some run for a few hundred
// milliseconds) run out, so that one is not counted at one moment and missed at another.
void settleTimers()
{
    runLoop(1000);
}

// The main window, driven as a user would drive it.
class User
{
public:
    User(TMainForm &form, unsigned seed) : FForm(form), FRandom(seed)
    {
        FHighlights = {form.OptHighlight,   form.LedHighlight,   form.USBHighlight,   form.DCINHighlight,
                       form.DataHighlight,  form.PullHighlight0, form.PullHighlight1, form.PullHighlight2,
                       form.PullHighlight3, form.PowerHighlight};
        platform::setCursorPosFunction([this] { return FPointer; });
    }
    ~User() { platform::setCursorPosFunction({}); }
    User(const User &) = delete;
    User &operator=(const User &) = delete;

    // One cycle: a group's window opened one way and closed another.
    void cycle(TBoardHighlight *spot)
    {
        switch (pick(6)) {
        case 0: // hover: in and out again
            enter(spot);
            leaveTo(spot, Away);
            break;
        case 1: // from the spot into its window, then out of the window
            enter(spot);
            if (TPopupForm *popup = windowOf(spot)) {
                leaveTo(spot, platform::outerRect(popup).center());
                leaveWindow(popup);
            } else {
                leaveTo(spot, Away);
            }
            break;
        case 2: // click: pinned; the pointer goes; the window is closed one of five ways
            enter(spot);
            click(spot);
            leaveTo(spot, Away);
            useAndClose(windowOf(spot));
            break;
        case 3: // the kind menu's entry: opened pinned, closed one of five ways
            FPointer = Away;
            if (QAction *entry = entryOf(spot)) {
                entry->trigger();
                useAndClose(windowOf(spot));
            }
            break;
        case 4: // Previous or Next walk on to the neighbouring window, which is then closed
            FPointer = Away;
            if (QAction *entry = entryOf(spot)) {
                entry->trigger();
                TPopupForm *popup = windowOf(spot);
                if (popup && popup->isVisible())
                    (pick(2) ? popup->NextButton() : popup->PreviousButton())->click();
                closeEveryWindow();
            }
            break;
        default: // Esc with the pointer resting on the spot
            enter(spot);
            if (TPopupForm *popup = windowOf(spot))
                escape(popup);
            leaveTo(spot, Away);
            break;
        }
        settle();
    }

    TBoardHighlight *randomSpot() { return FHighlights.at(pick(int(FHighlights.size()))); }
    const QList<TBoardHighlight *> &Spots() const { return FHighlights; }

    // Whether everything is closed and dark, as each cycle leaves it.
    bool allClosed() const
    {
        for (const TBoardHighlight *h : FHighlights) {
            if (h->Lit() || (h->Popup() && h->Popup()->isVisible()))
                return false;
        }
        for (const QAction *kind : FForm.MainMenu1->actions()) {
            if (!kind->menu())
                continue;
            for (const QAction *entry : kind->menu()->actions())
                if (entry->isChecked())
                    return false;
        }
        return true;
    }

    long Clicks = 0;
    long JumperClicks = 0;
    long Closes[5] = {};

private:
    static constexpr QPoint Away{-3000, -3000};

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRandom); }

    void settle() { QCoreApplication::processEvents(); }

    void enter(TBoardHighlight *spot)
    {
        FPointer = spot->mapToGlobal(spot->rect().center());
        QEnterEvent event(QPointF(spot->rect().center()), QPointF(spot->rect().center()), QPointF(FPointer));
        QCoreApplication::sendEvent(spot, &event);
        settle();
    }

    void leaveTo(TBoardHighlight *spot, QPoint where)
    {
        FPointer = where;
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(spot, &event);
        settle();
    }

    void leaveWindow(TPopupForm *popup)
    {
        FPointer = Away;
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(popup, &event);
        settle();
    }

    void click(TBoardHighlight *spot)
    {
        const QPointF local(spot->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(FPointer), Qt::LeftButton, Qt::LeftButton,
                          {});
        QCoreApplication::sendEvent(spot, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(FPointer), Qt::LeftButton,
                            Qt::NoButton, {});
        QCoreApplication::sendEvent(spot, &release);
        ++Clicks;
        settle();
    }

    void escape(TPopupForm *popup)
    {
        QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        settle();
    }

    // Now and then a jumper of the open window is clicked; then the window is closed by Done,
    // its close box, Esc, its menu entry or (closing it on the way) Previous or Next.
    void useAndClose(TPopupForm *popup)
    {
        if (!popup || !popup->isVisible())
            return;
        const QList<TThreeJumper *> jumpers = popup->findChildren<TThreeJumper *>();
        if (!jumpers.isEmpty() && pick(4) == 0) {
            jumpers.at(pick(int(jumpers.size())))->Click();
            ++JumperClicks;
            settle();
        }
        const int how = pick(5);
        ++Closes[how];
        switch (how) {
        case 0:
            popup->DoneButton()->click();
            break;
        case 1:
            popup->close();
            break;
        case 2:
            escape(popup);
            break;
        case 3:
            if (QAction *entry = entryOf(popup->Highlight()))
                entry->trigger();
            break;
        default:
            popup->NextButton()->click();
            break;
        }
        settle();
        closeEveryWindow();
    }

    // Done on every window still open (a step's target window).
    void closeEveryWindow()
    {
        for (const TBoardHighlight *h : FHighlights) {
            if (h->Popup() && h->Popup()->isVisible())
                h->Popup()->DoneButton()->click();
        }
        settle();
    }

    TPopupForm *windowOf(const TBoardHighlight *spot) const
    {
        for (const TBoardHighlight *h : FHighlights) {
            if (h->Popup() && h->Title() == spot->Title() && h->HighlightType() == spot->HighlightType())
                return h->Popup();
        }
        return nullptr;
    }

    QAction *entryOf(const TBoardHighlight *spot) const
    {
        if (!spot)
            return nullptr;
        for (QAction *kind : FForm.MainMenu1->actions()) {
            if (!kind->menu())
                continue;
            for (QAction *entry : kind->menu()->actions())
                if (TBoardHighlight::EntryHighlight(entry) && entry->text() == spot->Title() &&
                    TBoardHighlight::EntryHighlight(entry)->HighlightType() == spot->HighlightType())
                    return entry;
        }
        return nullptr;
    }

    TMainForm &FForm;
    std::mt19937 FRandom;
    QList<TBoardHighlight *> FHighlights;
    QPoint FPointer = Away;
};

// Shows the window and lets it settle as at a user's start: every ring painted, the
// supporter's build at the first idle moment, its help window shown and closed again.
bool start(TMainForm &form)
{
    form.show();
    QElapsedTimer clock;
    clock.start();
    const auto ready = [&form] {
        const THelpForm *help = form.SetSup->HelpForm();
        if (!help || !help->isVisible())
            return false;
        for (const TBoardHighlight *h : form.BoardImage1->findChildren<TBoardHighlight *>())
            if (!h->Prepared())
                return false;
        return true;
    };
    while (!ready() && clock.elapsed() < 10000)
        runLoop(5);
    if (!ready())
        return false;
    form.SetSup->HelpForm()->close();
    QCoreApplication::processEvents();
    return true;
}

// The offscreen platform warns at every raise of a window that it cannot raise windows; every
// other message goes out as usual.
QtMessageHandler OtherMessages = nullptr;

void quietOffscreenWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (OtherMessages)
        OtherMessages(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    soak::countObjects();
    const long cycles = argc > 1 ? std::atol(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1u;
    if (argc > 3 || cycles < 10) {
        std::fprintf(stderr, "usage: %s [CYCLES [SEED]]   (at least 10 cycles)\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A window repaints as soon as events are processed, as after every step of the user.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    OtherMessages = qInstallMessageHandler(quietOffscreenWarnings);

    int status = 0;
    {
        OrbinApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Settings"));
        long boxes = 0;
        platform::setMessageBoxFunction([&boxes](const QString &text, const QString &, unsigned) {
            std::fprintf(stderr, "message box: %s\n", qPrintable(text));
            ++boxes;
            return platform::IDOK;
        });

        std::printf("Settings soak: %ld cycles, seed %u\n", cycles, seed);
        soak::printHeader();
        soak::report("before start", soak::measure());
        auto form = std::make_unique<TMainForm>();
        if (!start(*form)) {
            std::fputs("bench_settings_soak: the main window did not come up\n", stderr);
            return 2;
        }
        soak::report("window shown", soak::measure());

        User user(*form, seed);
        // The warm-up builds every group's window once and fills the caches of allocator,
        // fonts and paint engine; growth is counted from its end on.
        for (TBoardHighlight *spot : user.Spots())
            user.cycle(spot);
        const long warmUp = std::max(cycles / 100, 10L);
        soak::Figures warm{};
        long openAfterCycle = 0;
        for (long cycle = 1; cycle <= cycles; ++cycle) {
            user.cycle(user.randomSpot());
            if (!user.allClosed() && ++openAfterCycle <= 5)
                std::fprintf(stderr, "cycle %ld: a window, a lit ring or a menu mark was left behind\n",
                             cycle);
            if (cycle == warmUp) {
                settleTimers();
                warm = soak::measure();
                soak::report("after warm-up", warm);
            }
        }
        settleTimers();
        const soak::Figures end = soak::measure();
        soak::report("end", end);
        std::printf(
            "clicks on spots %ld, jumper clicks %ld; closed by Done %ld, close box %ld, Esc %ld, menu %ld, "
            "Next %ld; cycles leaving something open: %ld; message boxes: %ld\n",
            user.Clicks, user.JumperClicks, user.Closes[0], user.Closes[1], user.Closes[2], user.Closes[3],
            user.Closes[4], openAfterCycle, boxes);
        soak::reportGrowth("after warm-up", warm, end);
        if (soak::changed(warm, end) || openAfterCycle != 0 || boxes != 0)
            status = 1;

        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        soak::report("window closed", soak::measure());
        platform::setMessageBoxFunction({});
    }
    std::puts(status == 0 ? "PASS" : "FAIL");
    // Out before a leak report ends the process without flushing.
    std::fflush(stdout);
    return status;
}
