// How the window's design makes room for larger fonts and longer counts, the same for every
// front end: each measures its texts in its own fonts and places the controls where this says.
#pragma once

#include "design.h"

#include <functional>

namespace design {

// The places of the window's controls for one font of the labels.
struct Layout {
    Size client;
    Point label3At;
    Rect text1;
    Point label1At;
    // Where the status line wraps when it is too long for one line at label1At.
    Rect statusStrip;
    Rect picture1;
};

// `label3Height` is the height that "Moves:" needs in the labels' font; `statusHeight` is the
// most height that the status line needs for any of its texts, placed as it is placed (one line
// at label1At, or wrapped in the strip). Where both fit the design (the default font does), the
// layout is the design to the pixel. Where they do not, the count field and the status line move
// down until "Moves:" ends above the field, and the board moves down until the status line ends
// above it; the window grows by as much. Nothing moves sideways: the design's widths hold every
// text of the window from 6 to 16 points. Heights below the design's count as the design's.
Layout layoutFor(int label3Height, int statusHeight);

// The face of the count field for one count.
struct CountFace {
    // The condensed cut of the design's face (narrower digits), for counts too long for it.
    bool condensed = false;
    double points = kCountFontPoints;

    friend constexpr bool operator==(const CountFace&, const CountFace&) = default;
};

// The face for a count: the design's face at 12 points where the count fits, so that every
// count the design's field holds looks as it always has; otherwise the condensed cut at the
// largest size, in half points from 12 down, at which it fits, and never less than half a point,
// so that every count is shown whole. `widthAt(face)` gives the width the field needs to show the
// count in that face without scrolling it; `available` is the width it has.
CountFace countFace(int available, const std::function<int(const CountFace& face)>& widthAt);

} // namespace design
