// The program's random generator.
#include "randomsource.h"

#include <chrono>

void ClockRandomSource::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    m_engine.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double ClockRandomSource::next()
{
    // 53 random bits scaled by 2^-53: every double k/2^53 with k < 2^53 is equally likely, and
    // 1.0 cannot come out (std::generate_canonical may round up to it).
    constexpr double scale = 0x1.0p-53;
    return static_cast<double>(m_engine() >> 11U) * scale;
}
