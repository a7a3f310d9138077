// The page's way into the game: the calls page.js makes, one for each kind of event.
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
