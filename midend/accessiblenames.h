// The names a screen reader reads for the board and the count, the same in every front end: a
// picture cell is named by the tile it shows and described by its place on the board.
#pragma once

#include "design.h"

#include <string>
#include <string_view>

namespace accessible {

// The name of a cell that shows the blank.
inline constexpr std::string_view kBlankName = "Blank";
// The move-count field is named by the caption of the label above it.
inline constexpr std::string_view kCountName = design::kLabel3Caption;

// A cell's name from the tile value it holds: the tile's numeral, "7" for tile 7, and "Blank"
// for 0. The value is a tile value, 0 to 15.
std::string cellName(int tile);

// Where picture cell `index` (0 to 15) lies: "row 2, column 3" for index 6, rows and columns
// counted 1 to 4 from the top left.
std::string cellPlace(int index);

// A cell's name and its place in one text, for a reader that reads a cell by its name alone: the
// name first, so that the number is heard first, "5, row 2, column 1".
std::string cellNameAt(std::string_view name, int index);

// What a screen reader is told of each result of the player's action, the same words on every
// front end. A refusal is told in the status line's own text, every time, and the win in the
// whole text of the win box, which the reader reads as the box opens.
//
// A slide: the tile that moved and the count after it, "7 moved. Moves: 4".
std::string slideSaid(int tile, std::string_view count);
// A new game has begun: "New game. Moves: 0".
std::string newGameSaid(std::string_view count);
// An arrow pressed at the board's edge, where the focus cannot go on.
inline constexpr std::string_view kEdgeSaid = "Edge of the board";

// The order in which a screen reader reads the cells by "next" and "previous": row by row from
// the top left, as the cells are numbered; -1 past either end. Up, down, left and right go as
// the keyboard focus does (BoardInput::neighbour).
constexpr int nextCell(int index)
{
    return index >= 0 && index < 15 ? index + 1 : -1;
}
constexpr int previousCell(int index)
{
    return index > 0 && index < 16 ? index - 1 : -1;
}

} // namespace accessible
