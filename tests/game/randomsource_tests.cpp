// The program's random source: draws below one, and a seed that comes from the clock.
#include "clockrandomsource.h"
#include "scriptedrandom.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<double> firstDraws(RandomSource& source)
{
    std::vector<double> draws(8);
    for (double& draw : draws) {
        draw = source.next();
    }
    return draws;
}

} // namespace

TEST(ClockRandomSource, DrawsRunFromZeroToJustBelowOne)
{
    EXPECT_EQ(unitInterval(0), 0.0);
    EXPECT_EQ(unitInterval(~std::uint64_t{0}), kJustBelowOne);
}

// Every run must deal a different first game: a source seeded later, even by a moment, draws
// another sequence. The second source is seeded only once the clock has moved on from the
// first seeding.
TEST(ClockRandomSource, SourcesSeededAtDifferentMomentsDrawDifferently)
{
    ClockRandomSource first;
    first.randomize();
    const auto seeded = std::chrono::system_clock::now();
    while (std::chrono::system_clock::now() <= seeded) {
    }
    ClockRandomSource second;
    second.randomize();
    EXPECT_NE(firstDraws(first), firstDraws(second));
}
