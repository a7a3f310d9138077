// The rules of Plinkets.
#include "game.h"

#include "randomsource.h"
#include "screen.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <utility>

namespace {

using Layout = std::array<std::int16_t, 16>;

// Up to four cells, the first `count` of `cells` in use.
struct CellList {
    int count;
    std::array<int, 4> cells;
};

// The neighbours each cell procedure examines, in its own order; the first blank among them
// takes the tile. The order is not the same for every cell (cell 11 looks left, down, right,
// then up), and it decides where a tile goes when two neighbours are blank.
constexpr std::array<CellList, 16> kNeighbours{{
    {2, {2, 5}},
    {3, {1, 6, 3}},
    {3, {2, 7, 4}},
    {2, {3, 8}},
    {3, {1, 6, 9}},
    {4, {2, 5, 10, 7}},
    {4, {3, 6, 8, 11}},
    {3, {4, 7, 12}},
    {3, {5, 10, 13}},
    {4, {6, 9, 11, 14}},
    {4, {10, 15, 12, 7}},
    {3, {8, 11, 16}},
    {2, {9, 14}},
    {3, {13, 10, 15}},
    {3, {14, 16, 11}},
    {2, {15, 12}},
}};

// The shuffle's step table: for the blank in cell n, the cells whose tile choice 1, 2, 3, 4
// slides into it. Its order differs from the cell procedures' in places (6, 11, 15), and with
// the same draws a different order gives a different board.
constexpr std::array<CellList, 16> kSteps{{
    {2, {2, 5}},
    {3, {1, 6, 3}},
    {3, {2, 7, 4}},
    {2, {3, 8}},
    {3, {1, 6, 9}},
    {4, {2, 5, 7, 10}},
    {4, {3, 6, 8, 11}},
    {3, {4, 7, 12}},
    {3, {5, 10, 13}},
    {4, {6, 9, 11, 14}},
    {4, {7, 10, 12, 15}},
    {3, {8, 11, 16}},
    {2, {9, 14}},
    {3, {13, 10, 15}},
    {3, {14, 11, 16}},
    {2, {15, 12}},
}};

// The four starting layouts, cell 1 first; 0 is the blank. Each can be slid into order.
constexpr std::array<Layout, 4> kLayouts{{
    {2, 10, 4, 8, 1, 11, 6, 12, 5, 0, 3, 15, 13, 9, 7, 14},
    {7, 5, 2, 4, 1, 6, 8, 12, 13, 9, 3, 0, 14, 15, 11, 10},
    {5, 1, 4, 8, 9, 2, 3, 12, 7, 0, 6, 14, 13, 10, 15, 11},
    {1, 10, 2, 0, 9, 5, 8, 4, 7, 14, 3, 15, 13, 11, 12, 6},
}};

using CellProcedure = void (Game::*)();
constexpr std::array<CellProcedure, 16> kCellProcedures{
    &Game::movetile1,  &Game::movetile2,  &Game::movetile3,  &Game::movetile4,
    &Game::movetile5,  &Game::movetile6,  &Game::movetile7,  &Game::movetile8,
    &Game::movetile9,  &Game::movetile10, &Game::movetile11, &Game::movetile12,
    &Game::movetile13, &Game::movetile14, &Game::movetile15, &Game::movetile16,
};

std::size_t indexOf(int cell)
{
    return static_cast<std::size_t>(cell - 1);
}

// The cell numbers that hold a blank, in increasing order.
CellList findBlanks(const Layout& board)
{
    CellList blanks{0, {}};
    for (int cell = 1; cell <= 16; ++cell) {
        if (board[indexOf(cell)] == 0 && blanks.count < 4) {
            blanks.cells[static_cast<std::size_t>(blanks.count++)] = cell;
        }
    }
    return blanks;
}

} // namespace

int randomChoice(int n, double r)
{
    assert(n >= 1 && n <= 64 && r >= 0.0 && r < 1.0);
    // n*r in doubles rounds: 3 times the largest double below 2/3 comes out as 2.0, which
    // would give choice 3 where 2 is right. So the floor is taken in integers. Every double r
    // in [0, 1) is m/2^s exactly, with m below 2^53 and s at least 53 (the program's draws are
    // k/2^53); n*m stays below 2^59, and floor(n*r) is n*m shifted right by s.
    int exponent = 0;
    const double fraction = std::frexp(r, &exponent); // r = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const std::uint64_t scaled = static_cast<std::uint64_t>(n) * mantissa;
    const std::uint64_t below = shift < 64 ? scaled >> static_cast<unsigned>(shift) : 0;
    return static_cast<int>(below) + 1;
}

int walkLength(double r)
{
    // floor(21*r + 15) is floor(21*r) + 15; taken as a choice among 21 it is exact, where
    // 21*r + 15 in doubles rounds up to 36 for the draws just below 1.
    return 15 + randomChoice(21, r) - 1;
}

Game::Game(Screen& screen, RandomSource& random) : m_screen(screen), m_random(random) {}

void Game::loadStartValues()
{
    m_state.gameon = false;
    m_state.boardsize = 4;
    m_state.blankcount = 1;
}

void Game::setBlankCount(int blanks)
{
    assert(blanks == 1 || blanks == 2);
    m_state.blankcount = static_cast<std::int16_t>(blanks);
}

void Game::Image1_Click(std::int16_t Index)
{
    m_state.moved = 1;
    m_state.clickedcell = static_cast<std::int16_t>(Index + 1);
    moveclicked();
    m_state.moved = 0;
}

void Game::moveclicked()
{
    const int cell = m_state.clickedcell;
    if (cell >= 1 && cell <= 16) {
        (this->*kCellProcedures[indexOf(cell)])();
    }
}

void Game::movetile(int cell)
{
    auto& board = m_state.board;
    const CellList& neighbours = kNeighbours[indexOf(cell)];
    for (int i = 0; i < neighbours.count; ++i) {
        const int other = neighbours.cells[static_cast<std::size_t>(i)];
        if (board[indexOf(other)] != 0) {
            continue;
        }
        // The first blank neighbour decides. A blank next to the other blank of a two-blank
        // game has no tile to slide: trading two blanks would change nothing yet count a move.
        if (board[indexOf(cell)] == 0) {
            break;
        }
        std::swap(board[indexOf(cell)], board[indexOf(other)]);
        drawplinkets();
        return;
    }
    m_screen.setStatusText(kTryAnother);
}

void Game::movetile1()
{
    movetile(1);
}
void Game::movetile2()
{
    movetile(2);
}
void Game::movetile3()
{
    movetile(3);
}
void Game::movetile4()
{
    movetile(4);
}
void Game::movetile5()
{
    movetile(5);
}
void Game::movetile6()
{
    movetile(6);
}
void Game::movetile7()
{
    movetile(7);
}
void Game::movetile8()
{
    movetile(8);
}
void Game::movetile9()
{
    movetile(9);
}
void Game::movetile10()
{
    movetile(10);
}
void Game::movetile11()
{
    movetile(11);
}
void Game::movetile12()
{
    movetile(12);
}
void Game::movetile13()
{
    movetile(13);
}
void Game::movetile14()
{
    movetile(14);
}
void Game::movetile15()
{
    movetile(15);
}
void Game::movetile16()
{
    movetile(16);
}

void Game::newgame()
{
    const int layout = randomChoice(4, m_random.next());
    m_state.board = kLayouts[indexOf(layout)];
    if (m_state.blankcount == 2) {
        // A two-blank game: the tile 15 gives way to a second blank.
        for (auto& value : m_state.board) {
            if (value == 15) {
                value = 0;
            }
        }
    }
    AutoMixMode();
    m_state.moves = 0;
    drawplinkets();
    m_state.gameon = true;
}

void Game::AutoMixMode()
{
    // Each step slides a tile next to a blank into it through the same cell procedure that
    // serves a click. `moved` is 0 here, so the drawing each slide causes counts nothing.
    //
    // Draws: one for the length of the walk, then per step one for the neighbour, in the
    // order of the step table. With two blanks each step first draws which blank moves (the
    // one in the lower-numbered cell on floor(2r)+1 = 1), then the neighbour among the cells
    // of its row that hold a tile.
    const int walklength = walkLength(m_random.next());
    CellList blanks = findBlanks(m_state.board);
    for (int step = 0; step < walklength && blanks.count > 0; ++step) {
        int blankat = blanks.cells[0];
        if (blanks.count > 1) {
            blankat = blanks.cells[indexOf(randomChoice(blanks.count, m_random.next()))];
        }
        const CellList& row = kSteps[indexOf(blankat)];
        CellList tiles{0, {}};
        for (int i = 0; i < row.count; ++i) {
            const int cell = row.cells[static_cast<std::size_t>(i)];
            if (m_state.board[indexOf(cell)] != 0) {
                tiles.cells[static_cast<std::size_t>(tiles.count++)] = cell;
            }
        }
        const int choice = randomChoice(tiles.count, m_random.next());
        const int cell = tiles.cells[indexOf(choice)];
        (this->*kCellProcedures[indexOf(cell)])();
        // Cell `cell` now holds the blank that moved.
        blanks = findBlanks(m_state.board);
    }
}

void Game::drawplinkets()
{
    const bool counting = m_state.moved == 1;
    for (int cell = 1; cell <= 16; ++cell) {
        const int index = cell - 1;
        const int value = m_state.board[indexOf(cell)];
        if (value >= 1 && value <= 15) {
            m_screen.setCellPicture(index, value);
        } else if (value == 0) {
            m_screen.clearCellPicture(index);
        }
        // Any other value leaves the cell's picture as it was.
    }
    m_screen.setStatusText(kGoodJob);
    if (m_state.moved == 1) {
        ++m_state.moves;
    }
    m_screen.setCountText(std::to_string(m_state.moves));
    if (m_state.moved == 1) {
        m_state.moved = 0;
    }
    // Only a player's move can win; the shuffle and a new game's own drawing never do.
    if (counting && m_state.gameon && isComplete()) {
        announcewin();
    }
}

void Game::announcewin()
{
    m_screen.showWinMessage(std::string(kWinPrefix) + std::to_string(m_state.moves));
    newgame();
}

bool Game::isComplete() const
{
    const int blanks = findBlanks(m_state.board).count;
    if (blanks == 0) {
        return false;
    }
    const int tiles = 16 - blanks;
    for (int index = 0; index < 16; ++index) {
        const int expected = index < tiles ? index + 1 : 0;
        if (m_state.board[static_cast<std::size_t>(index)] != expected) {
            return false;
        }
    }
    return true;
}
