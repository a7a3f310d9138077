// Times how long programs take from their start to the first painted frame of their window,
// and how much memory they need, on the X display in DISPLAY. Qt-free: a plain Xlib client.
//
//   plinkets_firstframe [--rounds N] [--warmup N] PROGRAM...
//
// Each round starts every PROGRAM in turn (interleaved, so that a slow spell of the machine
// falls on all of them alike). For one start it
//   1. notes the monotonic clock and spawns the program;
//   2. waits for a top-level window whose _NET_WM_PID is the program's to be mapped;
//   3. reads the window's pixels with XGetImage every quarter millisecond until at least
//      kBluePixels of them are the tiles' blue #3333FF: that is the first painted frame;
//   4. asks the window to close (WM_DELETE_WINDOW) and reaps the program, whose peak resident
//      set size comes from wait4(), the figure /usr/bin/time reports.
// The first --warmup rounds fill the caches and are not counted. The tool keeps its one X
// connection open for the whole run, so the server never loses its last client and resets.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned long kTileBlue = 0x3333FF;
constexpr int kBluePixels = 1000;
constexpr auto kPollEvery = std::chrono::microseconds(250);
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

struct Start {
    double msToMap = 0;
    double msToFrame = 0;
    long peakRssKiB = 0;
};

// A window can vanish between the event that named it and the request that reads it; such
// errors are expected and only mean "not this time".
int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<pid_t> windowPid(Display* display, Window window, Atom netWmPid)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
        if (type == XA_CARDINAL && format == 32 && items == 1) {
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return pid;
}

bool showsTheBoard(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
        return false;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    int blue = 0;
    for (int y = 0; y < image->height && blue < kBluePixels; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if ((XGetPixel(image, x, y) & 0xFFFFFFUL) == kTileBlue) {
                ++blue;
            }
        }
    }
    XDestroyImage(image);
    return blue >= kBluePixels;
}

void askToClose(Display* display, Window window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

// Reaps the program, killing it if it has not ended within a few seconds of the close request.
long reap(pid_t pid)
{
    rusage usage{};
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return usage.ru_maxrss;
}

std::optional<Start> startOnce(Display* display, const std::string& program)
{
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    // Drop what earlier runs left in the queue.
    XSync(display, True);

    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const auto started = Clock::now();
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(errno));
        return std::nullopt;
    }

    Start start;
    Window window = None;
    while (Clock::now() - started < kGiveUpAfter) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (window == None && event.type == MapNotify &&
                windowPid(display, event.xmap.window, netWmPid) == pid) {
                window = event.xmap.window;
                start.msToMap = msSince(started);
            }
        }
        if (window != None && showsTheBoard(display, window)) {
            start.msToFrame = msSince(started);
            askToClose(display, window);
            start.peakRssKiB = reap(pid);
            return start;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it showed its window\n", program.c_str());
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollEvery);
    }
    std::fprintf(stderr, "%s showed no blue board within %lld s\n", program.c_str(),
                 static_cast<long long>(kGiveUpAfter.count()));
    kill(pid, SIGKILL);
    reap(pid);
    return std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string baseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char* argv[])
{
    int rounds = 15;
    int warmup = 2;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--rounds" || arg == "--warmup") && i + 1 < argc) {
            (arg == "--rounds" ? rounds : warmup) = std::atoi(argv[++i]);
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.empty() || rounds < 1) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--warmup N] PROGRAM...\n", argv[0]);
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<std::vector<double>> frames(programs.size());
    std::vector<std::vector<double>> maps(programs.size());
    std::vector<std::vector<double>> rss(programs.size());
    for (int round = 0; round < warmup + rounds; ++round) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const auto start = startOnce(display, programs[p]);
            if (!start) {
                return 1;
            }
            std::printf("%-8s %2d  %-24s map %7.1f ms  first frame %7.1f ms  peak RSS %6.1f MiB\n",
                        round < warmup ? "warm-up" : "round",
                        round < warmup ? round + 1 : round - warmup + 1,
                        baseName(programs[p]).c_str(), start->msToMap, start->msToFrame,
                        static_cast<double>(start->peakRssKiB) / 1024.0);
            std::fflush(stdout);
            if (round >= warmup) {
                frames[p].push_back(start->msToFrame);
                maps[p].push_back(start->msToMap);
                rss[p].push_back(static_cast<double>(start->peakRssKiB) / 1024.0);
            }
        }
    }

    std::printf("\nMedians of %d rounds:\n", rounds);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("  %-24s map %7.1f ms  first frame %7.1f ms  peak RSS %6.1f MiB\n",
                    baseName(programs[p]).c_str(), median(maps[p]), median(frames[p]),
                    median(rss[p]));
    }
    // The ratio of the medians, and as a check the median of the ratios within each round,
    // where both programs met the same state of the machine.
    for (std::size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> paired;
        paired.reserve(frames[p].size());
        for (std::size_t round = 0; round < frames[p].size(); ++round) {
            paired.push_back(frames[p][round] / frames[0][round]);
        }
        std::printf("Ratio %s / %s: first frame %.3f (within rounds %.3f), peak RSS %.3f\n",
                    baseName(programs[p]).c_str(), baseName(programs[0]).c_str(),
                    median(frames[p]) / median(frames[0]), median(paired),
                    median(rss[p]) / median(rss[0]));
    }
    XCloseDisplay(display);
    return 0;
}
