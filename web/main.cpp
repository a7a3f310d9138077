// The page's way into the game: the calls page.js makes, one for each kind of event, each handed
// to the window's mid-end as it is.
#include "boardinput.h"
#include "bridge.h"
#include "clockrandomsource.h"
#include "form1.h"
#include "menus.h"
#include "midend.h"

#include <emscripten/em_macros.h>

namespace {

// The one window of the page, made at the first call, plinkets_start(), and kept until the page
// goes.
midend::MidEnd& window()
{
    static ClockRandomSource random;
    static Form1 form(random);
    return form.midEnd();
}

} // namespace

extern "C" {

// Builds the window's controls and menus through the page, then lays the window out in the
// page's own pixels (it scales itself) and runs Form_Load.
EMSCRIPTEN_KEEPALIVE void plinkets_start()
{
    window().start();
}

// The page's canvas took a new size or scale and lost what it showed.
EMSCRIPTEN_KEEPALIVE void plinkets_redraw()
{
    window().redrawBoard();
}

// A menu command, by its MenuItem value.
EMSCRIPTEN_KEEPALIVE void plinkets_choose(int item)
{
    window().choose(static_cast<MenuItem>(item));
}

// The main button on the board, at a point of the panel's inner area in the page's pixels; a
// double press is the second press of a quick pair, as the browser counts them.
EMSCRIPTEN_KEEPALIVE void plinkets_press(int x, int y)
{
    window().press({x, y});
}

EMSCRIPTEN_KEEPALIVE void plinkets_double_press(int x, int y)
{
    window().doublePress({x, y});
}

EMSCRIPTEN_KEEPALIVE void plinkets_release(int x, int y)
{
    window().release({x, y});
}

EMSCRIPTEN_KEEPALIVE void plinkets_cancel()
{
    window().cancelPress();
}

// A key on the board (bridge's KEY_ codes) with the keys held with it (its HELD_ bits); `repeat`
// is 1 for the repeats the browser sends while the key is held. 1 where the key was the board's,
// 0 where the page passes it on.
EMSCRIPTEN_KEEPALIVE int plinkets_key(int key, int held, int repeat)
{
    return window().key(static_cast<BoardInput::Key>(key), bridge::held(held), repeat != 0) ? 1 : 0;
}

// The board got the focus, for a cause among bridge's FOCUS_ codes; or lost it.
EMSCRIPTEN_KEEPALIVE void plinkets_focus_in(int cause)
{
    window().focusIn(static_cast<BoardInput::FocusCause>(cause));
}

EMSCRIPTEN_KEEPALIVE void plinkets_focus_out()
{
    window().focusOut();
}

// A screen reader moved the page's focus to cell `index` on the board.
EMSCRIPTEN_KEEPALIVE void plinkets_focus_moved(int index)
{
    window().focusMovedTo(index);
}

// A screen reader's press of cell `index`.
EMSCRIPTEN_KEEPALIVE void plinkets_click(int index)
{
    window().click(index);
}

// The win box has been closed.
EMSCRIPTEN_KEEPALIVE void plinkets_message_closed()
{
    window().messageClosed();
}

} // extern "C"
