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
// How long it waits for the X server's answer to the setup of a connection. A server on this
// machine answers in about a millisecond, one across a slow network in a few hundred.
inline constexpr std::chrono::milliseconds kXServerWait{1000};

// What the game does before Qt starts, decided from the environment and, where Qt would try a
// Wayland compositor first, from a connection of the game's own to that compositor, closed again
// before Qt makes its own (WAYLAND_SOCKET, a connection handed over for Qt alone, is never
// used for it); and where Qt would connect to an X server, from a connection of the game's own
// to that server, made and ended again on a thread of its own (left waiting where the server
// never answers).
struct WindowSystemChoice {
    // Arguments for QApplication after the program's name.
    std::vector<std::string> arguments;
    // Lines for standard error, without the last newline, where the game does not start; empty
    // for none.
    std::string message;
    // Why the game does not go where Qt would have gone ("the X display ':4' does not answer"),
    // where it goes elsewhere; empty for none. It is said once the window system it went to
    // has been reached (fallbackText()), and before Qt's reason should that fail too.
    std::string fault;
    // False where the game is not to start at all: `message` says why, and the exit status is 1.
    bool start = true;
    // The compositor leaves title bars to the program, so that Qt draws its own wherever it ends
    // up on Wayland.
    bool qtDrawsTitleBars = false;
};

// The choice, case by case, the first that fits. An X server "answers" when it answers the
// setup of a connection within kXServerWait; one that cannot be reached at all is left to Qt,
// which says so.
// - The compositor accepts the connection but does not answer within kCompositorWait, or
//   closes it: where QT_QPA_PLATFORM is unset and DISPLAY names an X server that answers, X11
//   alone (Qt would wait for the compositor without end), with the fault; otherwise no start,
//   with lines that say why.
// - It answers and draws the title bars of windows that ask it to: Qt chooses as it always does.
// - It leaves title bars to the program (GNOME's, Weston's): Qt would draw its own, which cuts
//   the caption of this narrow window and shows a maximise button that does nothing on a
//   fixed-size window. Where QT_QPA_PLATFORM is unset and DISPLAY names an X server that
//   answers (Xwayland), X11 comes first, and the compositor's window manager draws a title bar
//   that fits the window; where that server does not answer, Wayland alone, with the fault.
// - Otherwise, where the first platform that Qt would try past the Wayland ones (whose
//   compositor is not there) is X11 and DISPLAY names a server that does not answer: the
//   platforms after X11 in the list asked for, with the fault, or no start where there are
//   none, with a line that says why. Qt would wait for that server without end. Where nothing
//   listens at that display and Wayland comes next, its compositor is asked: where it does not
//   answer or closes the connection, no start, with a line for each.
// - Otherwise Qt chooses as it always does.
WindowSystemChoice chooseWindowSystem();

// Once the application is built: "plinkets: FAULT; the game opens on WHERE instead", WHERE the
// window system Qt reached; empty where the choice has no fault.
std::string fallbackText(const WindowSystemChoice& choice);

// Whether Qt draws the window's title bar itself, once the application is built: it went to
// Wayland, the compositor leaves title bars to it, and QT_WAYLAND_DISABLE_WINDOWDECORATION does
// not turn them off.
bool qtDrawsTheTitleBar(const WindowSystemChoice& choice);

// What the environment says about the displays: `platforms` is the Qt platform list asked for
// (from the arguments above or QT_QPA_PLATFORM; empty for Qt's own choice), the others the
// values of DISPLAY and WAYLAND_DISPLAY (empty when unset or empty), and whether DISPLAY is set.
struct DisplayNames {
    std::string platforms;
    std::string x11;
    std::string wayland;
    bool x11Set = false;
};

// The line that says which display could not be opened, without a final newline:
// "plinkets: cannot open display ':NAME'", or "plinkets: cannot open a display: DISPLAY is not
// set" (or "... DISPLAY is empty") where none is named.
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
//   platforms there are, and for a plugin that cannot be loaded a line that says why, in the
//   words of the system's loader (the library it misses, or the one that is broken). Either way
//   the start ends with exit status 1, without an abort, after the fault given, if any.
// Qt's messages about the platforms it tries are those of its plugin loading (category
// qt.qpa.plugin: Qt 6.8, for one, says that the X11 platform needs libxcb-cursor whenever that
// platform fails, a note left out where that library loads) and those that say a display could
// not be opened.
// - Something ends the process with exit() before the application is built: the messages held
//   back are written on the way out.
// - It goes out of scope: the messages held back go on to the handler that was installed
//   before, as if nothing had come between.
// Messages may come from any thread. Only one may live at a time.
class WindowSystemStart {
public:
    // `platforms` as in DisplayNames; `fault` as in WindowSystemChoice.
    WindowSystemStart(std::string_view platforms, std::string_view fault);
    ~WindowSystemStart();

    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};
