// What the window's behaviour needs of a toolkit: the small set of things each front end does for
// the mid-end (measure a text, place a control, set a text, draw a cell, move the focus, set the
// caption and the marks, show the message box, tell a screen reader, close), and nothing it
// decides.
#pragma once

#include "contrast.h"
#include "design.h"
#include "layout.h"
#include "menus.h"

#include <string_view>

namespace midend {

// The window's controls, by the names the game gives them.
enum class Control {
    Label3,   // "Moves:"
    Text1,    // the move count
    Label1,   // the status line
    Picture1, // the board panel
};

// What one picture cell shows: the tile picture (1 to 15, or 0 for none, where the panel shows
// through) and whether the keyboard focus ring is drawn over it.
struct CellLook {
    int tile = 0;
    bool ring = false;

    friend constexpr bool operator==(const CellLook&, const CellLook&) = default;
};

// The colours the count field is drawn in by the desktop: its disabled text, its enabled text
// and its background. The mid-end picks the digits' grey from them.
struct CountColours {
    contrast::Colour disabledText;
    contrast::Colour enabledText;
    contrast::Colour background;
};

// Every length is in the toolkit's own pixels: the design's pixels scaled by the dpi the window
// is laid out for (MidEnd::layOut), which is 96 for a toolkit that scales by itself. Every call
// is made on the one event thread, from inside the MidEnd call that a front end made.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Measuring. The size of `text` on one line in the labels' font.
    virtual design::Size labelSize(std::string_view text) = 0;
    // The height of `text` in the labels' font, wrapped and centred to `width`.
    virtual int wrappedHeight(std::string_view text, int width) = 0;
    // The width the count field has for its digits, inside its frame and margins.
    virtual int countRoom() = 0;
    // The width the field needs to show `count` in `face` without scrolling it.
    virtual int countWidth(const design::CountFace& face, std::string_view count) = 0;
    virtual CountColours countColours() = 0;

    // Placing and setting. The client area below the menu bar takes `size`.
    virtual void setClientSize(design::Size size) = 0;
    // Label3, Text1 and Picture1 stand at `rect`; the status line is placed by placeStatus.
    virtual void place(Control control, const design::Rect& rect) = 0;
    // The status line stands at `rect`, on one line, or wrapped and centred where `wraps`.
    virtual void placeStatus(const design::Rect& rect, bool wraps) = 0;
    // The text of Label3, Text1 or Label1. The count field shows a new count from its start.
    virtual void setText(Control control, std::string_view text) = 0;
    virtual void setCountFace(const design::CountFace& face) = 0;
    // The grey of the count's digits, drawn on the field's face as a disabled field is.
    virtual void setCountColour(contrast::Colour digits) = 0;

    // The board. Draws picture cell `index` (0 to 15) as `look`; called only when what the cell
    // shows changed since it was last drawn, so a toolkit draws that cell and nothing else.
    virtual void drawCell(int index, const CellLook& look) = 0;
    // A screen reader's name of cell `index` changed to `name` ("7", "Blank").
    virtual void nameCell(int index, std::string_view name) = 0;
    // The board's focused cell is `index`: the cell that Tab reaches and that holds the
    // keyboard focus while the board has it (`boardHasFocus`). Called when either changes.
    virtual void focusCell(int index, bool boardHasFocus) = 0;

    // The window.
    virtual void setCaption(std::string_view caption) = 0;
    virtual void setMenuChecked(MenuItem item, bool checked) = 0;
    // A modal box with `text` and a single OK button, titled `title`, which a screen reader
    // reads whole as it opens. True where it returns once the player has closed it (a toolkit
    // with a modal loop of its own); false where it returns at once with the box still open,
    // and the toolkit calls MidEnd::messageClosed() when the player closes it. Either way the
    // player sees the finished board under the box and the next game only after it.
    virtual bool showMessage(std::string_view title, std::string_view text) = 0;
    // Tells a screen reader `text`, as it would read a new status: the result of the player's
    // action (a slide, a refusal, a new game, the board's edge). Nothing is shown.
    virtual void announce(std::string_view text) = 0;
    // Closes the window; the program, or in the page the game, ends with it.
    virtual void close() = 0;

protected:
    Toolkit() = default;
    Toolkit(const Toolkit&) = default;
    Toolkit& operator=(const Toolkit&) = default;
};

} // namespace midend
