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
#include "windowwatch.h"

#include <cstdio>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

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

// The probe has only the window's header, not its code, so the game's window is recognised by
// its class name and the game reached through inline calls.
void watchForWindow()
{
    whenWindowShown("Form1", [](QWidget& window) { winOnce(static_cast<Form1&>(window)); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
