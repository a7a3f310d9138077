// What the window's tests expect to see, worked out here on their own (so that a fault in the
// program's rule cannot move a test with it), the same for the Qt and the Windows suites: the
// contrast of two colours, where a cell's focus ring lies, the ends of each line of text in a
// picture, and a cell's name.
#pragma once

#include "design.h"
#include "focusring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace oracle {

// The contrast of two 0xRRGGBB colours, (lighter + 0.05) / (darker + 0.05) of their sRGB
// relative luminances.
inline double contrast(std::uint32_t first, std::uint32_t second)
{
    const auto luminance = [](std::uint32_t colour) {
        const auto linear = [](std::uint32_t channel) {
            const double value = static_cast<double>(channel & 0xFFU) / 255.0;
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour >> 16U) + 0.7152 * linear(colour >> 8U) +
               0.0722 * linear(colour);
    };
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// Whether pixel (x, y) of a 50 by 50 cell, from its top-left corner, lies on the focus ring.
inline bool onRing(int x, int y)
{
    const int outer = design::kFocusInset;
    const int width = design::kFocusOuterWidth + design::kFocusInnerWidth;
    const int last = design::kCellSize - 1;
    const auto within = [](int value, int from, int to) { return value >= from && value <= to; };
    const bool inside = within(x, outer, last - outer) && within(y, outer, last - outer);
    const bool inHole = within(x, outer + width, last - outer - width) &&
                        within(y, outer + width, last - outer - width);
    return inside && !inHole;
}

// The ring's colour at pixel (x, y) of a cell that lies on it: its outer line black, its inner
// line white.
inline std::uint32_t ringColour(int x, int y)
{
    const int last = design::kCellSize - 1;
    const int depth = std::min({x, y, last - x, last - y}) - design::kFocusInset;
    return depth < design::kFocusOuterWidth ? 0x000000U : 0xFFFFFFU;
}

// The left and right ends of the ink of each line of text in a picture `width` by `height`,
// whose pixel (x, y) `pixelAt` gives, on `background`; lines are runs of rows with ink.
template <typename PixelAt, typename Pixel>
std::vector<std::pair<int, int>> inkOfLines(int width, int height, const PixelAt& pixelAt,
                                            Pixel background)
{
    std::vector<std::pair<int, int>> lines;
    bool inLine = false;
    for (int y = 0; y < height; ++y) {
        int left = width;
        int right = -1;
        for (int x = 0; x < width; ++x) {
            if (pixelAt(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.emplace_back(left, right);
            inLine = true;
        } else {
            lines.back().first = std::min(lines.back().first, left);
            lines.back().second = std::max(lines.back().second, right);
        }
    }
    return lines;
}

// The name a screen reader reads for a cell that shows `tile`: its numeral, or "Blank".
inline std::string cellName(int tile)
{
    return tile == 0 ? std::string("Blank") : std::to_string(tile);
}

} // namespace oracle
