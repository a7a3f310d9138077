// How the program reaches the desktop's window system.
#include "windowsystem.h"

#include "commandline.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <QString>
#include <QtGlobal>
#include <wayland-client.h>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Whether the Wayland compositor that the environment names draws the title bars of windows that
// ask it to (the xdg-decoration protocol, the one Qt asks through); nothing when no compositor
// answers. A connection of its own, closed again before Qt makes its own.
std::optional<bool> compositorDrawsTitleBars()
{
    const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), &wl_display_disconnect);
    if (!display) {
        return std::nullopt;
    }
    const std::unique_ptr<wl_registry, decltype(&wl_registry_destroy)> registry(
        wl_display_get_registry(display.get()), &wl_registry_destroy);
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
    if (wl_display_roundtrip(display.get()) < 0) {
        return std::nullopt;
    }
    return offered;
}

// A message from Qt held back while the application starts.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

struct Start {
    QtMessageHandler previous = nullptr;
    DisplayNames names;
    std::vector<HeldMessage> held;
};

// The one start in progress; Qt's handler is a plain function, so it finds its state here.
std::optional<Start> start;

std::string orEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt found no display: say so in one line and end, before Qt would abort.
        const std::string line = noDisplayText(start->names) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    start->held.push_back({type, orEmpty(context.file), context.line, orEmpty(context.function),
                           orEmpty(context.category), text});
}

std::string quotedDisplay(std::string_view name)
{
    return "plinkets: cannot open display '" + printable(name) + "'";
}

} // namespace

std::vector<std::string> platformArguments()
{
    if (!environment("QT_QPA_PLATFORM").empty() || environment("DISPLAY").empty()) {
        return {};
    }
    // Qt looks for a Wayland compositor only where one is named or the session is Wayland's;
    // without a runtime folder there is no compositor to ask (nor for Qt to reach).
    const std::string wayland = environment("WAYLAND_DISPLAY");
    if (wayland.empty() && environment("XDG_SESSION_TYPE") != "wayland") {
        return {};
    }
    if (!wayland.starts_with('/') && environment("XDG_RUNTIME_DIR").empty()) {
        return {};
    }
    if (compositorDrawsTitleBars() == false) {
        // X11 first; should the X server not answer, Qt goes on to Wayland as before.
        return {"-platform", "xcb;wayland"};
    }
    return {};
}

std::string noDisplayText(const DisplayNames& names)
{
    const std::string_view platforms = names.platforms;
    const std::string_view first = platforms.substr(0, platforms.find(';'));
    // Left to itself, Qt takes Wayland where a Wayland display is named, else X11.
    const bool wayland = first.starts_with("wayland") ||
                         (first.empty() && names.x11.empty() && !names.wayland.empty());
    if (wayland) {
        // Qt's Wayland platform, like every Wayland program, falls back to "wayland-0".
        return quotedDisplay(names.wayland.empty() ? "wayland-0" : names.wayland);
    }
    if (first.empty() || first == "xcb") {
        return names.x11.empty() ? "plinkets: cannot open a display: DISPLAY is not set"
                                 : quotedDisplay(names.x11);
    }
    return "plinkets: cannot open a display through Qt's platform '" + printable(first) + "'";
}

WindowSystemStart::WindowSystemStart(std::string_view platforms)
{
    start.emplace();
    start->names = {std::string(platforms.empty() ? environment("QT_QPA_PLATFORM") : platforms),
                    environment("DISPLAY"), environment("WAYLAND_DISPLAY")};
    start->previous = qInstallMessageHandler(holdBack);
}

WindowSystemStart::~WindowSystemStart()
{
    qInstallMessageHandler(start->previous);
    for (const HeldMessage& message : start->held) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    start.reset();
}
