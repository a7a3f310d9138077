// The shuffle: the walk length, the choice thresholds and the step table.
#include "boards.h"
#include "game.h"
#include "recordingscreen.h"
#include "scriptedrandom.h"
#include "steptable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The program's draws are the doubles k/2^53 for k below 2^53.
double draw(std::uint64_t k)
{
    return static_cast<double>(k) * 0x1.0p-53;
}

// The k of the first draw at or above j/n: the smallest k with n*k >= j*2^53.
std::uint64_t firstDrawAtOrAbove(int j, int n)
{
    const std::uint64_t scaled = static_cast<std::uint64_t>(j) << 53U;
    const auto count = static_cast<std::uint64_t>(n);
    return (scaled + count - 1) / count;
}

// The choice floor(n*x) + 1 must give for x, decided without rounding: fma rounds n*x - j only
// once, and rounding keeps the sign, so x lies at or above j/n exactly when the result is >= 0.
int exactChoice(int n, double x)
{
    int choice = 1;
    while (choice < n && std::fma(n, x, -choice) >= 0.0) {
        ++choice;
    }
    return choice;
}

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

// For the walk (21), the layouts (4) and the rows of the step table (2, 3, 4): at every
// threshold j/n, the last draw below it and the first draw at or above it, and the doubles
// nearest the threshold on either side, which below one half lie closer together than draws.
TEST(Shuffle, ChoicesChangeExactlyAtTheThresholds)
{
    for (const int n : {2, 3, 4, 21}) {
        EXPECT_EQ(randomChoice(n, 0.0), 1) << "n " << n;
        EXPECT_EQ(randomChoice(n, kJustBelowOne), n) << "n " << n;
        for (int j = 1; j < n; ++j) {
            SCOPED_TRACE("threshold " + std::to_string(j) + "/" + std::to_string(n));
            const std::uint64_t k = firstDrawAtOrAbove(j, n);
            EXPECT_EQ(randomChoice(n, draw(k - 1)), j) << "the last draw below";
            EXPECT_EQ(randomChoice(n, draw(k)), j + 1) << "the first draw at or above";
            if (n == 21) {
                EXPECT_EQ(walkLength(draw(k - 1)), 14 + j) << "the last draw below";
                EXPECT_EQ(walkLength(draw(k)), 15 + j) << "the first draw at or above";
            }

            const double nearest = static_cast<double>(j) / n;
            const double below = std::nextafter(nearest, 0.0);
            const double above = std::nextafter(nearest, 1.0);
            for (const double x : {std::nextafter(below, 0.0), below, nearest, above}) {
                EXPECT_EQ(randomChoice(n, x), exactChoice(n, x)) << std::hexfloat << x;
            }
            EXPECT_EQ(exactChoice(n, below), j) << "the doubles around the threshold";
            EXPECT_EQ(exactChoice(n, above), j + 1) << "lie on both sides of it";
        }
    }
    EXPECT_EQ(randomChoice(3, 2.0 / 3.0), 2) << "the largest double below 2/3";
}

// The program's step table, seen through what the shuffle does: with the blank in each cell,
// each choice's draw slides one neighbour's tile into it. The choices must bring the neighbours
// in the table's order, and between them every neighbour of the blank exactly once.
TEST(Shuffle, EachChoiceSlidesTheTabledNeighbourIntoTheBlank)
{
    for (int blank = 1; blank <= 16; ++blank) {
        const auto& row = stepsInto(blank);
        const auto k = static_cast<int>(row.size());
        std::vector<int> slid;
        for (int choice = 1; choice <= k; ++choice) {
            RecordingScreen screen;
            // A walk of 15 steps, the first in the middle of the choice's stretch of [0, 1).
            ScriptedRandom random({0.0, (choice - 0.5) / k}, 0.0);
            Game game(screen, random);
            // The tiles in order with the blank moved to `blank`; its tile goes to cell 16.
            Board board{};
            for (std::size_t i = 0; i < 16; ++i) {
                board[i] = static_cast<std::int16_t>(i + 1);
            }
            tileAt(board, blank) = 0;
            board[15] = static_cast<std::int16_t>(blank == 16 ? 0 : blank);
            game.state().board = board;
            game.AutoMixMode();

            ASSERT_EQ(screen.frames.size(), 15U);
            // After the first slide the cell whose tile moved is the one blank.
            const auto& first = screen.frames[0].pictures;
            slid.push_back(1 + static_cast<int>(std::find(first.begin(), first.end(),
                                                          RecordingScreen::kCleared) -
                                                first.begin()));
        }
        EXPECT_EQ(slid, row) << "blank " << blank;
        std::sort(slid.begin(), slid.end());
        EXPECT_EQ(slid, neighboursOf(blank)) << "blank " << blank;
    }
}

TEST(Shuffle, NeverCountsAMoveNorRefusesOne)
{
    SeededRandom random(99);
    for (const int blanks : {1, 2}) {
        RecordingScreen screen;
        Game game(screen, random);
        game.setBlankCount(blanks);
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
