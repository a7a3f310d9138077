// The page's way into the game: the calls page.js makes, one for each kind of event.
#include "boardinput.h"
#include "clockrandomsource.h"
#include "form1.h"

#include <emscripten/em_macros.h>

namespace {

// The one window of the page, made at the first call, plinkets_start(), and kept until the page
// goes.
Form1& window()
{
    static ClockRandomSource random;
    static Form1 form(random);
    return form;
}

} // namespace

extern "C" {

// Builds the window's controls and menus through the page, then runs Form_Load.
EMSCRIPTEN_KEEPALIVE void plinkets_start()
{
    window().start();
}

// A menu command, by its MenuItem value.
EMSCRIPTEN_KEEPALIVE void plinkets_choose(int item)
{
    window().choose(item);
}

// The main button on the board, at a point of the panel's inner area in design pixels; a
// double press is the second press of a quick pair, as the browser counts them.
EMSCRIPTEN_KEEPALIVE void plinkets_press(int x, int y)
{
    window().press(x, y);
}

EMSCRIPTEN_KEEPALIVE void plinkets_double_press(int x, int y)
{
    window().doublePress(x, y);
}

EMSCRIPTEN_KEEPALIVE void plinkets_release(int x, int y)
{
    window().release(x, y);
}

EMSCRIPTEN_KEEPALIVE void plinkets_cancel()
{
    window().cancelPress();
}

// Whether a board key pressed with `held` (1 Shift, 2 Ctrl, 4 Alt, 8 the logo key) is the
// board's: 1, or 0 when it is the page's. Asked before the key is passed on, since the key itself
// may win the game and wait in the win box.
EMSCRIPTEN_KEEPALIVE int plinkets_takes_key(int held)
{
    const auto bit = [held](int value) { return (held & value) != 0; };
    return BoardInput::takesKeyWith({bit(1), bit(2), bit(4), bit(8)}) ? 1 : 0;
}

// A key while the board has the focus: 0 Left, 1 Right, 2 Up, 3 Down, 4 Space or Enter; `repeat`
// is 1 for the repeats the browser sends while the key is held.
EMSCRIPTEN_KEEPALIVE void plinkets_key(int key, int repeat)
{
    window().key(key, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void plinkets_focus_in(int byKeyboard)
{
    window().focusIn(byKeyboard != 0);
}

EMSCRIPTEN_KEEPALIVE void plinkets_focus_out()
{
    window().focusOut();
}

} // extern "C"
