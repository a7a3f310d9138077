// How well text reads on its background, and a greyed text colour that still reads well: for the
// disabled count field, which keeps its greyed look but must stay legible.
#pragma once

#include <cstdint>

namespace contrast {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// The least contrast for text, as ratio of the lighter colour's relative luminance (plus 0.05)
// to the darker's: the usual threshold for body text.
inline constexpr double kLegible = 4.5;

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double ratio(Colour a, Colour b);

// `grey` where it reads on `background` with at least kLegible, else the colour nearest to it on
// the way from `grey` to `text` that does (`text` itself when nothing short of it does).
Colour legibleGrey(Colour grey, Colour text, Colour background);

} // namespace contrast
