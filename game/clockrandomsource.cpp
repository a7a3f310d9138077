// The program's random generator, seeded from the clock.
#include "clockrandomsource.h"

#include <chrono>

void ClockRandomSource::randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    m_engine.seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double ClockRandomSource::next()
{
    return unitInterval(m_engine());
}
