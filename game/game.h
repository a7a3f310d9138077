// The rules of Plinkets: moving a tile, routing a click, laying out and mixing a new game, and
// keeping the score.
#pragma once

#include "module1.h"

#include <cstdint>
#include <string_view>

class RandomSource;
class Screen;

inline constexpr std::string_view kGoodJob = "Good Job!";
inline constexpr std::string_view kTryAnother = "Try to move another number!";
inline constexpr std::string_view kWinPrefix = "You Won! Your score was ";

// One game: its variables and the procedures that change them. The program holds exactly one,
// owned by the main window; tests make as many as they like. The screen and the random source
// are borrowed and must outlive the game.
//
// One click runs, in this order: Image1_Click sets `moved` and `clickedcell`, moveclicked calls
// the cell procedure of the clicked cell, which either slides its tile into a blank neighbour
// and calls drawplinkets (which counts the move because `moved` is 1), or writes
// "Try to move another number!" to the status line; then Image1_Click clears `moved`. A move
// that completes the board announces the win, and closing that message starts a new game.
class Game {
public:
    Game(Screen& screen, RandomSource& random);

    // The game variables. The program changes them only through the operations below; tests,
    // the fuzzer and the benchmarks also set up boards and counts through them.
    Module1& state() { return m_state; }
    const Module1& state() const { return m_state; }

    // The values the window's load gives the game before its first new game, in this order:
    // no game laid out yet (`gameon` false), a board of 4 by 4 (`boardsize` 4) and one blank
    // (`blankcount` 1).
    void loadStartValues();
    // Records the Options > Blanks choice, 1 or 2, which the next newgame lays out.
    void setBlankCount(int blanks);

    // A click on picture cell `Index` (0 to 15), blank cells included. Other values do nothing.
    void Image1_Click(std::int16_t Index);
    // Calls the cell procedure of `clickedcell`; a value outside 1 to 16 matches none.
    void moveclicked();

    // The cell procedures: movetileN slides the tile of cell N into the first blank among its
    // neighbours, in that cell's own order, or refuses with "Try to move another number!".
    void movetile1();
    void movetile2();
    void movetile3();
    void movetile4();
    void movetile5();
    void movetile6();
    void movetile7();
    void movetile8();
    void movetile9();
    void movetile10();
    void movetile11();
    void movetile12();
    void movetile13();
    void movetile14();
    void movetile15();
    void movetile16();

    // Lays out one of the four starting layouts (a second blank where 15 stood when
    // `blankcount` is 2), mixes it, sets the count to 0 and draws it.
    void newgame();
    // Mixes the board by a random walk of 15 to 35 slides through the cell procedures.
    void AutoMixMode();
    // Shows every cell, "Good Job!" and the count; counts the move of a click in progress and
    // announces a win when that move completed the board.
    void drawplinkets();
    // Shows "You Won! Your score was N" and, once the player has closed it, starts a new game.
    void announcewin();

    // True when the numbered tiles stand in order from cell 1 and the blanks fill the last
    // cells: 1 to 15 and a blank in cell 16, or, with two blanks, 1 to 14 and blanks in 15, 16.
    bool isComplete() const;

private:
    void movetile(int cell);

    Module1 m_state;
    Screen& m_screen;
    RandomSource& m_random;
};

// floor(n*r) + 1 for a draw r in [0, 1): a choice among n things (1 to 64), 1 to n. The floor
// is exact: r just below a threshold j/n gives j, r at or above it j + 1.
int randomChoice(int n, double r);
// floor(21*r + 15) for a draw r in [0, 1), exact in the same way: 15 to 35.
int walkLength(double r);
