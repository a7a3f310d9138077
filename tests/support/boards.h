// Helpers for tests that reason about boards: geometry, permutations, solvability, and what a
// click may do to a board. Cells are cell numbers, 1 to 16, throughout; only the calls into a
// window or into Image1_Click take picture cell indexes, 0 to 15.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

using Board = std::array<std::int16_t, 16>;

// The board a new game lays out when every draw is 0 (ScriptedRandom({}, 0.0)): layout 1 mixed
// by 15 first choices, the blank ending in cell 1.
inline constexpr Board kAllZeroBoard{0, 2, 4, 8, 1, 10, 6, 12, 5, 11, 3, 15, 13, 9, 7, 14};

// The tile value in cell `cell`, 1 to 16.
inline std::int16_t& tileAt(Board& board, int cell)
{
    return board.at(static_cast<std::size_t>(cell - 1));
}
inline std::int16_t tileAt(const Board& board, int cell)
{
    return board.at(static_cast<std::size_t>(cell - 1));
}

// Trades the tiles of two cells.
inline void swapCells(Board& board, int a, int b)
{
    std::swap(tileAt(board, a), tileAt(board, b));
}

// True when cells a and b (numbers 1 to 16) share a side, worked out from rows and columns.
inline bool sharesSide(int a, int b)
{
    const int rowA = (a - 1) / 4;
    const int colA = (a - 1) % 4;
    const int rowB = (b - 1) / 4;
    const int colB = (b - 1) % 4;
    return std::abs(rowA - rowB) + std::abs(colA - colB) == 1;
}

// The cells that share a side with `cell`, in increasing order.
inline std::vector<int> neighboursOf(int cell)
{
    std::vector<int> cells;
    for (int other = 1; other <= 16; ++other) {
        if (sharesSide(cell, other)) {
            cells.push_back(other);
        }
    }
    return cells;
}

// The cell number (1 to 16) of the first blank; the board must hold one.
inline int cellOfBlank(const Board& board)
{
    return 1 + static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
}

// How many blanks the board holds.
inline int blanksOn(const Board& board)
{
    return static_cast<int>(std::count(board.begin(), board.end(), 0));
}

// True when the board holds each of 1..(16-blanks) once and `blanks` zeros.
inline bool holdsTilesOnce(const Board& board, int blanks)
{
    if (std::any_of(board.begin(), board.end(),
                    [](int value) { return value < 0 || value > 15; })) {
        return false;
    }
    for (int value = 0; value < 16; ++value) {
        const int expected = value == 0 ? blanks : (value <= 16 - blanks ? 1 : 0);
        if (std::count(board.begin(), board.end(), value) != expected) {
            return false;
        }
    }
    return true;
}

// True when the board is solved: 1 to 16-blanks in order from cell 1, then the blanks.
inline bool inOrder(const Board& board, int blanks)
{
    for (int cell = 1; cell <= 16; ++cell) {
        if (tileAt(board, cell) != (cell <= 16 - blanks ? cell : 0)) {
            return false;
        }
    }
    return true;
}

// A one-blank board can be slid into order exactly when the parity of its tile permutation
// plus the row distance of the blank from the bottom row is even.
inline bool canBeSlidIntoOrder(const Board& board)
{
    int inversions = 0;
    for (int cell = 1; cell <= 16; ++cell) {
        for (int later = cell + 1; later <= 16; ++later) {
            const int tile = tileAt(board, later);
            if (tile != 0 && tile < tileAt(board, cell)) {
                ++inversions;
            }
        }
    }
    const int blankRow = (cellOfBlank(board) - 1) / 4;
    return (inversions + (3 - blankRow)) % 2 == 0;
}

// The boards a click on `cell` may leave when it slides a tile: the board with that cell's tile
// swapped with one blank neighbour, for each blank neighbour. None when `cell` is off the board
// (outside 1 to 16) or is itself a blank, which has no tile to slide. Which of several blank
// neighbours takes the tile is the game's own order, so the model allows each.
inline std::vector<Board> slidesOf(const Board& board, int cell)
{
    std::vector<Board> slides;
    if (cell < 1 || cell > 16 || tileAt(board, cell) == 0) {
        return slides;
    }
    for (const int other : neighboursOf(cell)) {
        if (tileAt(board, other) == 0) {
            Board slid = board;
            swapCells(slid, cell, other);
            slides.push_back(slid);
        }
    }
    return slides;
}

// A board one slide from completion and the cell whose click completes it, for a game of one
// blank (the 12 above the blank in cell 16) or of two (the 14 beside the blanks in 15 and 16).
struct NearWin {
    Board board;
    int cell;
};

inline NearWin nearWin(int blanks)
{
    if (blanks == 1) {
        return {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}, 16};
    }
    return {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 0}, 15};
}
