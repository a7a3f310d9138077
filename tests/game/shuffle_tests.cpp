// The shuffle: the walk length, the choice thresholds and the step table.
#include "boards.h"
#include "clockrandomsource.h"
#include "game.h"
#include "recordingscreen.h"
#include "scriptedrandom.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

const double kJustBelowOne = std::nextafter(1.0, 0.0);

struct ChoiceCase {
    double r;
    int n;
    int choice;
};

// The shuffle's step table: the cells that choice 1, 2, 3, 4 brings into the blank.
const std::vector<std::vector<int>> kSteps = {
    {2, 5},        {1, 6, 3},    {2, 7, 4},    {3, 8},         {1, 6, 9},       {2, 5, 7, 10},
    {3, 6, 8, 11}, {4, 7, 12},   {5, 10, 13},  {6, 9, 11, 14}, {7, 10, 12, 15}, {8, 11, 16},
    {9, 14},       {13, 10, 15}, {14, 11, 16}, {15, 12},
};

} // namespace

TEST(Shuffle, WalkLengthStaysWithinFifteenToThirtyFive)
{
    EXPECT_EQ(walkLength(0.0), 15);
    EXPECT_EQ(walkLength(0.5), 25);
    EXPECT_EQ(walkLength(kJustBelowOne), 35) << "21r + 15 would round up to 36 here";
    double r = kJustBelowOne;
    for (int i = 0; i < 1000; ++i, r = std::nextafter(r - 1e-6, 0.0)) {
        ASSERT_LE(walkLength(r), 35) << r;
    }
}

TEST(Shuffle, ChoiceThresholdsSplitTheUnitIntervalEvenly)
{
    const ChoiceCase cases[] = {
        {0.0, 2, 1},           {std::nextafter(0.5, 0.0), 2, 1},
        {0.5, 2, 2},           {kJustBelowOne, 2, 2},
        {0.33, 3, 1},          {0.34, 3, 2},
        {0.66, 3, 2},          {0.67, 3, 3},
        {kJustBelowOne, 3, 3}, {std::nextafter(0.25, 0.0), 4, 1},
        {0.25, 4, 2},          {0.5, 4, 3},
        {0.75, 4, 4},          {kJustBelowOne, 4, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(randomChoice(c.n, c.r), c.choice) << "n " << c.n << ", r " << c.r;
    }
}

TEST(Shuffle, StepTableListsEachNeighbourOnce)
{
    for (int cell = 1; cell <= 16; ++cell) {
        const auto& row = kSteps[static_cast<std::size_t>(cell - 1)];
        int neighbours = 0;
        for (int other = 1; other <= 16; ++other) {
            if (sharesSide(cell, other)) {
                ++neighbours;
                EXPECT_EQ(std::count(row.begin(), row.end(), other), 1) << cell << "/" << other;
            }
        }
        EXPECT_EQ(static_cast<int>(row.size()), neighbours) << cell;
    }
}

TEST(Shuffle, EachChoiceSlidesTheTabledCellIntoTheBlank)
{
    for (int blank = 1; blank <= 16; ++blank) {
        const auto& row = kSteps[static_cast<std::size_t>(blank - 1)];
        const auto k = static_cast<int>(row.size());
        for (int choice = 1; choice <= k; ++choice) {
            RecordingScreen screen;
            // The middle of the choice's stretch of [0, 1).
            ScriptedRandom random({0.0, (choice - 0.5) / k}, 0.0);
            Game game(screen, random);
            Board board{};
            for (std::size_t i = 0; i < 16; ++i) {
                board[i] = static_cast<std::int16_t>(i + 1);
            }
            board[static_cast<std::size_t>(blank - 1)] = 0;
            board[15] = static_cast<std::int16_t>(blank == 16 ? 0 : blank);
            game.state().board = board;
            game.AutoMixMode();

            ASSERT_EQ(screen.frames.size(), 15U);
            const int from = row[static_cast<std::size_t>(choice - 1)];
            EXPECT_EQ(screen.frames[0].pictures[static_cast<std::size_t>(from - 1)],
                      RecordingScreen::kCleared)
                << "blank " << blank << ", choice " << choice;
        }
    }
}

TEST(Shuffle, NeverCountsAMoveNorRefusesOne)
{
    SeededRandom random(99);
    for (const auto blanks : {std::int16_t{1}, std::int16_t{2}}) {
        RecordingScreen screen;
        Game game(screen, random);
        game.state().blankcount = blanks;
        game.newgame();
        for (int round = 0; round < 200; ++round) {
            game.state().moves = 1000 + round;
            const int before = screen.statusCalls;
            game.AutoMixMode();
            ASSERT_EQ(game.state().moves, 1000 + round);
            ASSERT_EQ(screen.count, std::to_string(1000 + round));
            ASSERT_EQ(screen.status, kGoodJob);
            ASSERT_GE(screen.statusCalls - before, 15);
            ASSERT_LE(screen.statusCalls - before, 35);
            ASSERT_TRUE(holdsTilesOnce(game.state().board, blanks));
        }
    }
}

TEST(Shuffle, TheProgramsDrawsStayBelowOne)
{
    EXPECT_EQ(unitInterval(0), 0.0);
    EXPECT_EQ(unitInterval(~std::uint64_t{0}), kJustBelowOne);
    ClockRandomSource random;
    random.randomize();
    for (int i = 0; i < 10000; ++i) {
        const double r = random.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}
