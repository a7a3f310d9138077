// How the program reaches the desktop's window system: which Qt platform it asks for, and the
// one line it gives instead of Qt's abort where no display can be opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Arguments for QApplication after the program's name. Where the desktop is Wayland without
// title bars drawn by the compositor (GNOME's, Weston's), Qt draws its own, which cuts the
// caption of this narrow window and shows a maximise button that does nothing on a fixed-size
// window; there, if an X server is named too (Xwayland), the game asks for X11 first, and the
// compositor's window manager draws a title bar that fits the window. Elsewhere, and whenever
// QT_QPA_PLATFORM is set, nothing is added and Qt chooses as it always does.
std::vector<std::string> platformArguments();

// What the environment says about the displays: `platforms` is the Qt platform list asked for
// (from the arguments above or QT_QPA_PLATFORM; empty for Qt's own choice), the others the
// values of DISPLAY and WAYLAND_DISPLAY (empty when unset).
struct DisplayNames {
    std::string platforms;
    std::string x11;
    std::string wayland;
};

// The line that says which display could not be opened, without a final newline:
// "plinkets: cannot open display ':NAME'", or "plinkets: cannot open a display: DISPLAY is not
// set" where none is named.
std::string noDisplayText(const DisplayNames& names);

// While one of these lives (around the construction of QApplication), Qt's messages are held
// back. Should Qt fail to open a display, which it reports as a fatal error and an abort, the
// program writes noDisplayText() for the environment to standard error instead and ends with
// exit status 1. When it goes out of scope, the messages held back go on to the handler that
// was installed before, as if nothing had come between.
class WindowSystemStart {
public:
    // `platforms` as in DisplayNames.
    explicit WindowSystemStart(std::string_view platforms);
    ~WindowSystemStart();

    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};
