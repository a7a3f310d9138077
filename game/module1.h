// The game variables: the one set of values that every procedure of the game reads and writes.
#pragma once

#include <array>
#include <cstdint>

// Cells are numbered 1 to 16 row by row from the top left (cell index 0 to 15); the cell in
// row i and column j is 4*(i-1)+j. A tile value is 1 to 15 for a numbered tile and 0 for a blank.
struct Module1 {
    // Tile value of every cell, indexed by cell index (cell number minus 1).
    std::array<std::int16_t, 16> board{};
    // Width and height of the board; always 4 once the window has loaded.
    std::int16_t boardsize = 0;
    // The Options > Blanks choice, 1 or 2; read when a new game is laid out.
    std::int16_t blankcount = 0;
    // 1 while a player's click is being carried out, so that the drawing counts the move.
    std::int16_t moved = 0;
    // Cell number (1 to 16) of the last click; 0 until the first click.
    std::int16_t clickedcell = 0;
    // The score: moves made by the player since the last new game. Never wraps.
    std::int64_t moves = 0;
    // True once the first game has been laid out.
    bool gameon = false;
};
