// The program's random generator, seeded from the clock, and the conversion of random bits to
// a draw that it shares with the tests' seeded source.
#pragma once

#include "randomsource.h"

#include <cstdint>
#include <random>

// A uniform value in [0, 1) from the top 53 bits of a 64-bit random word: every double k/2^53
// with k < 2^53 is equally likely, and 1.0 cannot come out (std::generate_canonical may round up
// to it).
inline double unitInterval(std::uint64_t bits)
{
    constexpr double scale = 0x1.0p-53;
    return static_cast<double>(bits >> 11U) * scale;
}

// A 64-bit Mersenne Twister whose top 53 bits make each draw. randomize() seeds it from the
// system clock to the nanosecond, so that two runs, or two sources seeded one after the other,
// draw different games.
class ClockRandomSource final : public RandomSource {
public:
    void randomize() override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};
