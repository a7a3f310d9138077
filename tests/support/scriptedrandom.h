// Random sources that play back exact draws, so that a test knows every layout and walk.
#pragma once

#include "clockrandomsource.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

// The largest draw there is, (2^53 - 1) / 2^53: the largest double below 1.
inline constexpr double kJustBelowOne = 0x1.fffffffffffffp-1;

// Plays back `draws` in order, then repeats `fallback` for ever.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws = {}, double fallback = 0.0)
        : m_draws(std::move(draws)), m_fallback(fallback)
    {
    }

    void randomize() override
    {
        ++randomizeCalls;
        drawsBeforeRandomize = drawsTaken;
    }
    double next() override
    {
        ++drawsTaken;
        if (m_next < m_draws.size()) {
            return m_draws[m_next++];
        }
        return m_fallback;
    }

    // Replace what is still to come.
    void script(std::vector<double> draws, double fallback)
    {
        m_draws = std::move(draws);
        m_next = 0;
        m_fallback = fallback;
    }

    int randomizeCalls = 0;
    int drawsBeforeRandomize = -1;
    int drawsTaken = 0;

private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
    double m_fallback;
};

// A repeatable stream of uniform draws for long randomised tests.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}

    void randomize() override {}
    double next() override { return unitInterval(m_engine()); }

private:
    std::mt19937_64 m_engine;
};
