// Colours that stay readable.
#include "contrast.h"

#include <cmath>

namespace design {

namespace {

// Weighs linearised channels into a luminance, compares two of them as a ratio, and steps a text
// colour toward black or white until that ratio suffices.
double linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

int toward(int from, int to, int step, int steps)
{
    // Multiplying first keeps the integer division from losing the step: 100 toward 255 at step 51
    // of 255 is 100 + 7905 / 255 = 131.
    return from + (to - from) * step / steps;
}

} // namespace

double contrastRatio(Rgb first, Rgb second)
{
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return a > b ? a / b : b / a;
}

Rgb readableOn(Rgb text, Rgb background, double ratio)
{
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    const Rgb target =
        contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    constexpr int kSteps = 255;
    // Step 0 is the text itself, so a readable colour returns unchanged; the full step is the
    // target, returned below whatever its ratio.
    for (int step = 0; step < kSteps; ++step) {
        const Rgb moved{toward(text.red, target.red, step, kSteps),
                        toward(text.green, target.green, step, kSteps),
                        toward(text.blue, target.blue, step, kSteps)};
        if (contrastRatio(moved, background) >= ratio) {
            return moved;
        }
    }
    return target;
}

} // namespace design
