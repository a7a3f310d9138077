// Loaded into the installed plinkets with LD_PRELOAD, so the very binary a player gets is started
// unchanged, with no command-line option of its own. Qt runs the startup function below when the
// program creates its application object; the function then watches the event loop until the
// game's window is up and exposed, prints what the window says about itself and the Qt platform
// it is on, and ends the run through the event loop, so the program leaves main() as it does when
// the player closes it.
// The run fails (exit status 1) when no window is shown within the deadline.
#include "windowwatch.h"

#include <cstdio>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace {

void watchForWindow()
{
    whenWindowShown("QWidget", [](QWidget& window) {
        std::printf("window: %s\ndesktop file: %s\nicon: %s\nplatform: %s\n",
                    qPrintable(window.windowTitle()),
                    qPrintable(QGuiApplication::desktopFileName()),
                    window.windowIcon().isNull() ? "none" : "set",
                    qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
