// How the keyboard focus on a picture cell is drawn, the same in every front end: a ring of two
// colours inside the cell.
#pragma once

#include "contrast.h"
#include "design.h"

namespace design {

// The keyboard focus on a cell, drawn over the cell while BoardInput::focusShown(): a square
// ring kFocusInset pixels in from the cell's edge, of two lines, the outer kFocusOuterWidth
// pixels in kFocusOuter, the inner kFocusInnerWidth pixels in kFocusInner. Whatever the cell
// shows, one of the two stands out from it: black from the panel's face of a blank (a light
// grey, 18 to 1) and, at 3 to 1, from a tile's blue; white from the blue (7 to 1) and from a
// dark face. The ring keeps clear of the numerals, which stay 8 pixels in from every edge.
inline constexpr int kFocusInset = 1;
inline constexpr int kFocusOuterWidth = 2;
inline constexpr int kFocusInnerWidth = 1;
inline constexpr contrast::Colour kFocusOuter{0x00, 0x00, 0x00};
inline constexpr contrast::Colour kFocusInner{0xFF, 0xFF, 0xFF};
// The blue field of every tile picture.
inline constexpr contrast::Colour kTileField{0x33, 0x33, 0xFF};

// The outer edge of the focus ring on picture cell `index`, in the panel's inner area.
constexpr Rect focusRingRect(int index)
{
    const Rect cell = cellRect(index);
    return {cell.left + kFocusInset, cell.top + kFocusInset, cell.width - 2 * kFocusInset,
            cell.height - 2 * kFocusInset};
}

} // namespace design
