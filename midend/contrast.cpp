// How well text reads on its background.
#include "contrast.h"

#include <cmath>

namespace contrast {

namespace {

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double luminance(Colour colour)
{
    const auto linear = [](std::uint8_t channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, int step, int steps)
{
    return static_cast<std::uint8_t>(from + (to - from) * step / steps);
}

} // namespace

double ratio(Colour a, Colour b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

Colour legibleGrey(Colour grey, Colour text, Colour background)
{
    // In small steps from the grey towards the text colour: the first that reads is the one
    // that stays greyest.
    constexpr int steps = 64;
    for (int step = 0; step < steps; ++step) {
        const Colour candidate{mix(grey.red, text.red, step, steps),
                               mix(grey.green, text.green, step, steps),
                               mix(grey.blue, text.blue, step, steps)};
        if (ratio(candidate, background) >= kLegible) {
            return candidate;
        }
    }
    return text;
}

} // namespace contrast
