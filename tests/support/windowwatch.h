// Waits, inside a program that a probe is preloaded into, for the program's window to come up,
// then hands it to the probe; a window that never comes up ends the run as a failure.
#pragma once

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Polls the event loop every 20 ms for a top-level widget that inherits `className` (by name:
// a probe has the program's headers but not its type information), is visible and has an
// exposed window. The first one found is passed to `act`, once; polling stops before `act`
// runs, so `act` may run event loops of its own (a message box's exec) and ends the run itself.
// If no such window is shown within 10 s, says so on stderr and ends the run with status 1.
// Call it once the application object exists, from a Q_COREAPP_STARTUP_FUNCTION.
inline void whenWindowShown(const char* className, std::function<void(QWidget&)> act)
{
    constexpr int pollMilliseconds = 20;
    constexpr qint64 deadlineMilliseconds = 10000;
    const auto shownWindow = [className]() -> QWidget* {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits(className) && widget->isVisible() &&
                widget->windowHandle() != nullptr && widget->windowHandle()->isExposed()) {
                return widget;
            }
        }
        return nullptr;
    };

    auto* poll = new QTimer(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, shownWindow, act = std::move(act)] {
        if (QWidget* window = shownWindow()) {
            poll->stop();
            act(*window);
        } else if (clock.elapsed() > deadlineMilliseconds) {
            std::fprintf(stderr, "no window was shown within %lld ms\n",
                         static_cast<long long>(deadlineMilliseconds));
            poll->stop();
            QCoreApplication::exit(1);
        }
    });
    poll->start(pollMilliseconds);
}
