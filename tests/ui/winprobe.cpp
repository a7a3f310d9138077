// Loaded into the real plinkets with LD_PRELOAD by the window tests, so that the win message is
// seen as a player sees it: from the program as main() sets it up, with the application name
// it gives. Qt runs the startup function below when the program creates its application
// object. Once the window is up, the probe sets its board one slide from completion, clicks
// the completing cell as the player does, reads the message box that the win brings up while
// it is open, closes it with OK, prints what it showed and ends the run through the event loop.
// The run ends with status 1 when no window or no message box came up.
#include "boards.h"
#include "form1.h"
#include "messageboxcloser.h"

#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kPollMilliseconds = 20;
constexpr qint64 kDeadlineMilliseconds = 10000;

// The game's window once it is shown and exposed. The probe has only the window's header, not
// its code, so the class is recognised by its name and the game reached through inline calls.
Form1* shownForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("Form1") && widget->isVisible() && widget->windowHandle() != nullptr &&
            widget->windowHandle()->isExposed()) {
            return static_cast<Form1*>(widget);
        }
    }
    return nullptr;
}

// A press and a release of the left button in the middle of the cell.
void click(QWidget& cell)
{
    const QPointF middle(cell.width() / 2.0, cell.height() / 2.0);
    const QPointF global = cell.mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&cell, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&cell, &release);
}

void winOnce(Form1& form)
{
    const NearWin near = nearWin(form.game().state().blankcount);
    form.game().state().board = near.board;
    auto* cell = form.findChild<QWidget*>(QStringLiteral("Image1_%1").arg(near.cell - 1));
    if (cell == nullptr) {
        std::fprintf(stderr, "the window has no cell Image1_%d\n", near.cell - 1);
        QCoreApplication::exit(1);
        return;
    }
    const auto seen = closeNextMessageBox();
    click(*cell);
    if (!seen->shown) {
        std::fprintf(stderr, "the winning click showed no message box\n");
        QCoreApplication::exit(1);
        return;
    }
    std::printf("title: %s\ntext: %s\n", qPrintable(seen->title), qPrintable(seen->text));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void watchForWindow()
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock] {
        if (Form1* form = shownForm()) {
            // The win runs the message box's own event loop; no further poll may run inside it.
            poll->stop();
            winOnce(*form);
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
