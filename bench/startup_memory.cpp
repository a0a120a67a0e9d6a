// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Start-up time and resident memory of Settings against a bare Qt main window, both measured
// from outside on a real X server, so the figures are those of the shipped programs, which
// read no environment and print nothing.
//
// Start-up is the time from spawning the process to the moment its main window shows its
// first complete paint on the screen: for Settings the board photograph where the board image
// centres itself (a frame that shows it anywhere else does not count);
// for the bare window its white client area. The driver does not load the machine while it
// waits: it sleeps on the X connection and looks at the screen only when something changed (the
// window manager's client list, before the window is there; then the window's contents, through
// the DAMAGE extension), and at the latest every 5 ms. (It once read the screen every half
// millisecond, which on a two-core machine kept the X server and the driver busy beside the
// program being measured.)
// The CPU time the process used until that moment is read too: it is what the start costs
// without the waits of a busy machine. Resident memory is read from /proc 1.5 s after that
// moment, when the start is over.
// The two programs take turns, so a busy machine slows both alike; the ratio of the medians
// is the figure. Both run in the driver's own environment: a session bus named there (a desktop
// session, or dbus-run-session around the driver) serves both alike.
// A second build of Settings, when named, takes its turn in every round too, for an A/B
// comparison of a change to the start (its ratio to the first is printed as well).
// The load average is printed before and after, since the machine's load moves the figures.
//
//   bench_startup SETTINGS BARE_WINDOW BOARD_JPEG [RUNS [SETTINGS_B]]   (DISPLAY must be set)

#include "JpegImage.h"

#include <QFile>
#include <QImage>
#include <QRect>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int PhotoWidth = 600;
constexpr int PhotoHeight = 500;
// The menu bar's height is not known from outside; the photograph is looked for this far
// below the top the board image takes in the client area.
constexpr int MenuBarSearch = 60;

struct Probe
{
    int x;
    int y;
    QRgb colour;
};

struct Place
{
    int clientX, clientY, clientWidth, clientHeight;
    int outerWidth, outerHeight;
};

struct Run
{
    double paintMs; // wall clock, spawn to first complete paint
    double cpuMs;   // CPU time the process used until then, all its threads
    double residentMb;
};

class ScreenReader
{
public:
    ScreenReader() : FDisplay(XOpenDisplay(nullptr))
    {
        int error = 0;
        if (FDisplay && XDamageQueryExtension(FDisplay, &FDamageEvent, &error)) {
            int event = 0;
            XQueryExtension(FDisplay, "DAMAGE", &DamageRequest, &event, &error);
            XSetErrorHandler(onError);
            FHasDamage = true;
            // The window manager names each window it manages in the root's client list.
            XSelectInput(FDisplay, DefaultRootWindow(FDisplay), PropertyChangeMask);
        }
    }
    ~ScreenReader()
    {
        if (FDisplay)
            XCloseDisplay(FDisplay);
    }
    bool isOpen() const { return FDisplay != nullptr && FHasDamage; }

    // Tells the window's content changes from now on, until forgetContents (the server lets the
    // watch go with the window).
    void watchContents(Window window) { FDamage = XDamageCreate(FDisplay, window, XDamageReportNonEmpty); }
    void forgetContents() { FDamage = None; }

    // Sleeps until the X server tells of a change (the root's properties, a watched window's
    // contents) or `longest` has passed, then takes every event that came. Damage is let go as
    // it is told, so the next change is told again.
    void waitForChange(std::chrono::milliseconds longest)
    {
        XFlush(FDisplay);
        if (!XPending(FDisplay)) {
            pollfd connection{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&connection, 1, int(longest.count()));
        }
        while (XPending(FDisplay)) {
            XEvent event;
            XNextEvent(FDisplay, &event);
            // A notice of an earlier program's window, gone by now, is only taken.
            if (event.type == FDamageEvent + XDamageNotify &&
                reinterpret_cast<XDamageNotifyEvent &>(event).damage == FDamage)
                XDamageSubtract(FDisplay, FDamage, None, None);
        }
    }

    // The viewable top-level window of this process with exactly this title.
    std::optional<Window> findWindow(pid_t pid, const std::string &title) const
    {
        for (Window window : longs<Window>(DefaultRootWindow(FDisplay), "_NET_CLIENT_LIST", XA_WINDOW)) {
            const std::vector<unsigned long> owner = longs<unsigned long>(window, "_NET_WM_PID", XA_CARDINAL);
            if (owner.empty() || pid_t(owner.front()) != pid)
                continue;
            char *name = nullptr;
            const bool named = XFetchName(FDisplay, window, &name) && name && title == name;
            if (name)
                XFree(name);
            XWindowAttributes attributes;
            if (named && XGetWindowAttributes(FDisplay, window, &attributes) &&
                attributes.map_state == IsViewable)
                return window;
        }
        return std::nullopt;
    }

    Place place(Window window) const
    {
        XWindowAttributes attributes;
        XGetWindowAttributes(FDisplay, window, &attributes);
        int x = 0;
        int y = 0;
        Window child;
        XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), 0, 0, &x, &y, &child);
        std::vector<unsigned long> frame = longs<unsigned long>(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        frame.resize(4, 0);
        return {x,
                y,
                attributes.width,
                attributes.height,
                attributes.width + int(frame[0] + frame[1]),
                attributes.height + int(frame[2] + frame[3])};
    }

    // A column of screen pixels from (x, y) downwards; empty where it leaves the screen.
    std::vector<QRgb> column(int x, int y, int height) const
    {
        const int screenWidth = DisplayWidth(FDisplay, DefaultScreen(FDisplay));
        const int screenHeight = DisplayHeight(FDisplay, DefaultScreen(FDisplay));
        if (x < 0 || y < 0 || x >= screenWidth || y + height > screenHeight)
            return {};
        XImage *image =
            XGetImage(FDisplay, DefaultRootWindow(FDisplay), x, y, 1, unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<QRgb> pixels;
        for (int i = 0; i < height; ++i) {
            const unsigned long pixel = XGetPixel(image, 0, i);
            pixels.push_back(qRgb(int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                                  int(pixel & image->blue_mask)));
        }
        XDestroyImage(image);
        return pixels;
    }

private:
    template <typename T> std::vector<T> longs(Window window, const char *property, Atom type) const
    {
        Atom actualType;
        int format;
        unsigned long count;
        unsigned long after;
        unsigned char *data = nullptr;
        std::vector<T> values;
        const Atom atom = XInternAtom(FDisplay, property, False);
        if (XGetWindowProperty(FDisplay, window, atom, 0, 1024, False, type, &actualType, &format, &count,
                               &after, &data) == Success &&
            data && format == 32) {
            const auto *longsData = reinterpret_cast<const unsigned long *>(data);
            values.assign(longsData, longsData + count);
        }
        if (data)
            XFree(data);
        return values;
    }

    // A window can end while its damage is let go: that request's error is no fault of the
    // driver's. Any other error ends the driver, as Xlib's own handler would.
    static int onError(Display *display, XErrorEvent *error)
    {
        if (error->request_code == DamageRequest)
            return 0;
        char text[256];
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X error: %s (request %d)\n", text, int(error->request_code));
        std::exit(1);
    }

    static inline int DamageRequest = -1;
    Display *FDisplay;
    int FDamageEvent = 0;
    bool FHasDamage = false;
    Damage FDamage = None;
};

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The photograph is on the screen where the board image centres itself on the window's
// outer size: every probe matches at one and the same menu-bar height.
bool photographShown(const ScreenReader &screen, const Place &place, const std::vector<Probe> &probes)
{
    const int left = place.clientX + (place.outerWidth - PhotoWidth) / 2;
    const int top = place.clientY + (place.outerHeight - PhotoHeight) / 2;
    std::vector<int> matches(MenuBarSearch + 1, 0);
    for (const Probe &probe : probes) {
        const std::vector<QRgb> pixels = screen.column(left + probe.x, top + probe.y, MenuBarSearch + 1);
        for (size_t offset = 0; offset < pixels.size(); ++offset)
            matches[offset] += near(pixels[offset], probe.colour, 6);
    }
    return *std::max_element(matches.begin(), matches.end()) == int(probes.size());
}

// The bare window's client area is painted white (before its first paint it shows what lay
// beneath: the server's black root).
bool whiteClientShown(const ScreenReader &screen, const Place &place)
{
    for (const auto &[fx, fy] : {std::pair{0.5, 0.5}, std::pair{0.25, 0.8}, std::pair{0.8, 0.3}}) {
        const std::vector<QRgb> pixel = screen.column(place.clientX + int(place.clientWidth * fx),
                                                      place.clientY + int(place.clientHeight * fy), 1);
        if (pixel.empty() || !near(pixel.front(), qRgb(255, 255, 255), 2))
            return false;
    }
    return true;
}

// CPU time of the process so far, from its CPU clock: every thread's time, those that have
// ended included. (Adding up the live threads' times, as this driver once did, leaves out a
// thread that did its work and ended before the first paint, such as a decode on a thread of
// its own.)
double cpuMilliseconds(pid_t pid)
{
    clockid_t clock = 0;
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return 0;
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

double residentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

std::optional<Run> measure(ScreenReader &screen, const std::string &program, const std::string &title,
                           const std::vector<Probe> *photograph)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return std::nullopt;
    }
    std::optional<Run> run;
    std::optional<Window> window;
    while (Clock::now() - start < 30s) {
        // The moment the driver hears of a change, and the CPU time then: the screen reads that
        // follow wait on the X server while the program goes on working after its paint
        // (Settings builds its supporter's windows at the first idle moment).
        const Clock::time_point heard = Clock::now();
        const double cpuWhenHeard = cpuMilliseconds(pid);
        if (!window) {
            window = screen.findWindow(pid, title);
            if (window)
                screen.watchContents(*window);
        }
        if (window) {
            const Place place = screen.place(*window);
            if (photograph ? photographShown(screen, place, *photograph) : whiteClientShown(screen, place)) {
                run = Run{std::chrono::duration<double, std::milli>(heard - start).count(), cpuWhenHeard, 0};
                break;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its first paint\n", program.c_str());
            return std::nullopt;
        }
        screen.waitForChange(5ms);
    }
    screen.forgetContents();
    if (run) {
        std::this_thread::sleep_for(1500ms);
        run->residentMb = residentMegabytes(pid);
    } else {
        std::fprintf(stderr, "%s: no complete paint within 30 s\n", program.c_str());
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    std::this_thread::sleep_for(300ms);
    return run;
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The rings' rectangles, which tint the photograph under them.
constexpr QRect Rings[] = {{96, 23, 44, 44},   {0, 96, 92, 30},   {0, 185, 109, 77},  {0, 370, 96, 63},
                           {550, 49, 50, 408}, {407, 67, 52, 30}, {407, 181, 52, 30}, {407, 294, 52, 30},
                           {407, 405, 52, 30}, {21, 267, 63, 41}};

// Eight spots of the photograph, spread over it, away from the rings, whose colour no other
// pixel of their column repeats within the menu-bar search: only the right height matches.
std::vector<Probe> photographProbes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QImage photograph = setupctrls::decodeJpeg(file.readAll());
    if (photograph.size() != QSize(PhotoWidth, PhotoHeight))
        return {};
    const auto unique = [&photograph](int x, int y) {
        const QRgb colour = photograph.pixel(x, y);
        if (qRed(colour) > 200 && qGreen(colour) > 200 && qBlue(colour) > 200)
            return false; // white: the window around the photograph is white too
        for (int offset = -MenuBarSearch; offset <= MenuBarSearch; ++offset) {
            const int other = y + offset;
            if (std::abs(offset) > 2 && other >= 0 && other < PhotoHeight &&
                near(photograph.pixel(x, other), colour, 6))
                return false;
        }
        return true;
    };
    std::vector<Probe> probes;
    for (int y = 20; y < PhotoHeight - 20 && probes.size() < 8; y += 4) {
        for (int x = 20; x < PhotoWidth - 20 && probes.size() < 8; x += 4) {
            const bool underRing = std::any_of(std::begin(Rings), std::end(Rings), [x, y](const QRect &ring) {
                return ring.adjusted(-4, -4, 4, 4).contains(x, y);
            });
            const bool nearOther = std::any_of(probes.begin(), probes.end(), [x, y](const Probe &probe) {
                return (probe.x - x) * (probe.x - x) + (probe.y - y) * (probe.y - y) < 120 * 120;
            });
            if (!underRing && !nearOther && unique(x, y))
                probes.push_back({x, y, photograph.pixel(x, y)});
        }
    }
    return probes.size() == 8 ? probes : std::vector<Probe>{};
}

struct Series
{
    std::vector<double> ms, cpu, mb;

    void add(const Run &run)
    {
        ms.push_back(run.paintMs);
        cpu.push_back(run.cpuMs);
        mb.push_back(run.residentMb);
    }
};

double best(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

void printFigures(int runs, const char *name, const Series &settings, const Series &bare)
{
    std::printf("%s against the bare window, start-up to first complete paint, wall clock (median of %d): "
                "%.1f ms against %.1f ms, ratio %.3f (target <= 1.08); best runs %.1f / %.1f ms\n",
                name, runs, median(settings.ms), median(bare.ms), median(settings.ms) / median(bare.ms),
                best(settings.ms), best(bare.ms));
    std::printf(
        "%s against the bare window, CPU time until then (median): %.1f ms against %.1f ms, ratio %.3f "
        "(target <= 1.20)\n",
        name, median(settings.cpu), median(bare.cpu), median(settings.cpu) / median(bare.cpu));
    std::printf("%s against the bare window, resident memory after start (median): %.1f MB against %.1f MB, "
                "difference %+.1f MB (target <= +5 MB)\n",
                name, median(settings.mb), median(bare.mb), median(settings.mb) - median(bare.mb));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SETTINGS BARE_WINDOW BOARD_JPEG [RUNS [SETTINGS_B]]\n", argv[0]);
        return 2;
    }
    // A line per run as it ends, also into a file or a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string settings = argv[1];
    const std::string bare = argv[2];
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20;
    const std::string other = argc > 5 ? argv[5] : std::string();
    const std::vector<Probe> probes = photographProbes(QString::fromLocal8Bit(argv[3]));
    if (probes.empty()) {
        std::fprintf(stderr, "cannot read the photograph %s\n", argv[3]);
        return 1;
    }
    ScreenReader screen;
    if (!screen.isOpen()) {
        std::fprintf(stderr, "no X display, or one without the DAMAGE extension\n");
        return 1;
    }
    const char *bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::printf("session bus: %s\nload average before: %s\n", bus && *bus ? bus : "none",
                loadAverage().c_str());
    // One start of each first, to bring files into the page cache; not counted.
    if (!measure(screen, settings, "Setup", &probes) || !measure(screen, bare, "Bare main window", nullptr) ||
        (!other.empty() && !measure(screen, other, "Setup", &probes)))
        return 1;
    Series settingsRuns, bareRuns, otherRuns;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Run> a = measure(screen, settings, "Setup", &probes);
        const std::optional<Run> b = measure(screen, bare, "Bare main window", nullptr);
        const std::optional<Run> c = other.empty() ? Run{} : measure(screen, other, "Setup", &probes);
        if (!a || !b || !c)
            return 1;
        settingsRuns.add(*a);
        bareRuns.add(*b);
        std::printf("run %2d: Settings %6.1f ms (CPU %5.1f ms) %5.1f MB   bare window %6.1f ms (CPU %5.1f "
                    "ms) %5.1f MB",
                    i + 1, a->paintMs, a->cpuMs, a->residentMb, b->paintMs, b->cpuMs, b->residentMb);
        if (!other.empty()) {
            otherRuns.add(*c);
            std::printf("   Settings B %6.1f ms (CPU %5.1f ms) %5.1f MB", c->paintMs, c->cpuMs,
                        c->residentMb);
        }
        std::printf("\n");
    }
    printFigures(runs, "Settings", settingsRuns, bareRuns);
    if (!other.empty()) {
        printFigures(runs, "Settings B", otherRuns, bareRuns);
        std::printf("Settings B against Settings (median): wall clock %+.2f ms, CPU time %+.2f ms\n",
                    median(otherRuns.ms) - median(settingsRuns.ms),
                    median(otherRuns.cpu) - median(settingsRuns.cpu));
    }
    std::printf("load average after: %s\n", loadAverage().c_str());
    return 0;
}
