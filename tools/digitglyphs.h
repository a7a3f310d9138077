// The pixel design of the numerals on the tiles and in the icon, shared by the picture
// generator and the tests that check its pictures.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plinkets::glyphs {

// A bold digit for the tiles: every row has the same length, '#' is ink and '.' is field.
// The rows are exactly the ink box: the first and last row and column all carry ink.
inline constexpr int tileDigitHeight = 23;
using TileGlyph = std::array<std::string_view, tileDigitHeight>;

// The digits are set like tabular figures: each one advances the pen by the same amount, and its
// ink starts a little way into that advance. The narrow 1 sits in the middle of its advance, which
// is what spreads 11 wider apart than 10 or 12.
inline constexpr int tileDigitAdvance = 17;
inline constexpr std::array<int, 10> tileDigitBearing = {1, 4, 2, 2, 2, 2, 2, 2, 2, 2};

// clang-format off
inline constexpr std::array<TileGlyph, 10> tileDigits = {{
    {   // 0
        ".....######.....",
        "...##########...",
        "..############..",
        ".#####....#####.",
        ".####......####.",
        "#####......#####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "#####......#####",
        ".####......####.",
        ".#####....#####.",
        "..############..",
        "...##########...",
        ".....######.....",
    },
    {   // 1
        "...####",
        "..#####",
        ".######",
        "#######",
        "#######",
        "##.####",
        "#..####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
        "...####",
    },
    {   // 2
        ".....######.....",
        "...##########...",
        "..############..",
        ".#####....######",
        ".####......#####",
        "####........####",
        "####........####",
        "............####",
        "...........#####",
        "..........#####.",
        ".........######.",
        "........######..",
        ".......######...",
        "......######....",
        ".....######.....",
        "....######......",
        "...######.......",
        "..######........",
        ".######.........",
        "######..........",
        "################",
        "################",
        "################",
    },
    {   // 3
        ".....######.....",
        "...##########...",
        "..############..",
        ".#####....######",
        ".####......#####",
        "####........####",
        "............####",
        "............####",
        "...........####.",
        "......########..",
        "......#######...",
        "......#########.",
        "...........#####",
        "............####",
        "............####",
        "............####",
        "####........####",
        "#####......#####",
        ".#####....#####.",
        ".##############.",
        "..############..",
        "...##########...",
        ".....######.....",
    },
    {   // 4
        ".........#####..",
        "........######..",
        "........######..",
        ".......#######..",
        "......########..",
        "......########..",
        ".....####.####..",
        "....####..####..",
        "...####...####..",
        "...####...####..",
        "..####....####..",
        ".####.....####..",
        ".####.....####..",
        "####......####..",
        "################",
        "################",
        "################",
        "..........####..",
        "..........####..",
        "..........####..",
        "..........####..",
        "..........####..",
        "..........####..",
    },
    {   // 5
        "..##############",
        "..##############",
        "..##############",
        "..####..........",
        ".####...........",
        ".####...........",
        ".####.######....",
        ".##############.",
        ".###############",
        ".#####....######",
        "...........#####",
        "............####",
        "............####",
        "............####",
        "............####",
        "............####",
        "####........####",
        "#####......#####",
        ".#####....#####.",
        ".##############.",
        "..############..",
        "...##########...",
        ".....######.....",
    },
    {   // 6
        "......######....",
        "....##########..",
        "...############.",
        "..#####....#####",
        ".#####......####",
        ".####...........",
        "####............",
        "####..######....",
        "####.#########..",
        "###############.",
        "######....######",
        "#####......#####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "#####......#####",
        ".#####....#####.",
        ".##############.",
        "..############..",
        "...##########...",
        ".....######.....",
    },
    {   // 7
        "################",
        "################",
        "################",
        "...........####.",
        "..........####..",
        ".........#####..",
        ".........####...",
        "........#####...",
        "........####....",
        ".......#####....",
        ".......####.....",
        "......#####.....",
        "......####......",
        "......####......",
        ".....#####......",
        ".....####.......",
        ".....####.......",
        "....#####.......",
        "....####........",
        "....####........",
        "....####........",
        "....####........",
        "....####........",
    },
    {   // 8
        ".....######.....",
        "...##########...",
        "..############..",
        ".#####....#####.",
        ".####......####.",
        ".####......####.",
        ".####......####.",
        "..####....####..",
        "...##########...",
        "....########....",
        "..############..",
        ".#####....#####.",
        "#####......#####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "#####......#####",
        ".#####....#####.",
        ".##############.",
        "..############..",
        "...##########...",
        ".....######.....",
    },
    {   // 9
        ".....######.....",
        "...##########...",
        "..############..",
        ".##############.",
        ".#####....#####.",
        "#####......#####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "####........####",
        "#####......#####",
        "######....######",
        ".###############",
        "..#########.####",
        "....######..####",
        "............####",
        "...........####.",
        "####......#####.",
        "#####....#####..",
        ".############...",
        "..##########....",
        "....######......",
    },
}};
// clang-format on

// Where an icon of one size places its four digits: the first column of the left and the right
// digits, the first row of the upper and the lower ones (1 and 2 above, 3 and 4 below).
struct IconLayout {
    int size;
    std::array<int, 2> lefts;
    std::array<int, 2> tops;
};

// The icon that `layout` makes of the four `digits` (a table of glyphs, 1 to 4), as rows of
// text like the glyphs': '#' for ink, '.' for the blue field. What the tests compare an icon of
// that size with, pixel for pixel.
template <typename Digits>
std::vector<std::string> iconRows(const IconLayout& layout, const Digits& digits)
{
    const auto size = static_cast<std::size_t>(layout.size);
    std::vector<std::string> rows(size, std::string(size, '.'));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto left = static_cast<std::size_t>(layout.lefts[i % 2]);
        const auto top = static_cast<std::size_t>(layout.tops[i / 2]);
        for (std::size_t row = 0; row < digits[i].size(); ++row) {
            rows[top + row].replace(left, digits[i][row].size(), digits[i][row]);
        }
    }
    return rows;
}

// A thin digit for the program icon: 9 rows of 5 columns, one pixel strokes.
inline constexpr int iconDigitHeight = 9;
using IconGlyph = std::array<std::string_view, iconDigitHeight>;

// clang-format off
inline constexpr std::array<IconGlyph, 4> iconDigits = {{
    {   // 1
        "..#..",
        ".##..",
        "#.#..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "#####",
    },
    {   // 2
        ".###.",
        "#...#",
        "....#",
        "....#",
        "...#.",
        "..#..",
        ".#...",
        "#....",
        "#####",
    },
    {   // 3
        ".###.",
        "#...#",
        "....#",
        "....#",
        "..##.",
        "....#",
        "....#",
        "#...#",
        ".###.",
    },
    {   // 4
        "...#.",
        "..##.",
        ".#.#.",
        "#..#.",
        "#..#.",
        "#####",
        "...#.",
        "...#.",
        "...#.",
    },
}};
// clang-format on

// The 32 by 32 icon's layout: each digit centred on column 8 or 22.
inline constexpr IconLayout icon32Layout{32, {6, 20}, {2, 19}};

// The same four digits drawn for the small sizes, where the 32-pixel ones scaled down lose their
// one-pixel strokes: 5 rows of 3 columns for 16 by 16, 7 rows of 5 for 24 by 24, one pixel
// strokes, placed as the 32-pixel digits are, scaled.
inline constexpr int icon16DigitHeight = 5;
inline constexpr int icon24DigitHeight = 7;
inline constexpr IconLayout icon16Layout{16, {3, 10}, {1, 9}};
inline constexpr IconLayout icon24Layout{24, {3, 16}, {2, 14}};

// clang-format off
inline constexpr std::array<std::array<std::string_view, icon16DigitHeight>, 4> icon16Digits = {{
    {".#.", "##.", ".#.", ".#.", "###"},   // 1
    {"##.", "..#", ".#.", "#..", "###"},   // 2
    {"##.", "..#", ".##", "..#", "##."},   // 3
    {"#.#", "#.#", "###", "..#", "..#"},   // 4
}};

inline constexpr std::array<std::array<std::string_view, icon24DigitHeight>, 4> icon24Digits = {{
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "#####"},   // 1
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},   // 2
    {".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."},   // 3
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},   // 4
}};
// clang-format on

// The 32-pixel digits as strokes, for the sizes that are drawn rather than laid out pixel by
// pixel: polylines through the centres of the digits' pixels, "x,y x,y ..." in the glyph's own
// columns and rows, "|" between two polylines. Drawn one icon pixel wide at the 32-pixel size,
// they cover exactly the pixels of iconDigits; larger, with the width scaled alike, they show
// the same design with straight edges and rounded joins.
inline constexpr std::array<std::string_view, 4> iconDigitStrokes = {
    "0,2 2,0 2,8 | 0,8 4,8",                                 // 1
    "0,1 1,0 3,0 4,1 4,3 0,7 0,8 4,8",                       // 2
    "0,1 1,0 3,0 4,1 4,3 3,4 2,4 | 3,4 4,5 4,7 3,8 1,8 0,7", // 3
    "3,8 3,0 0,3 0,5 4,5",                                   // 4
};

} // namespace plinkets::glyphs
