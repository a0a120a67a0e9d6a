// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Soak of Orbin32Samp's port control window: many poll ticks against the simulated board
// (the stand-in library, on a board of the soak's own) while the board's outside world
// changes at random: reads fail with random codes, the board is unplugged and plugged in
// again, inputs change their levels and the user presses picture buttons. It reports the
// live QObjects, the top-level windows and the resident memory at the start, after a warm-up
// and at the end, and checks after every good reading that the window shows what the board
// does. Offscreen; the tick handler is called directly, and the events that follow it (the
// repaints) are processed after each tick.
//
//   bench_sample_soak [TICKS [SEED]]        defaults: 100000 ticks, seed 1
//
// Exit status 0 when no object or window was added after the warm-up and the window always
// showed the board; 1 otherwise; 2 for wrong arguments or a board that cannot be set up.
// Built with the address sanitizer and run with ASAN_OPTIONS=detect_leaks=1 it is also a
// leak check of the whole run; it needs no suppressions.

#include "Board.h"
#include "Image.h"
#include "MainUnit.h"
#include "SimCommand.h"
#include "SoakFigures.h"
#include "StateFile.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// The board of the soak, changed in the same shared state the library answers from, with the
// commands of ozmiusb-sim.
class Board
{
public:
    explicit Board(const std::string &path) : FFile(path, ozmiusb::setDefaultBoard)
    {
        bool created = false;
        std::string error;
        FOpen = FFile.open(created, error);
        if (!FOpen)
            std::fprintf(stderr, "bench_sample_soak: cannot use the state file %s: %s\n", path.c_str(),
                         error.c_str());
    }

    explicit operator bool() const { return FOpen; }

    void run(const std::string &line)
    {
        ozmiusb::SimCommand command;
        std::string error;
        std::string done;
        bool applied = ozmiusb::parseCommand(ozmiusb::splitWords(line), command, error);
        if (applied) {
            ozmiusb::StateFile::Access access(FFile, std::chrono::seconds(1));
            applied = access && ozmiusb::applyCommand(access.board(), command, error, done) && access.write();
            if (!access && error.empty())
                error = access.error();
        }
        if (!applied) {
            std::fprintf(stderr, "bench_sample_soak: the board refused \"%s\": %s\n", line.c_str(),
                         error.c_str());
            std::exit(2);
        }
    }

    // The directions and the levels a read answers now, of slot 0.
    void words(uint32_t &directions, uint32_t &levels)
    {
        ozmiusb::StateFile::Access access(FFile, std::chrono::seconds(1));
        if (!access) {
            std::fprintf(stderr, "bench_sample_soak: cannot read the board: %s\n", access.error().c_str());
            std::exit(2);
        }
        const ozmiusb::SimDevice &device = access.board().devices[0];
        directions = device.directions;
        levels = ozmiusb::channelLevels(device);
    }

private:
    ozmiusb::StateFile FFile;
    bool FOpen = false;
};

// The pictures a channel shows once a read has succeeded after the last press.
bool showsTheBoard(int channel, bool output, bool high)
{
    const auto same = [](const TImage *control, const QImage &bitmap) {
        return control->Picture().cacheKey() == bitmap.cacheKey();
    };
    const TImage *outHigh = HighImages[channel];
    const TImage *input = InputImages[channel];
    const TImage *outLow = LowImages[channel];
    if (!output)
        return same(outHigh, HighDim) && same(input, high ? HighLit : LowLit) && same(outLow, LowDim);
    return same(outHigh, high ? HighLit : HighDim) && same(input, InputDim) &&
           same(outLow, high ? LowDim : LowLit);
}

// Counts the repaints of a window.
class RepaintCounter : public QObject
{
public:
    long Repaints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++Repaints;
        return QObject::eventFilter(watched, event);
    }
};

// Everything that may happen to the board and the window between two ticks, at random.
class Weather
{
public:
    Weather(Board &board, unsigned seed) : FBoard(board), FRandom(seed) {}

    void change()
    {
        if (FUnplugged) {
            if (chance(0.2)) {
                FBoard.run("plug 0");
                FUnplugged = false;
                ++Replugs;
            }
        } else if (chance(0.01)) {
            FBoard.run("unplug 0");
            FUnplugged = true;
        }
        if (FFailing) {
            if (chance(0.25)) {
                FBoard.run("ok 0");
                FFailing = false;
            }
        } else if (chance(0.01)) {
            const uint32_t code = std::uniform_int_distribution<uint32_t>(1, 0xFFFFFFFF)(FRandom);
            const uint32_t from = std::uniform_int_distribution<uint32_t>(1, 3)(FRandom);
            FBoard.run("fail-reads 0 " + std::to_string(code) + " from " + std::to_string(from));
            FFailing = true;
        }
        if (chance(0.05))
            FBoard.run("set " + std::to_string(channel()) + (chance(0.5) ? " high" : " low"));
        if (chance(0.05)) {
            const std::array<TImage *, ChannelCount> *const rows[] = {&LowImages, &InputImages, &HighImages};
            TImage *control = (*rows[std::uniform_int_distribution<int>(0, 2)(FRandom)])[channel()];
            // What a click, Space and a screen reader's press all do.
            control->Click();
            ++Presses;
        }
    }

    long Replugs = 0;
    long Presses = 0;

private:
    bool chance(double probability) { return std::bernoulli_distribution(probability)(FRandom); }
    int channel() { return std::uniform_int_distribution<int>(0, ChannelCount - 1)(FRandom); }

    Board &FBoard;
    std::mt19937 FRandom;
    bool FUnplugged = false;
    bool FFailing = false;
};

} // namespace

int main(int argc, char *argv[])
{
    soak::countObjects();
    const long ticks = argc > 1 ? std::atol(argv[1]) : 100000;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1u;
    if (argc > 3 || ticks < 10) {
        std::fprintf(stderr, "usage: %s [TICKS [SEED]]   (at least 10 ticks)\n", argv[0]);
        return 2;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A window repaints as soon as events are processed, not 5 ms after it asked to: every
    // tick is followed by the repaint it causes, as in the running program.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    // A board of the soak's own: the library reads the state file's name at its first call.
    QTemporaryDir stateDir;
    const QString statePath = stateDir.filePath(QStringLiteral("board.state"));
    qputenv("OZMIUSB_STATE", statePath.toLocal8Bit());
    qunsetenv("OZMIUSB_SIM");

    int status = 0;
    {
        QApplication app(argc, argv);
        Board board(statePath.toStdString());
        if (!board)
            return 2;
        Weather weather(board, seed);

        std::printf("Orbin32Samp soak: %ld ticks, seed %u\n", ticks, seed);
        soak::printHeader();
        soak::report("before start", soak::measure());

        auto form = std::make_unique<TMainForm>();
        form->ReadTime->stop();
        form->show();
        QCoreApplication::processEvents();
        RepaintCounter repaints;
        // The request reaches the window or the widget, as the platform has it.
        form->windowHandle()->installEventFilter(&repaints);
        form->installEventFilter(&repaints);
        soak::report("window shown", soak::measure());

        // The first ticks fill the caches of allocator, fonts and paint engine; growth is
        // counted from the end of the warm-up on.
        const long warmUp = std::max(ticks / 100, 5L);
        soak::Figures warm{};
        long goodTicks = 0;
        long wrongTicks = 0;
        for (long tick = 1; tick <= ticks; ++tick) {
            weather.change();
            form->ReadTimeTimer(form->ReadTime);
            QCoreApplication::processEvents();
            if (form->StatusLabel->text() == QLatin1String("OK")) {
                ++goodTicks;
                uint32_t directions = 0;
                uint32_t levels = 0;
                board.words(directions, levels);
                bool shown = directions == OutputMask && levels == DataBits;
                for (int channel = 0; shown && channel < ChannelCount; ++channel)
                    shown = showsTheBoard(channel, directions >> channel & 1, levels >> channel & 1);
                if (!shown && ++wrongTicks <= 5)
                    std::fprintf(
                        stderr,
                        "tick %ld: the window does not show the board: board directions $%08X levels $%08X, "
                        "window mask $%08X word $%08X\n",
                        tick, directions, levels, OutputMask, DataBits);
            }
            if (tick == warmUp) {
                warm = soak::measure();
                soak::report("after warm-up", warm);
            }
        }
        const soak::Figures end = soak::measure();
        soak::report("end", end);
        std::printf(
            "good readings %ld, failed %ld, replugs %ld, presses %ld, repaints %ld; window not showing the "
            "board: %ld ticks\n",
            goodTicks, ticks - goodTicks, weather.Replugs, weather.Presses, repaints.Repaints, wrongTicks);
        soak::reportGrowth("after warm-up", warm, end);
        if (soak::changed(warm, end) || wrongTicks != 0)
            status = 1;

        form->windowHandle()->removeEventFilter(&repaints);
        form->removeEventFilter(&repaints);
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        soak::report("window closed", soak::measure());
    }
    std::puts(status == 0 ? "PASS" : "FAIL");
    // Out before a leak report ends the process without flushing.
    std::fflush(stdout);
    return status;
}
