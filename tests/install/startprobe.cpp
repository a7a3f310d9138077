// Loaded into the installed plinkets with LD_PRELOAD, so the very binary a player gets is started
// unchanged, with no command-line option of its own. Qt runs the startup function below when the
// program creates its application object; the function then watches the event loop until the
// game's window is up and exposed, prints what the window says about itself and ends the run
// through the event loop, so the program leaves main() as it does when the player closes it.
// The run fails (exit status 1) when no window is shown within the deadline.
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kPollMilliseconds = 20;
constexpr qint64 kDeadlineMilliseconds = 10000;

QWidget* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowHandle() != nullptr &&
            widget->windowHandle()->isExposed()) {
            return widget;
        }
    }
    return nullptr;
}

void watchForWindow()
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock] {
        if (QWidget* window = shownWindow()) {
            std::printf("window: %s\ndesktop file: %s\nicon: %s\n",
                        qPrintable(window->windowTitle()),
                        qPrintable(QGuiApplication::desktopFileName()),
                        window->windowIcon().isNull() ? "none" : "set");
            std::fflush(stdout);
            poll->stop();
            QCoreApplication::exit(0);
        } else if (clock.elapsed() > kDeadlineMilliseconds) {
            std::fprintf(stderr, "no window was shown within %lld ms\n",
                         static_cast<long long>(kDeadlineMilliseconds));
            poll->stop();
            QCoreApplication::exit(1);
        }
    });
    poll->start(kPollMilliseconds);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
