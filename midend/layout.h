// How the window's design makes room for larger fonts and longer counts, the same for every
// front end: each measures its texts in its own fonts and places the controls where this says.
#pragma once

#include "design.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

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

// How a front end measures a text of the status line in the labels' font: its size on one line,
// and its height when wrapped, centred, to `width`. Both in the pixels the places are in.
struct StatusMeasure {
    std::function<Size(std::string_view text)> oneLine;
    std::function<int(std::string_view text, int width)> wrappedHeight;
};

// Where the status line stands for `text`, whether the front end must let it wrap, and the
// height the text needs there, which is more than the rectangle's where the strip is too low.
struct StatusPlace {
    Rect rect{};
    bool wraps = false;
    int neededHeight = 0;
};

// The status line's place for `text` (see statusLineRect): measured on one line, and wrapped
// only where one line runs past the strip. `at` and `strip` as for statusLineRect.
StatusPlace placeStatusLine(std::string_view text, Point at, const Rect& strip,
                            const StatusMeasure& measure);

// The most height the status line takes for any text the game writes to it ("Good Job!" and
// "Try to move another number!"), each placed by placeStatusLine: the `statusHeight` that
// layoutFor needs, so that the board stands clear of whichever text the line shows.
int statusHeight(Point at, const Rect& strip, const StatusMeasure& measure);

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

// The count field's face as the count changes. The digits of every face are as wide as each
// other, so the face depends only on how many digits the count has: it is chosen again (by
// countFace) only when that number changes, and a click that keeps it costs no measuring.
class CountFit {
public:
    // True when a count of `digits` digits needs its face chosen: the first time, after reset(),
    // or when the last face was chosen for another number of digits.
    bool mustChoose(std::size_t digits) const;
    // Chooses the face for `digits` digits in `available` pixels, `widthAt` as for countFace.
    // True when the field must be given face(): it differs from the last face, or it is the
    // first since reset().
    bool choose(std::size_t digits, int available,
                const std::function<int(const CountFace& face)>& widthAt);
    const CountFace& face() const { return m_face; }
    // The field's room or fonts changed (a new font or dpi of the desktop): the next count has
    // its face chosen afresh and given to the field.
    void reset();

private:
    CountFace m_face;
    // The number of digits face() was chosen for; none before the first choice and after
    // reset().
    std::optional<std::size_t> m_digits;
};

} // namespace design
