// The handlers of Form1 that every front end shares: start-up, the menu commands and the click
// on a picture cell.
#pragma once

#include "formwindow.h"
#include "game.h"
#include "menus.h"

class RandomSource;
class Screen;

// Owns the one game of the program. A front end's Form1 creates it with itself as the screen and
// the window, builds its controls and menus from the design, runs Form_Load before it first shows
// the window, and then turns the toolkit's events into these calls: a click on picture cell k into
// Image1_Click(k), a menu command into choose(item). The screen, the window and the random source
// are borrowed and must outlive the handlers.
//
// A handler runs to its end before the next event is taken, with one exception: the click that
// completes the board shows the win message, whose modal loop takes events (the player must be
// able to press OK) until it is closed; only then does that click start the new game and return.
class Form1Handlers {
public:
    Form1Handlers(Screen& screen, FormWindow& window, RandomSource& random);

    Game& game() { return m_game; }
    const Game& game() const { return m_game; }

    // Start-up, in this order: seed the random source from the clock (the only seeding of a run),
    // extend the caption by " v.major.minor.revision", set `gameon` false, `boardsize` 4 and
    // `blankcount` 1, then lay out the first game.
    void Form_Load();
    // Game > New Game: a new game; the Blanks choice stays.
    void mnunewgame_Click();
    // Game > Exit: closes the window, which ends the program.
    void mnuExit_Click();
    // Options > Blanks > 1: one blank from the next game on; the game in progress goes on. Both
    // marks are set, not toggled.
    void blanks1_Click();
    // Options > Blanks > 2: two blanks, and a new game with them at once.
    void blanks2_Click();
    // A click on picture cell `Index` (0 to 15), a blank one too.
    void Image1_Click(int Index);

    // Runs the handler of the menu command `item`; returns false for an item that is a menu
    // (Game, Options, Blanks), which only opens.
    bool choose(MenuItem item);
    // Whether the command `item` lays out a new game (New Game, and Blanks 2).
    static bool startsNewGame(MenuItem item);

private:
    FormWindow& m_window;
    RandomSource& m_random;
    Game m_game;
};
