// The game variables as the window's load sets them before the first new game.
#pragma once

#include "module1.h"

// The start values: a 4 by 4 board, one blank, and no game laid out yet.
inline void setStartValues(Module1& state)
{
    state.gameon = false;
    state.boardsize = 4;
    state.blankcount = 1;
}
