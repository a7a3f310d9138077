// New games: the starting layouts, the order of the draws, the count and the invariants.
#include "boards.h"
#include "game.h"
#include "recordingscreen.h"
#include "scriptedrandom.h"
#include "steptable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The four starting layouts, cell 1 first; written out here apart from the game's own copy.
constexpr Board kLayouts[] = {
    {2, 10, 4, 8, 1, 11, 6, 12, 5, 0, 3, 15, 13, 9, 7, 14},
    {7, 5, 2, 4, 1, 6, 8, 12, 13, 9, 3, 0, 14, 15, 11, 10},
    {5, 1, 4, 8, 9, 2, 3, 12, 7, 0, 6, 14, 13, 10, 15, 11},
    {1, 10, 2, 0, 9, 5, 8, 4, 7, 14, 3, 15, 13, 11, 12, 6},
};

// Each test gets its own game wired to a screen that records what is drawn and a random source
// that plays back chosen draws. A test scripts the draws, calls newgame() and then reads the board
// from the game's state and from the recorded frames. The game works on the fixture's own screen
// and random, so both must be declared before it: members are built in declaration order and
// destroyed in reverse.
class NewGame : public ::testing::Test {
protected:
    NewGame() : game(screen, random) { game.loadStartValues(); }

    // Turns a recorded drawing back into a board, pictures[0] being cell 1. Boards hold 0 for the
    // blank, so comparing the result with one relies on a cleared picture reading as 0 too.
    Board shownBoard(const RecordingScreen::Frame& frame) const
    {
        Board board{};
        for (std::size_t i = 0; i < 16; ++i) {
            board[i] = static_cast<std::int16_t>(frame.pictures[i]);
        }
        return board;
    }

    RecordingScreen screen;
    ScriptedRandom random;
    Game game;
};

} // namespace

TEST_F(NewGame, AllDrawsZeroEndsOnTheKnownBoard)
{
    random.script({}, 0.0);
    game.newgame();
    const Board& expected = kAllZeroBoard;
    EXPECT_EQ(game.state().board, expected);
    // One draw for the layout, one for the walk length, which is 15 at 0.0, then one per step: 17.
    EXPECT_EQ(random.drawsTaken, 1 + 1 + 15);
    EXPECT_EQ(screen.frames.size(), 15U + 1U) << "one drawing per slide and one at the end";
    EXPECT_EQ(shownBoard(screen.frames.back()), expected);
    EXPECT_EQ(game.state().moves, 0);
    EXPECT_TRUE(game.state().gameon);
}

TEST_F(NewGame, AllDrawsJustBelowOneEndsOnTheKnownBoard)
{
    random.script({}, kJustBelowOne);
    game.newgame();
    const Board expected{1, 10, 2, 4, 9, 5, 8, 15, 7, 14, 3, 6, 13, 11, 12, 0};
    EXPECT_EQ(game.state().board, expected);
    // A draw just below one gives the longest walk, 35 steps, so 37 draws; it also picks layout 4
    // and the last choice of every step.
    EXPECT_EQ(random.drawsTaken, 1 + 1 + 35);
    EXPECT_EQ(screen.frames.size(), 35U + 1U);
}

struct LayoutDraw {
    const char* name; // what the draw is
    double r;
    int layout;
};

void PrintTo(const LayoutDraw& draw, std::ostream* out)
{
    *out << draw.name << " picks layout " << draw.layout;
}

// NewGame already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LayoutChoice : public NewGame, public ::testing::WithParamInterface<LayoutDraw> {};

TEST_P(LayoutChoice, TheFirstDrawPicksTheLayout)
{
    const int layout = GetParam().layout;
    // Only the first draw varies. The zeros after it fix the walk at 15 steps and each step at
    // choice 1.
    random.script({GetParam().r}, 0.0);
    game.newgame();

    // Every step takes choice 1, so the first slide brings the first cell of the blank's row of
    // the step table into the blank: the first drawing is the layout with that one swap.
    Board expected = kLayouts[layout - 1];
    const int blank = cellOfBlank(expected);
    swapCells(expected, blank, stepsInto(blank).front());
    ASSERT_FALSE(screen.frames.empty());
    EXPECT_EQ(shownBoard(screen.frames.front()), expected);
}

// The layout is floor(4r) + 1, so it changes at 0.25, 0.5 and 0.75: 0.25 itself gives 2, the
// double just below it 1.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, LayoutChoice,
    ::testing::Values(LayoutDraw{"Zero", 0.0, 1},
                      LayoutDraw{"LargestBelowAQuarter", std::nextafter(0.25, 0.0), 1},
                      LayoutDraw{"AQuarter", 0.25, 2}, LayoutDraw{"AHalf", 0.5, 3},
                      LayoutDraw{"LargestBelowThreeQuarters", std::nextafter(0.75, 0.0), 3},
                      LayoutDraw{"ThreeQuarters", 0.75, 4},
                      LayoutDraw{"LargestBelowOne", kJustBelowOne, 4}),
    [](const ::testing::TestParamInfo<LayoutDraw>& param) {
        return std::string(param.param.name);
    });

TEST_F(NewGame, ReplacesAGameInProgressWithoutCountingTheShuffle)
{
    // A draw of 0.3 picks layout 2 and a walk of 21 steps.
    random.script({}, 0.3);
    game.newgame();
    game.state().moves = 37;
    // Drops the first game's drawings, so that every frame checked below belongs to the second.
    screen.frames.clear();
    game.newgame();

    ASSERT_GE(screen.frames.size(), 16U);
    // Leaves out the last frame, the one drawn after the count is reset.
    for (std::size_t i = 0; i + 1 < screen.frames.size(); ++i) {
        EXPECT_EQ(screen.frames[i].count, "37") << "the shuffle's drawings show the old count";
    }
    EXPECT_EQ(screen.frames.back().count, "0");
    EXPECT_EQ(screen.status, kGoodJob);
    EXPECT_EQ(game.state().moves, 0);
}

TEST_F(NewGame, TwoBlanksReplaceTheFifteenAndBothBlanksWalk)
{
    game.setBlankCount(2);
    // Layout 1, a walk of 15 steps; each step draws the blank, then its neighbour.
    random.script({0.0, 0.0}, 0.0);
    game.newgame();
    EXPECT_EQ(random.drawsTaken, 2 + 2 * 15);
    EXPECT_TRUE(holdsTilesOnce(game.state().board, 2));
    EXPECT_EQ(screen.status, kGoodJob);

    // Layout 1 has its blank in cell 10 and 15 in cell 12. Choosing the second blank and then
    // choice 1 of its row slides the 12 of cell 8 down into cell 12.
    random.script({0.0, 0.0, 0.99, 0.0}, 0.0);
    screen.frames.clear();
    game.newgame();
    ASSERT_FALSE(screen.frames.empty());
    const auto& first = screen.frames.front().pictures;
    // Pictures count from 0: [11] is cell 12, [7] is cell 8 and [9] is cell 10, the blank that
    // stayed put.
    EXPECT_EQ(first[11], 12);
    EXPECT_EQ(first[7], RecordingScreen::kCleared);
    EXPECT_EQ(first[9], RecordingScreen::kCleared);
    EXPECT_EQ(game.state().moves, 0);
}

TEST_F(NewGame, RandomPlayKeepsEveryInvariant)
{
    // The fixed seed makes a failing event repeatable. The test and the game take turns drawing
    // from this one source, so an added draw anywhere changes the whole run.
    SeededRandom draws(20261222);
    Game played(screen, draws);
    played.loadStartValues();
    played.newgame();

    std::int64_t counted = 0;
    for (int event = 0; event < 20000; ++event) {
        const double r = draws.next();
        // About one event in a hundred starts a new game, with one or two blanks equally often.
        if (r < 0.01) {
            played.setBlankCount(r < 0.005 ? 1 : 2);
            played.newgame();
            counted = 0;
        } else {
            const Board before = played.state().board;
            const auto wins = screen.winMessages.size();
            played.Image1_Click(static_cast<std::int16_t>(randomChoice(16, draws.next()) - 1));
            // The win must be tested first: a winning click changes the board as well, but the
            // count is expected back at 0, not one higher.
            if (screen.winMessages.size() != wins) {
                counted = 0;
            } else if (played.state().board != before) {
                ++counted;
            }
        }
        const int blanks = played.state().blankcount;
        ASSERT_TRUE(holdsTilesOnce(played.state().board, blanks)) << "event " << event;
        // With a single blank, slides never leave the half of all arrangements that can be put in
        // order.
        if (blanks == 1) {
            ASSERT_TRUE(canBeSlidIntoOrder(played.state().board)) << "event " << event;
        }
        ASSERT_EQ(played.state().moves, counted);
        ASSERT_EQ(screen.count, std::to_string(counted));
        ASSERT_EQ(played.state().moved, 0);
        ASSERT_TRUE(played.state().gameon);
    }
}
