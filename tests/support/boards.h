// Helpers for tests that reason about boards: geometry, permutations and solvability.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

using Board = std::array<std::int16_t, 16>;

// True when cells a and b (numbers 1 to 16) share a side, worked out from rows and columns.
inline bool sharesSide(int a, int b)
{
    const int rowA = (a - 1) / 4;
    const int colA = (a - 1) % 4;
    const int rowB = (b - 1) / 4;
    const int colB = (b - 1) % 4;
    return std::abs(rowA - rowB) + std::abs(colA - colB) == 1;
}

// True when the board holds each of 1..(16-blanks) once and `blanks` zeros.
inline bool holdsTilesOnce(const Board& board, int blanks)
{
    std::array<int, 16> seen{};
    for (const auto value : board) {
        if (value < 0 || value > 15) {
            return false;
        }
        ++seen[static_cast<std::size_t>(value)];
    }
    if (seen[0] != blanks) {
        return false;
    }
    for (int value = 1; value < 16; ++value) {
        if (seen[static_cast<std::size_t>(value)] != (value <= 16 - blanks ? 1 : 0)) {
            return false;
        }
    }
    return true;
}

// True when the board is solved: 1 to 16-blanks in order from cell 1, then the blanks.
inline bool inOrder(const Board& board, int blanks)
{
    for (int index = 0; index < 16; ++index) {
        const int expected = index < 16 - blanks ? index + 1 : 0;
        if (board[static_cast<std::size_t>(index)] != expected) {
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
    int blankRow = 0;
    for (int i = 0; i < 16; ++i) {
        if (board[static_cast<std::size_t>(i)] == 0) {
            blankRow = i / 4;
            continue;
        }
        for (int j = i + 1; j < 16; ++j) {
            const auto later = board[static_cast<std::size_t>(j)];
            if (later != 0 && later < board[static_cast<std::size_t>(i)]) {
                ++inversions;
            }
        }
    }
    return (inversions + (3 - blankRow)) % 2 == 0;
}
