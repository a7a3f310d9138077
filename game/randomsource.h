// Where the game's random draws come from: one generator, seeded once from the clock.
#pragma once

#include <cstdint>
#include <random>

// Every random decision of the game takes one value from here. The window owns the program's
// source; tests hand the game a source that plays back exact draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Seed from the system clock. The window does this once, at load.
    virtual void randomize() = 0;
    // The next value, uniform in [0, 1); never 1.0 itself.
    virtual double next() = 0;

protected:
    RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;
};

// A uniform value in [0, 1) from the top 53 bits of a 64-bit random word: every double k/2^53
// with k < 2^53 is equally likely, and 1.0 cannot come out (std::generate_canonical may round up
// to it).
inline double unitInterval(std::uint64_t bits)
{
    constexpr double scale = 0x1.0p-53;
    return static_cast<double>(bits >> 11U) * scale;
}

// The program's generator: a 64-bit Mersenne Twister whose top 53 bits make each draw.
class ClockRandomSource final : public RandomSource {
public:
    void randomize() override;
    double next() override;

private:
    std::mt19937_64 m_engine;
};
