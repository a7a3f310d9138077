// One walk through the menu commands that set the Blanks choice, for every front end's tests:
// each command with the number of blanks it leaves chosen and whether it starts a new game.
#pragma once

#include "menus.h"

struct BlanksStep {
    MenuItem item;
    int blankcount;
    bool newGame;
};

// From the start (one blank, "1" checked): choosing the item already checked changes nothing
// visible; Blanks > 2 starts a new game, again when chosen again; New Game keeps the choice;
// Blanks > 1 in a game of two blanks moves the mark back and leaves that game as it is.
inline constexpr BlanksStep kBlanksSteps[] = {
    {MenuItem::blanks1, 1, false},   {MenuItem::blanks2, 2, true},  {MenuItem::blanks2, 2, true},
    {MenuItem::mnunewgame, 2, true}, {MenuItem::blanks1, 1, false}, {MenuItem::blanks1, 1, false},
    {MenuItem::mnunewgame, 1, true},
};
