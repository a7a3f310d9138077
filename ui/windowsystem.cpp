// How the program reaches the desktop's window system.
#include "windowsystem.h"

#include "commandline.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QtGlobal>
#include <sys/epoll.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

std::string orEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string environment(const char* name)
{
    return orEmpty(std::getenv(name));
}

// The socket a Wayland program, Qt's platform among them, reaches for a WAYLAND_DISPLAY of
// `named`: "wayland-0" where it is empty.
std::string_view waylandDisplay(std::string_view named)
{
    return named.empty() ? "wayland-0" : named;
}

// What a connection of the game's own found at the Wayland compositor.
enum class Compositor {
    Absent,          // nothing to ask, or nothing listens
    DrawsTitleBars,  // it offers to draw the title bars of windows that ask it to
    LeavesTitleBars, // it leaves them to the program
    Silent,          // it accepted the connection and did not answer in time
    Closed,          // it accepted the connection and closed it, or answered with an error
};

enum class Answer { Answered, Silent, Closed };

// Waits at most `wait` for the compositor's socket to have something to read: 1 when it has,
// 0 when the wait ran out, -1 on an error. An epoll set of its own, which the wait closes again:
// poll() would need fortifying for a Debian package, though one socket can never overrun it.
int waitForInput(int socket, std::chrono::milliseconds wait)
{
    struct EpollSet {
        int descriptor = epoll_create1(EPOLL_CLOEXEC);
        EpollSet() = default;
        EpollSet(const EpollSet&) = delete;
        EpollSet& operator=(const EpollSet&) = delete;
        ~EpollSet()
        {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
    } set;
    epoll_event event{};
    event.events = EPOLLIN;
    if (set.descriptor < 0 || epoll_ctl(set.descriptor, EPOLL_CTL_ADD, socket, &event) != 0) {
        return -1;
    }
    return epoll_wait(set.descriptor, &event, 1, static_cast<int>(wait.count()));
}

// Sends what is queued and waits, at most `wait`, until the compositor has answered all of it.
// wl_display_roundtrip does the same without a bound; this is its loop with a deadline.
Answer boundedRoundtrip(wl_display* display, std::chrono::milliseconds wait)
{
    bool done = false;
    static const wl_callback_listener listener{
        [](void* data, wl_callback* /*callback*/, std::uint32_t /*serial*/) {
            *static_cast<bool*>(data) = true;
        }};
    const std::unique_ptr<wl_callback, decltype(&wl_callback_destroy)> sync(
        wl_display_sync(display), &wl_callback_destroy);
    if (!sync) {
        return Answer::Closed;
    }
    wl_callback_add_listener(sync.get(), &listener, &done);

    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done) {
        if (wl_display_prepare_read(display) != 0) {
            // Events are queued already: handle them first.
            if (wl_display_dispatch_pending(display) < 0) {
                return Answer::Closed;
            }
            continue;
        }
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return Answer::Closed;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready = left.count() > 0 ? waitForInput(wl_display_get_fd(display), left) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            return ready == 0 ? Answer::Silent : Answer::Closed;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            return Answer::Closed;
        }
    }
    return Answer::Answered;
}

// Asks the compositor that the environment names whether it draws the title bars of windows
// that ask it to (the xdg-decoration protocol, the one Qt asks through).
Compositor probeCompositor()
{
    const std::string wayland = environment("WAYLAND_DISPLAY");
    // A relative name lies in the runtime folder; without one libwayland only complains.
    if (!environment("WAYLAND_SOCKET").empty() ||
        (!wayland.starts_with('/') && environment("XDG_RUNTIME_DIR").empty())) {
        return Compositor::Absent;
    }
    const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display) {
        return Compositor::Absent;
    }
    const std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(
        wl_display_get_registry(display.get()), &wl_registry_destroy);
    if (!registry) {
        return Compositor::Closed;
    }
    static const wl_registry_listener listener{
        [](void* data, wl_registry* /*registry*/, std::uint32_t /*name*/, const char* interface,
           std::uint32_t /*version*/) {
            if (std::string_view(interface) == "zxdg_decoration_manager_v1") {
                *static_cast<bool*>(data) = true;
            }
        },
        [](void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}};
    bool offered = false;
    wl_registry_add_listener(registry.get(), &listener, &offered);
    switch (boundedRoundtrip(display.get(), kCompositorWait)) {
    case Answer::Silent:
        return Compositor::Silent;
    case Answer::Closed:
        return Compositor::Closed;
    case Answer::Answered:
        break;
    }
    return offered ? Compositor::DrawsTitleBars : Compositor::LeavesTitleBars;
}

std::string compositorName()
{
    return "the Wayland compositor " + inQuotes(waylandDisplay(environment("WAYLAND_DISPLAY")));
}

std::string xDisplayName()
{
    return "the X display " + inQuotes(environment("DISPLAY"));
}

// What a connection of the game's own found at the X server that DISPLAY names.
enum class XServer {
    Answers,     // it answered the connection's setup, or the probe itself failed: Qt is left
                 // to meet it
    Unreachable, // nothing listens there, or it refused the connection
    Silent,      // it accepted the connection and did not answer in time
};

// libxcb waits for the server's answer to the connection's setup without a bound, so the
// connection is made on a thread of its own, which is left waiting should the answer not come in
// time: a server that never answers holds nothing but that thread, blocked on its socket until
// the program ends. (A child process would do as well, but copying the program's memory for
// it costs about a millisecond, and every page the program writes afterwards a fault, all
// before the window's first frame.)
XServer probeXServer()
{
    std::promise<XServer> answer;
    std::future<XServer> found = answer.get_future();
    try {
        std::thread([answer = std::move(answer)]() mutable {
            xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
            const bool answered = xcb_connection_has_error(connection) == 0;
            xcb_disconnect(connection);
            answer.set_value(answered ? XServer::Answers : XServer::Unreachable);
        }).detach();
    } catch (const std::system_error&) {
        return XServer::Answers;
    }
    return found.wait_for(kXServerWait) == std::future_status::ready ? found.get()
                                                                     : XServer::Silent;
}

// The platforms Qt tries, in order, for the list asked for (empty for Qt's own choice, which
// puts Wayland first where `waylandFirst`).
std::vector<std::string> platformList(std::string_view platforms, bool waylandFirst)
{
    if (platforms.empty()) {
        return waylandFirst ? std::vector<std::string>{"wayland", "xcb"}
                            : std::vector<std::string>{"xcb"};
    }
    std::vector<std::string> list;
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        list.emplace_back(platforms.substr(0, end));
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return list;
}

std::string joined(const std::vector<std::string>& list, std::size_t from)
{
    std::string text;
    for (std::size_t at = from; at < list.size(); ++at) {
        text += (at > from ? ";" : "") + list[at];
    }
    return text;
}

// A message from Qt held back while the application starts. A message without a category
// (qErrnoWarning's) keeps none, so that it is written as Qt writes it.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::optional<std::string> category;
    QString text;

    QMessageLogContext context() const
    {
        return {file.c_str(), line, function.c_str(), category ? category->c_str() : nullptr};
    }
};

// What a message tells about the platforms Qt tries, one after the other: each one that fails
// says so ("Could not load ..."), after its own reason where that is its display. Qt's plugin
// loading may add notes of its own on the way (PluginNote), which are held back with the rest.
// Only the few texts that say what failed are read, by their first words, which Qt 6 has kept
// from release to release; any other message counts as something else, so that it is shown as
// Qt writes it.
enum class Said { Other, NoDisplay, PlatformFailed, PlatformMissing, PluginNote };

Said whatItSays(const char* category, const QString& text)
{
    const std::string_view named = category != nullptr ? category : "";
    if ((named == "qt.qpa.xcb" && text.startsWith(QLatin1String("could not connect to display"))) ||
        text.startsWith(QLatin1String("Failed to create wl_display"))) {
        return Said::NoDisplay;
    }
    if (named == "qt.qpa.plugin") {
        if (text.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
            return Said::PlatformFailed;
        }
        if (text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            return Said::PlatformMissing;
        }
        return Said::PluginNote;
    }
    return Said::Other;
}

// The platform that a message of Qt's plugin loading names first, in double quotes.
QString quotedPlatform(const QString& text)
{
    const qsizetype open = text.indexOf(u'"');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
    return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
}

// Why the plugin of Qt's platform `platform` cannot be loaded, in the system loader's words
// ("... libxcb-icccm.so.4: file too short"); empty where it loads, or none is found. The plugin
// is found as Qt finds it: the file in a platforms folder of Qt's plugin paths whose metadata
// names the platform.
QString pluginLoadError(const QString& platform)
{
    QStringList folders;
    const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformPath.isEmpty()) {
        folders << platformPath;
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files)) {
            QPluginLoader plugin(dir.filePath(name));
            const QJsonArray keys = plugin.metaData()
                                        .value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            if (!keys.contains(platform)) {
                continue;
            }
            // Qt keeps the outcome of its own try; the loader itself is asked again.
            void* const loaded =
                dlopen(QFile::encodeName(plugin.fileName()).constData(), RTLD_LAZY | RTLD_LOCAL);
            if (loaded != nullptr) {
                dlclose(loaded);
                return {};
            }
            const char* const why = dlerror();
            return why != nullptr ? QString::fromLocal8Bit(why) : QString();
        }
    }
    return {};
}

// Qt 6.8 says that its X11 platform needs libxcb-cursor whenever that platform fails, for
// whatever reason: the note is left out where that library loads.
bool saysFalselyALibraryIsMissing(const QString& text)
{
    if (!text.contains(QLatin1String("xcb-cursor"))) {
        return false;
    }
    void* const loaded = dlopen("libxcb-cursor.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (loaded == nullptr) {
        return false;
    }
    dlclose(loaded);
    return true;
}

struct Start {
    QtMessageHandler previous = nullptr;
    DisplayNames names;
    // Qt's messages about the platforms it tried, since the last message of another kind.
    std::vector<HeldMessage> held;
    // What all of them said, held or not: a display that could not be opened, and a platform
    // that failed otherwise (or without saying why, or was not there at all).
    bool noDisplay = false;
    bool failedOtherwise = false;
    bool reasonGiven = false;
    // Why the plugin that Qt could not load could not be, held back after Qt's message.
    std::vector<HeldMessage> loadErrors;
    // As in WindowSystemChoice.
    std::string fault;

    void note(Said said, const QString& text)
    {
        switch (said) {
        case Said::NoDisplay:
            noDisplay = true;
            reasonGiven = true;
            break;
        case Said::PlatformFailed:
            if (!reasonGiven) {
                failedOtherwise = true;
                holdLoadError(quotedPlatform(text));
            }
            reasonGiven = false;
            break;
        case Said::PlatformMissing:
            failedOtherwise = true;
            break;
        case Said::PluginNote:
        case Said::Other:
            break;
        }
    }

    // Qt says only that the plugin "was found" and could not be loaded: the loader's reason
    // follows its words.
    void holdLoadError(const QString& platform)
    {
        const QString why = pluginLoadError(platform);
        if (!why.isEmpty()) {
            loadErrors.push_back({QtWarningMsg,
                                  {},
                                  0,
                                  {},
                                  std::nullopt,
                                  QStringLiteral("Qt's platform plugin \"%1\" cannot be loaded: %2")
                                      .arg(platform, why)});
        }
    }

    // Hands the messages held back to the previous handler, in the order they came.
    void releaseHeld()
    {
        for (const HeldMessage& message : held) {
            previous(message.type, message.context(), message.text);
        }
        held.clear();
    }
};

// The one start in progress; Qt's handler is a plain function, so it finds its state here. Qt
// calls the handler from any thread (its Wayland platform reads the connection on a thread of
// its own), so the state is touched only under the lock.
std::mutex startLock;
std::optional<Start> start;
// The handler from before the start, for a message that comes in as the start ends.
std::atomic<QtMessageHandler> handlerBefore = nullptr;

// Ends the start, if it has not ended: the messages held back go to the previous handler,
// which is put back.
void endStart()
{
    const std::lock_guard lock(startLock);
    if (start) {
        start->releaseHeld();
        qInstallMessageHandler(start->previous);
        start.reset();
    }
}

// Only Qt's messages about its platforms are held back: any other message, which might be the
// last before the process ends (Qt's Wayland platform ends it with _exit when the compositor
// drops the connection), goes on at once, after those held so far.
void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(startLock);
    if (!start) {
        lock.unlock();
        handlerBefore.load()(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt cannot go on, and would abort once this handler returns.
        if (!start->fault.empty()) {
            std::fputs((ownMessage(start->fault) + "\n").c_str(), stderr);
        }
        if (start->noDisplay && !start->failedOtherwise) {
            std::fputs((noDisplayText(start->names) + "\n").c_str(), stderr);
        } else {
            start->releaseHeld();
            start->previous(type, context, text);
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    const Said said = whatItSays(context.category, text);
    if (said == Said::PluginNote && saysFalselyALibraryIsMissing(text)) {
        return;
    }
    start->note(said, text);
    if (said == Said::Other) {
        start->releaseHeld();
        start->previous(type, context, text);
        return;
    }
    start->held.push_back(
        {type, orEmpty(context.file), context.line, orEmpty(context.function),
         context.category != nullptr ? std::optional<std::string>(context.category) : std::nullopt,
         text});
    start->held.insert(start->held.end(), start->loadErrors.begin(), start->loadErrors.end());
    start->loadErrors.clear();
}

std::string quotedDisplay(std::string_view name)
{
    return ownMessage("cannot open display " + inQuotes(name));
}

} // namespace

WindowSystemChoice chooseWindowSystem()
{
    const std::string platforms = environment("QT_QPA_PLATFORM");
    const bool x11Named = !environment("DISPLAY").empty();
    // Left to itself, Qt tries Wayland first where a compositor is named or the session is
    // Wayland's.
    const bool waylandFirst = platforms.empty() ? !environment("WAYLAND_DISPLAY").empty() ||
                                                      environment("XDG_SESSION_TYPE") == "wayland"
                                                : platforms.starts_with("wayland");
    const bool gameChooses = platforms.empty() && x11Named;
    WindowSystemChoice choice;
    const Compositor found = waylandFirst ? probeCompositor() : Compositor::Absent;
    switch (found) {
    case Compositor::Absent:
    case Compositor::DrawsTitleBars:
        break;
    case Compositor::LeavesTitleBars:
        choice.qtDrawsTitleBars = true;
        if (gameChooses) {
            // X11 first, where its server answers; Wayland otherwise.
            if (probeXServer() != XServer::Silent) {
                choice.arguments = {"-platform", "xcb;wayland"};
            } else {
                choice.arguments = {"-platform", "wayland"};
                choice.fault = xDisplayName() + " does not answer";
            }
        }
        return choice;
    case Compositor::Silent:
    case Compositor::Closed: {
        const std::string fault =
            compositorName() +
            (found == Compositor::Silent ? " does not answer" : " closed the connection");
        if (gameChooses && probeXServer() == XServer::Answers) {
            // X11 alone: where it cannot be reached, Qt says so.
            choice.arguments = {"-platform", "xcb"};
            choice.fault = fault;
        } else {
            choice.message = ownMessage(fault);
            if (gameChooses) {
                choice.message += "\n" + ownMessage(xDisplayName() + " does not answer");
            }
            choice.start = false;
        }
        return choice;
    }
    }
    // A connection handed over in WAYLAND_SOCKET is Qt's alone, and Qt takes it.
    if (found == Compositor::DrawsTitleBars || !x11Named ||
        (waylandFirst && !environment("WAYLAND_SOCKET").empty())) {
        return choice;
    }
    // Qt goes on past the Wayland platforms, whose compositor is not there, to the next one: where
    // that is X11, its server is asked first, so that one which never answers cannot make Qt
    // wait for ever.
    const std::vector<std::string> list = platformList(platforms, waylandFirst);
    std::size_t next = 0;
    while (next < list.size() && list[next].starts_with("wayland")) {
        ++next;
    }
    if (next == list.size() || list[next] != "xcb") {
        return choice;
    }
    const XServer xServer = probeXServer();
    if (xServer == XServer::Answers) {
        return choice;
    }
    if (xServer == XServer::Unreachable) {
        // Qt goes on to the next platform: where that is Wayland, not asked yet, its compositor
        // is asked now, lest Qt wait for it or meet a connection it has closed.
        if (found != Compositor::Absent || next + 1 == list.size() ||
            !list[next + 1].starts_with("wayland")) {
            return choice;
        }
        const Compositor then = probeCompositor();
        if (then == Compositor::Silent || then == Compositor::Closed) {
            choice.message = quotedDisplay(environment("DISPLAY")) + "\n" +
                             ownMessage(compositorName() + (then == Compositor::Silent
                                                                ? " does not answer"
                                                                : " closed the connection"));
            choice.start = false;
        }
        return choice;
    }
    const std::string rest = joined(list, next + 1);
    if (rest.empty()) {
        choice.message = ownMessage(xDisplayName() + " does not answer");
        choice.start = false;
    } else {
        choice.arguments = {"-platform", rest};
        choice.fault = xDisplayName() + " does not answer";
    }
    return choice;
}

std::string fallbackText(const WindowSystemChoice& choice)
{
    if (choice.fault.empty()) {
        return {};
    }
    const QString platform = QGuiApplication::platformName();
    std::string where;
    if (platform.startsWith(QLatin1String("wayland"))) {
        where = compositorName();
    } else if (platform == QLatin1String("xcb")) {
        where = xDisplayName();
    } else {
        where = "Qt's platform " + inQuotes(platform.toStdString());
    }
    return ownMessage(choice.fault + "; the game opens on " + where + " instead");
}

bool qtDrawsTheTitleBar(const WindowSystemChoice& choice)
{
    return choice.qtDrawsTitleBars &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           qEnvironmentVariableIsEmpty("QT_WAYLAND_DISABLE_WINDOWDECORATION");
}

std::string noDisplayText(const DisplayNames& names)
{
    const std::string_view platforms = names.platforms;
    const std::string_view first = platforms.substr(0, platforms.find(';'));
    // Left to itself, Qt takes Wayland where a Wayland display is named, else X11.
    const bool wayland = first.starts_with("wayland") ||
                         (first.empty() && names.x11.empty() && !names.wayland.empty());
    if (wayland) {
        return quotedDisplay(waylandDisplay(names.wayland));
    }
    if (first.empty() || first == "xcb") {
        if (!names.x11.empty()) {
            return quotedDisplay(names.x11);
        }
        return ownMessage(names.x11Set ? "cannot open a display: DISPLAY is empty"
                                       : "cannot open a display: DISPLAY is not set");
    }
    return ownMessage("cannot open a display through Qt's platform " + inQuotes(first));
}

WindowSystemStart::WindowSystemStart(std::string_view platforms, std::string_view fault)
{
    // Registered by the first start: an exit() during a start writes what it held.
    static const bool registered = std::atexit(endStart) == 0;
    (void)registered;
    const std::lock_guard lock(startLock);
    start.emplace();
    start->names = {std::string(platforms.empty() ? environment("QT_QPA_PLATFORM") : platforms),
                    environment("DISPLAY"), environment("WAYLAND_DISPLAY"),
                    std::getenv("DISPLAY") != nullptr};
    start->fault = fault;
    start->previous = qInstallMessageHandler(holdBack);
    handlerBefore = start->previous;
}

WindowSystemStart::~WindowSystemStart()
{
    endStart();
}
