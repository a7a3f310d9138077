// How the program reaches the desktop's window system: which Qt platform it asks for, that a
// Wayland compositor which never answers cannot make it wait for ever, and what it says where
// the start fails.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// How long the start waits for the Wayland compositor's first answer. A live compositor answers
// in about a tenth of a millisecond, so the wait costs it nothing; one that has not answered by
// then is taken for hung.
inline constexpr std::chrono::milliseconds kCompositorWait{300};

// What the game does before Qt starts, decided from the environment and, where Qt would try a
// Wayland compositor first, from a connection of the game's own to that compositor, closed again
// before Qt makes its own (WAYLAND_SOCKET, a connection handed over for Qt alone, is never
// used for it).
struct WindowSystemChoice {
    // Arguments for QApplication after the program's name.
    std::vector<std::string> arguments;
    // A line for standard error, without its newline; empty for none.
    std::string message;
    // False where the game is not to start at all: `message` says why, and the exit status is 1.
    bool start = true;
    // The compositor leaves title bars to the program, so that Qt draws its own wherever it ends
    // up on Wayland.
    bool qtDrawsTitleBars = false;
};

// The choice, case by case, the first that fits:
// - QT_QPA_PLATFORM names another platform first, or no Wayland compositor is named and the
//   session is not Wayland's, or nothing listens where the compositor should: Qt chooses as it
//   always does.
// - The compositor accepts the connection but does not answer within kCompositorWait, or
//   closes it: where QT_QPA_PLATFORM is unset and DISPLAY names an X server, X11 alone (Qt
//   would wait for the compositor without end), with a line that says so; otherwise no start,
//   with a line that says why.
// - It answers and draws the title bars of windows that ask it to: Qt chooses as it always does.
// - It leaves title bars to the program (GNOME's, Weston's): Qt would draw its own, which cuts
//   the caption of this narrow window and shows a maximise button that does nothing on a
//   fixed-size window. Where QT_QPA_PLATFORM is unset and DISPLAY names an X server too
//   (Xwayland), X11 comes first, and the compositor's window manager draws a title bar that
//   fits the window; should the X server not answer, Qt goes on to Wayland.
WindowSystemChoice chooseWindowSystem();

// Whether Qt draws the window's title bar itself, once the application is built: it went to
// Wayland, the compositor leaves title bars to it, and QT_WAYLAND_DISABLE_WINDOWDECORATION does
// not turn them off.
bool qtDrawsTheTitleBar(const WindowSystemChoice& choice);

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

// While one of these lives (around the construction of QApplication), Qt's messages about the
// platforms it tries are held back, and no message is lost on any way out of the start:
// - Any other message goes on at once, after those held so far: it may be the last before the
//   process ends (Qt's Wayland platform ends it with _exit when the compositor drops the
//   connection).
// - Qt cannot start a platform and ends the start with a fatal error, which would abort. Where
//   every platform it tried failed only because its display could not be opened, the program
//   writes noDisplayText() for the environment instead of Qt's messages about those platforms;
//   where one failed otherwise (a platform plugin that cannot be loaded, or none of the name
//   asked for), Qt's own messages and its fatal error, which name the platform and the
//   platforms there are. Either way the start ends with exit status 1, without an abort.
// - Something ends the process with exit() before the application is built: the messages held
//   back are written on the way out.
// - It goes out of scope: the messages held back go on to the handler that was installed
//   before, as if nothing had come between.
// Messages may come from any thread. Only one may live at a time.
class WindowSystemStart {
public:
    // `platforms` as in DisplayNames.
    explicit WindowSystemStart(std::string_view platforms);
    ~WindowSystemStart();

    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};
