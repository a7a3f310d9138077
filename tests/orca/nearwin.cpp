// Loaded into the real plinkets with LD_PRELOAD by the screen reader's test, so that a game
// played by ear can be won in a few keys: as the window is first shown, before it is drawn on
// the screen, its board is set one slide from completion (boards.h, nearWin) and drawn, so
// that the reader's first words are of that board. Everything else is the program as it is.
#include "boards.h"
#include "form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

class NearWin final : public QObject {
public:
    using QObject::QObject;

protected:
    // The probe has only the window's header, not its code: the window is known by its class
    // name, and the game reached through inline calls.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("Form1")) {
            Game& game = static_cast<Form1*>(watched)->game();
            game.state().board = nearWin(game.state().blankcount).board;
            game.drawplinkets();
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void watchForWindow()
{
    QCoreApplication::instance()->installEventFilter(new NearWin(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForWindow)
