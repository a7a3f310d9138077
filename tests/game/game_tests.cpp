// Tile moves, click routing, the count and the win.
#include "boards.h"
#include "game.h"
#include "recordingscreen.h"
#include "scriptedrandom.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A numbered board with blanks in the given cells; the tiles are not a permutation, which the
// move rule does not care about.
Board boardWithBlanks(std::initializer_list<int> blanks)
{
    Board board{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Cells 1 to 15 hold their own numbers and cell 16 gets 15 % 15 + 1 = 1. With a 1 there
        // instead of a 15, no slide out of cell 16 can complete the board, so the tests that use
        // this board never run into a win that would reset the count.
        board[i] = static_cast<std::int16_t>(i % 15 + 1);
    }
    for (const int cell : blanks) {
        // Cells count from 1 here while the array counts from 0, so blank 10 shows up as board[9].
        tileAt(board, cell) = 0;
    }
    return board;
}

// Gives each test a game with a recording screen and scripted draws. The screen and the random
// source are declared before the game because members are built in declaration order and the
// game's constructor takes both.
class Moves : public ::testing::Test {
protected:
    // The game as after the window's load and its first new game, so that a move which
    // completes the board wins.
    Moves() : game(screen, random)
    {
        game.loadStartValues();
        // Set by hand rather than through newgame(), so nothing has been shuffled, drawn or
        // written to the status line when a test begins. With it false, a completed board brings
        // no message.
        game.state().gameon = true;
    }

    // Tests name cells 1 to 16 and the handler takes an index from 0, so click(16) passes 15.
    void click(int cell) { game.Image1_Click(static_cast<std::int16_t>(cell - 1)); }

    RecordingScreen screen;
    ScriptedRandom random;
    Game game;
};

// Each cell's neighbours in the order its procedure examines them, as directions.
struct NeighbourOrder {
    int cell;
    const char* directions; // U, D, L, R
};

// The orders follow no single pattern and must not be sorted: 6 looks up, left, down, right (cells
// 2, 5, 10, 7), while 11 looks left, down, right, up (10, 15, 12, 7). Edge cells list only the
// neighbours they have, which keeps step() on the board.
constexpr NeighbourOrder kOrders[] = {
    {1, "RD"},   {2, "LDR"},  {3, "LDR"},  {4, "LD"},    {5, "URD"},   {6, "ULDR"},
    {7, "ULRD"}, {8, "ULD"},  {9, "URD"},  {10, "ULRD"}, {11, "LDRU"}, {12, "ULD"},
    {13, "UR"},  {14, "LUR"}, {15, "LRU"}, {16, "LU"},
};

// A row has four cells, so up and down are 4 apart. Nothing stops a step off the board or round a
// row's end: step(4, 'R') would give 5, which is no neighbour of 4.
int step(int cell, char direction)
{
    switch (direction) {
    case 'U':
        return cell - 4;
    case 'D':
        return cell + 4;
    case 'L':
        return cell - 1;
    default:
        return cell + 1;
    }
}

} // namespace

TEST_F(Moves, EveryCellSlidesOnlyIntoABlankThatSharesASide)
{
    for (int blank = 1; blank <= 16; ++blank) {
        for (int cell = 1; cell <= 16; ++cell) {
            // One game serves all 256 pairs of blank and click, so the board and the count are set
            // afresh for each. The pairs include a click on the blank itself, which must be
            // refused.
            game.state().board = boardWithBlanks({blank});
            game.state().moves = 0;
            const Board before = game.state().board;
            click(cell);
            Board expected = before;
            if (sharesSide(cell, blank)) {
                swapCells(expected, cell, blank);
            }
            SCOPED_TRACE("blank " + std::to_string(blank) + ", click " + std::to_string(cell));
            EXPECT_EQ(game.state().board, expected);
            EXPECT_EQ(game.state().moves, sharesSide(cell, blank) ? 1 : 0);
            EXPECT_EQ(screen.status, sharesSide(cell, blank) ? kGoodJob : kTryAnother);
            EXPECT_EQ(game.state().moved, 0);
        }
    }
}

TEST_F(Moves, TheFirstBlankInTheCellsOwnOrderTakesTheTile)
{
    // With blanks at the k-th neighbour and every later one, the tile goes to the k-th.
    for (const auto& order : kOrders) {
        const std::string directions = order.directions;
        for (std::size_t first = 0; first < directions.size(); ++first) {
            Board board = boardWithBlanks({});
            // For cell 6 and first = 1 the blanks are 5, 10 and 7, while cell 2 keeps its tile.
            // The tile must go to 5; a wrong order would send it to 10 or 7.
            for (std::size_t later = first; later < directions.size(); ++later) {
                tileAt(board, step(order.cell, directions[later])) = 0;
            }
            game.state().board = board;
            // Copied before the click, because the slide leaves 0 in the clicked cell.
            const auto tile = tileAt(board, order.cell);
            click(order.cell);
            const int target = step(order.cell, directions[first]);
            SCOPED_TRACE("cell " + std::to_string(order.cell) + " towards " + directions[first]);
            EXPECT_EQ(tileAt(game.state().board, target), tile);
            EXPECT_EQ(tileAt(game.state().board, order.cell), 0);
        }
    }
}

TEST_F(Moves, TwoBlankNeighboursFollowTheTableOrder)
{
    // These two cases spell out their cells instead of using kOrders and step(), so a mistake in
    // those helpers can't hide here.
    game.state().board = boardWithBlanks({10, 15});
    const auto eleven = game.state().board[10];
    click(11);
    EXPECT_EQ(game.state().board[9], eleven) << "cell 11 looks left before down";

    game.state().board = boardWithBlanks({10, 7});
    const auto six = game.state().board[5];
    click(6);
    EXPECT_EQ(game.state().board[9], six) << "cell 6 looks down before right";
}

TEST_F(Moves, ARefusedClickChangesOnlyTheStatusLine)
{
    game.state().board = boardWithBlanks({16});
    game.state().moves = 41;
    click(15); // a counted move first, so that the count shown is 42 and its drawing is done
    screen.frames.clear();
    // The slide above has already drawn pictures, so later calls are measured against this number
    // rather than against zero.
    const int pictureCalls = screen.pictureCalls;
    const Board before = game.state().board;

    for (const int cell : {1, 10, 15, 6}) { // far, diagonal, the blank itself, far
        click(cell);
        EXPECT_EQ(screen.status, kTryAnother);
    }
    EXPECT_EQ(game.state().board, before);
    EXPECT_EQ(game.state().moves, 42);
    EXPECT_EQ(screen.count, "42");
    EXPECT_EQ(screen.pictureCalls, pictureCalls);
    EXPECT_TRUE(screen.frames.empty());
    EXPECT_EQ(game.state().moved, 0);
    // A refused click is still remembered: this is the last cell clicked, numbered from 1.
    EXPECT_EQ(game.state().clickedcell, 6);
}

TEST_F(Moves, AMovingClickRedrawsEveryCellAndCountsOnce)
{
    // Tiles 1 and 14 trade places, so that cells far from the slide also hold tiles other than
    // their own cell numbers: the frame must show each tile in the cell that holds it.
    game.state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};
    game.state().board[0] = 14;
    game.state().board[13] = 1;
    game.state().moves = 7;
    screen.setStatusText(kTryAnother); // so that the click's "Good Job!" is seen to be written
    click(11);                         // 11 slides down into 15

    ASSERT_EQ(screen.frames.size(), 1U);
    std::array<int, 16> shown{};
    for (std::size_t i = 0; i < 16; ++i) {
        shown[i] = game.state().board[i];
    }
    EXPECT_EQ(screen.frames[0].pictures, shown);
    EXPECT_EQ(screen.pictures[10], RecordingScreen::kCleared);
    EXPECT_EQ(screen.status, kGoodJob);
    EXPECT_EQ(screen.count, "8");
    EXPECT_EQ(game.state().moves, 8);
    EXPECT_TRUE(screen.winMessages.empty());
}

TEST_F(Moves, ABlankNextToTheOtherBlankIsRefused)
{
    game.state().board = boardWithBlanks({6, 7});
    game.state().moves = 3;
    const Board before = game.state().board;
    click(6);
    click(7);
    EXPECT_EQ(game.state().board, before);
    // Swapping two blanks would leave the board looking the same, so only the count and the status
    // line can show that the click was refused.
    EXPECT_EQ(game.state().moves, 3);
    EXPECT_EQ(screen.status, kTryAnother);
}

TEST_F(Moves, AClickOutsideTheBoardReachesNoCell)
{
    game.state().board = boardWithBlanks({1});
    const Board before = game.state().board;
    // The indexes go straight to the handler: one below the first cell, one past the last, and the
    // largest 16-bit value, to which 1 can't be added within 16 bits.
    for (const int index : {-1, 16, 32767}) {
        game.Image1_Click(static_cast<std::int16_t>(index));
    }
    EXPECT_EQ(game.state().board, before);
    // An ordinary refusal writes the status line; a stray index must not do even that.
    EXPECT_EQ(screen.statusCalls, 0);
    EXPECT_EQ(screen.pictureCalls, 0);
    EXPECT_EQ(game.state().moved, 0);
}

TEST_F(Moves, TheDrawingLeavesAnUnknownValueAndClearsEveryBlank)
{
    game.state().board = boardWithBlanks({3, 9});
    // The first drawing puts 5 and 6 in these cells. Without it there would be no old picture for
    // the second drawing to keep.
    game.drawplinkets();
    game.state().board[4] = 16;
    game.state().board[5] = -1;
    game.drawplinkets();
    EXPECT_EQ(screen.pictures[4], 5) << "a value outside 0 to 15 keeps the old picture";
    EXPECT_EQ(screen.pictures[5], 6);
    EXPECT_EQ(screen.pictures[2], RecordingScreen::kCleared);
    EXPECT_EQ(screen.pictures[8], RecordingScreen::kCleared);
    EXPECT_EQ(game.state().moves, 0) << "a drawing outside a click counts nothing";
}

TEST_F(Moves, TheCountGoesOnPastSixteenAndThirtyTwoBits)
{
    // The starts are the largest signed 16-bit and the largest unsigned 32-bit values, so the one
    // slide must give 32768 and 4294967296, both in the state and as text.
    for (const std::int64_t start : {std::int64_t{32767}, std::int64_t{4294967295}}) {
        game.state().board = boardWithBlanks({2});
        game.state().moves = start;
        click(1);
        EXPECT_EQ(game.state().moves, start + 1);
        EXPECT_EQ(screen.count, std::to_string(start + 1));
    }
}

// A board one click before its outcome. The click must be a legal slide even where wins is false,
// since that branch expects the count to rise. The name becomes part of the test's name, so it may
// hold only letters and digits.
struct WinCase {
    const char* name;
    Board before;
    int click;
    bool wins;
};

// Takes WithParamInterface rather than TestWithParam because Moves already derives from Test, and
// a second Test base would be ambiguous.
class Win : public Moves, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, IsAnnouncedOnlyForTheMoveThatCompletesTheBoard)
{
    const WinCase& c = GetParam();
    game.state().board = c.before;
    game.state().moves = 40;
    random.script({}, 0.0); // the new game after a win is the all-zero one
    click(c.click);
    if (c.wins) {
        // The winning slide is counted before the message is made: 40 + 1 = 41.
        ASSERT_EQ(screen.winMessages, std::vector<std::string>{"You Won! Your score was 41"});
        EXPECT_EQ(game.state().moves, 0) << "closing the message starts a new game";
        EXPECT_EQ(screen.count, "0");
        EXPECT_FALSE(game.isComplete());
    } else {
        EXPECT_TRUE(screen.winMessages.empty());
        // The raised count proves that the tile did slide, so the missing message comes from the
        // board and not from a refused click.
        EXPECT_EQ(game.state().moves, 41);
    }
}

// The board after the slide decides. BlankEndsInCellFifteen starts in order and the click spoils
// it; TwoBlanksAtTheEnd becomes 1 to 14 followed by two blanks, which wins, while
// TwoBlanksOneTooEarly leaves a blank between 13 and 14.
INSTANTIATE_TEST_SUITE_P(
    Boards, Win,
    ::testing::Values(
        WinCase{
            "LastTileSlidesLeft", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}, 16, true},
        WinCase{
            "LastTileSlidesDown", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}, 16, true},
        WinCase{"FourteenAndFifteenSwapped",
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 0, 14},
                16,
                false},
        WinCase{"BlankEndsInCellFifteen",
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0},
                15,
                false},
        WinCase{
            "TwoBlanksAtTheEnd", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 0}, 15, true},
        WinCase{"TwoBlanksOneTooEarly",
                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 0},
                14,
                false}),
    [](const ::testing::TestParamInfo<WinCase>& param) { return std::string(param.param.name); });

TEST_F(Moves, NoWinBeforeTheFirstGameOrFromAMoveNobodyClicked)
{
    const Board nearlyDone{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};
    game.state().board = nearlyDone;
    // Calls the cell's procedure directly, past the click handler, with gameon still true, so only
    // the missing click can hold back the win.
    game.movetile16(); // as the shuffle would
    EXPECT_TRUE(game.isComplete());

    game.state().board = nearlyDone;
    game.state().gameon = false;
    click(16);
    EXPECT_TRUE(game.isComplete());
    // Messages pile up in the list, so this one check covers both halves. The isComplete() checks
    // show that each slide really finished the board.
    EXPECT_TRUE(screen.winMessages.empty());
}
