// The window's design in numbers: the places and sizes of Form1's controls, its cells and its
// count font, the same for every front end.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace design {

// A rectangle in pixels at 96 dpi (15 twips to the pixel). `right()` and `bottom()` are the last
// column and row inside it, so a rectangle at 8 that is 57 wide has right() 64.
struct Rect {
    int left;
    int top;
    int width;
    int height;

    constexpr int right() const { return left + width - 1; }
    constexpr int bottom() const { return top + height - 1; }
};

struct Point {
    int x;
    int y;
};

struct Size {
    int width;
    int height;
};

// The window's design caption, which start-up extends by the version; the program's name, which
// also titles its message boxes.
inline constexpr std::string_view kCaption = "Plinkets";

// The client area of Form1, below the title bar and the menu bar.
inline constexpr Size kClientSize{222, 260};

// "Moves:" above the count field; it sizes itself to its caption, growing right and down.
inline constexpr Point kLabel3At{8, 0};
inline constexpr std::string_view kLabel3Caption = "Moves:";
// Text1, the move-count field, and the count it shows until the first game is drawn.
inline constexpr Rect kText1{8, 16, 57, 27};
inline constexpr std::string_view kText1Caption = "0";
// Label1, the status line: it sizes itself to its caption, growing right from here.
inline constexpr Point kLabel1At{112, 16};
// Picture1, the sunken board panel.
inline constexpr Rect kPicture1{8, 48, 205, 205};
// The width of the panel's sunken frame; the cells are placed inside it.
inline constexpr int kFrameWidth = 2;
// A picture cell, and a tile picture, is 50 by 50.
inline constexpr int kCellSize = 50;
// The cells start one pixel in from the panel's inner edges and abut without gaps.
inline constexpr int kCellInset = 1;

// When the status text is too long for one line at its place (the refusal is), it wraps within
// this strip: right of the count field with a small gap, above the board, to the board's right
// edge, its top level with the count field's. It then stays inside the window and off the board.
inline constexpr int kStatusGap = 4;
inline constexpr Rect kStatusStrip{kText1.right() + 1 + kStatusGap, kLabel1At.y,
                                   kPicture1.right() - (kText1.right() + 1 + kStatusGap) + 1,
                                   kPicture1.top - kLabel1At.y};

// The status line sizes itself to its caption on one line, growing right from `at`, as long as
// it then ends within `strip` (whose right edge is the board's); a longer caption wraps, centred,
// in `strip`. The places may be in any pixels (scaled for a dpi, or moved for a larger font), so
// long as all are in the same.
constexpr bool statusLineFitsOneLine(Point at, const Rect& strip, int oneLineWidth)
{
    return at.x + oneLineWidth - 1 <= strip.right();
}

// Where the status line stands for a caption `oneLine` large on one line, and `wrappedHeight`
// high wrapped to the strip's width: at `at` as large as the caption where one line fits, else
// across the strip, no higher than the strip.
constexpr Rect statusLineRect(Point at, const Rect& strip, Size oneLine, int wrappedHeight)
{
    if (statusLineFitsOneLine(at, strip, oneLine.width)) {
        return {at.x, at.y, oneLine.width, oneLine.height};
    }
    return {strip.left, strip.top, strip.width, std::min(wrappedHeight, strip.height)};
}

// The count field's face: bold, 12 points, in "MS Sans Serif". A desktop without it shows the
// first of the fall-backs it has: Windows' outline cut of the same design, then Liberation Sans
// (the metrics of Arial), Arial, and DejaVu Sans, which every Debian desktop has.
inline constexpr std::string_view kCountFontFamily = "MS Sans Serif";
inline constexpr std::array<std::string_view, 4> kCountFontFallbacks = {
    "Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};
inline constexpr int kCountFontPoints = 12;
inline constexpr bool kCountFontBold = true;
// The condensed cut, for counts too long for the design's face, where a desktop has no condensed
// face of its own (Windows): the outline face of the design with its characters drawn this part
// of their natural width.
inline constexpr std::string_view kCondensedCountFamily = kCountFontFallbacks[0];
inline constexpr int kCondensedWidthNumerator = 3;
inline constexpr int kCondensedWidthDenominator = 4;

// How the texts stand in their places: the count centred in its field, both ways; the status
// line centred across its place (which matters where it wraps) and at its top.
enum class Align { Start, Centre };
inline constexpr Align kCountAlign = Align::Centre;
inline constexpr Align kStatusLineAlign = Align::Centre;

// The menu bar's height at the design font, as the toolkits draw it; the client area starts
// below it. The page draws its own menu bar at this height.
inline constexpr int kMenuBarHeight = 20;

// Where picture cell `index` (0 to 15) lies, measured from the top-left corner of the board
// panel's inner area (inside its frame): column index mod 4, row index div 4.
constexpr Rect cellRect(int index)
{
    return {kCellInset + kCellSize * (index % 4), kCellInset + kCellSize * (index / 4), kCellSize,
            kCellSize};
}

// The cell of the board panel's inner area under the point (x, y) of that area, or -1 for none
// (the one-pixel inset and the far edge belong to no cell).
constexpr int cellAt(int x, int y)
{
    const int column = x - kCellInset;
    const int row = y - kCellInset;
    if (column < 0 || row < 0 || column >= 4 * kCellSize || row >= 4 * kCellSize) {
        return -1;
    }
    return (row / kCellSize) * 4 + column / kCellSize;
}

// The dots per inch the design is drawn at: one pixel of the design is one pixel of the screen.
inline constexpr int kDesignDpi = 96;

// A length of the design in the pixels of a window laid out for `dpi`: rounded to the nearest
// pixel, halves up (as Windows' MulDiv does). Each edge of a rectangle is scaled on its own, so
// that rectangles that abut at 96 dpi still abut.
constexpr int scaled(int pixels, int dpi)
{
    return (pixels * dpi + kDesignDpi / 2) / kDesignDpi;
}

// A length measured in the pixels of a window laid out for `dpi`, in the design's pixels,
// rounded up, so that scaling it again leaves a text at least the room it was measured in.
constexpr int unscaled(int pixels, int dpi)
{
    return (pixels * kDesignDpi + dpi - 1) / dpi;
}

constexpr Rect scaled(const Rect& rect, int dpi)
{
    const int left = scaled(rect.left, dpi);
    const int top = scaled(rect.top, dpi);
    return {left, top, scaled(rect.left + rect.width, dpi) - left,
            scaled(rect.top + rect.height, dpi) - top};
}

constexpr Point scaled(Point point, int dpi)
{
    return {scaled(point.x, dpi), scaled(point.y, dpi)};
}

// The design pixel (at 96 dpi) that holds pixel `pixel` of a window laid out for `dpi`, where
// the design's edge at d stands at d * dpi / 96 rounded to the nearest pixel, halves up (as the
// Windows front end scales its places). So a point of a scaled panel maps back to the point of
// the design's panel that cellAt takes, and lands in the cell it is drawn in. A negative pixel
// gives -1, which lies in no cell.
constexpr int designPixel(int pixel, int dpi)
{
    if (pixel < 0) {
        return -1;
    }
    // The largest d whose edge, floor(d * dpi / 96 + 1/2), is at or left of `pixel`: the largest
    // d with d * dpi / 96 < pixel + 1/2, that is d * 2 * dpi < (2 * pixel + 1) * 96.
    return ((2 * pixel + 1) * 96 - 1) / (2 * dpi);
}

} // namespace design
