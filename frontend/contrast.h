// Colours that stay readable: the contrast of a text with its background, measured as the
// desktop's accessibility guidelines (WCAG 2) measure it, and the least change that makes a text
// colour readable on a background.
#pragma once

namespace design {

// A colour of 8 bits per channel in sRGB.
struct Rgb {
    int red;
    int green;
    int blue;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The contrast of two colours, from 1 (the same light) to 21 (black on white).
double contrastRatio(Rgb first, Rgb second);

// The smallest contrast at which small text counts as readable.
inline constexpr double kReadableContrast = 4.5;

// `text` where it already has at least `ratio` against `background`; otherwise `text` moved
// toward black or white, whichever the background stands further from, by the least step that
// reaches `ratio`. A grey stays a grey, so a disabled field keeps its greyed look.
Rgb readableOn(Rgb text, Rgb background, double ratio = kReadableContrast);

} // namespace design
