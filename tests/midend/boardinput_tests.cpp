// What the mouse and the keys on the board click, and where the keyboard focus stands, as
// tables of what the player does; and the names a screen reader reads for the cells.
#include "accessiblenames.h"
#include "boardinput.h"
#include "design.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Key = BoardInput::Key;
using Cause = BoardInput::FocusCause;

// One thing the player does, as a front end reports it to BoardInput.
struct Event {
    // play() switches on this with no default case, so a new kind also needs a case there; without
    // one, its events would do nothing and the rows using them would test less than they say.
    enum class Kind { Press, DoublePress, Release, Cancel, KeyPress, FocusIn, FocusOut };
    Kind kind;
    // The builders below fill this struct by position, so the order of the fields matters: kind,
    // cell, key, cause, repeat. The defaults are what a builder leaves unset, and play() reads
    // only the fields that belong to the kind. The default of -1 lies off the cells.
    int cell = -1; // Press, DoublePress, Release
    Key key = Key::Activate;
    Cause cause = Cause::Pointer; // FocusIn
    bool repeat = false;          // KeyPress
};

Event press(int cell)
{
    return {Event::Kind::Press, cell};
}
Event doublePress(int cell)
{
    return {Event::Kind::DoublePress, cell};
}
// The cell is where the pointer is let go, which may differ from the pressed one; -1 means off the
// cells.
Event release(int cell)
{
    return {Event::Kind::Release, cell};
}
// Ends a press without a click: in press(5), cancel(), release(5) the release finds nothing to
// complete.
Event cancel()
{
    return {Event::Kind::Cancel};
}
Event key(Key key)
{
    return {Event::Kind::KeyPress, -1, key};
}
// The repeat of a held key.
Event held(Key key)
{
    // The -1 and Cause::Pointer only fill the places before `repeat`; play() passes on just the
    // key and the repeat flag for a key press.
    return {Event::Kind::KeyPress, -1, key, Cause::Pointer, true};
}
// Of the four causes, the keyboard is the one that shows the focus whatever its state was before.
Event tabIn()
{
    return {Event::Kind::FocusIn, -1, Key::Activate, Cause::Keyboard};
}
Event clickIn()
{
    return {Event::Kind::FocusIn, -1, Key::Activate, Cause::Pointer};
}
// The window becoming active again: the focus returns to its old cell but hidden, even if it was
// shown when it was lost.
Event activated()
{
    return {Event::Kind::FocusIn, -1, Key::Activate, Cause::Activation};
}
// The one cause whose result depends on earlier events: the focus comes back shown or hidden, as
// it was at the last focusOut().
Event fromMenus()
{
    return {Event::Kind::FocusIn, -1, Key::Activate, Cause::Menus};
}
Event focusOut()
{
    return {Event::Kind::FocusOut};
}

// What the events did: the cells clicked, in order, and the focus afterwards.
struct Outcome {
    std::vector<int> clicks;
    int focus = 0;
    // Whether the focus is visible after the last event; states in between are not recorded, so a
    // row that cares about one must end there.
    bool shown = false;
};

// Runs the events through a BoardInput of its own, so no press, focus or double-click state
// carries over from one row to the next.
Outcome play(const std::vector<Event>& events)
{
    BoardInput input;
    Outcome outcome;
    // release() and key() answer with the clicked cell, or a negative number for no click.
    // Dropping the negatives lets a row expect {} when nothing was clicked.
    const auto clicked = [&outcome](int cell) {
        if (cell >= 0) {
            outcome.clicks.push_back(cell);
        }
    };
    for (const Event& event : events) {
        switch (event.kind) {
        case Event::Kind::Press:
            input.press(event.cell);
            break;
        case Event::Kind::DoublePress:
            input.doublePress(event.cell);
            break;
        case Event::Kind::Release:
            clicked(input.release(event.cell));
            break;
        case Event::Kind::Cancel:
            input.cancel();
            break;
        case Event::Kind::KeyPress:
            clicked(input.key(event.key, event.repeat));
            break;
        case Event::Kind::FocusIn:
            input.focusIn(event.cause);
            break;
        case Event::Kind::FocusOut:
            input.focusOut();
            break;
        }
        // Checked after every event, not just at the end, so a focus that leaves the board and
        // comes back is still caught. These must be EXPECT and not ASSERT, since ASSERT returns
        // without a value and play() returns an Outcome.
        EXPECT_GE(input.focusCell(), 0);
        EXPECT_LT(input.focusCell(), 16);
    }
    outcome.focus = input.focusCell();
    outcome.shown = input.focusShown();
    return outcome;
}

// A row that compares clicks only; rows that also care about the focus use FocusCase.
struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<int> clicks;
};

TEST(BoardInput, PointerClicksAreAPressAndAReleaseOnOneCell)
{
    // A double press is swallowed only when it completes a pair on a cell just clicked. In the
    // triple click, the first release clicks 5, the first double press and its release give
    // nothing, and the next double press counts as a fresh press, so its release clicks 5 again:
    // {5, 5}. Where the first press clicked nothing, or clicked another cell, the double press
    // acts as an ordinary one. In the last row the key's click lands on 5 because the press had
    // moved the focus there.
    const Case cases[] = {
        {"a click", {press(5), release(5)}, {5}},
        {"released on another cell", {press(5), release(6)}, {}},
        {"released off the cells", {press(5), release(-1)}, {}},
        {"pressed off the cells", {press(-1), release(-1)}, {}},
        {"a release alone", {release(5)}, {}},
        {"one press, two releases", {press(5), release(5), release(5)}, {5}},
        {"the capture lost", {press(5), cancel(), release(5)}, {}},
        {"a click after a lost capture", {press(5), cancel(), press(5), release(5)}, {5}},
        {"a second press takes over", {press(5), press(6), release(6)}, {6}},
        {"two slow clicks on one cell", {press(5), release(5), press(5), release(5)}, {5, 5}},
        // A double-click: the toolkit reports its second press as a double press.
        {"a double-click", {press(5), release(5), doublePress(5), release(5)}, {5}},
        {"a click after a double-click",
         {press(5), release(5), doublePress(5), release(5), press(5), release(5)},
         {5, 5}},
        {"a triple click: the third press is a press",
         {press(5), release(5), doublePress(5), release(5), doublePress(5), release(5)},
         {5, 5}},
        {"two quick clicks on two cells",
         {press(4), release(4), doublePress(0), release(0)},
         {4, 0}},
        {"a quick pair whose first press clicked nothing",
         {press(5), release(6), doublePress(5), release(5)},
         {5}},
        {"a quick pair after a lost capture",
         {press(5), cancel(), doublePress(5), release(5)},
         {5}},
        {"a double press released elsewhere", {doublePress(5), release(6)}, {}},
        {"a double press off the cells", {press(5), release(5), doublePress(-1), release(-1)}, {5}},
        {"cells past the board are none", {press(16), release(16), press(-7), release(-7)}, {}},
        {"a key click between the two presses keeps the pair",
         {press(5), release(5), key(Key::Activate), doublePress(5), release(5)},
         {5, 5}},
    };
    // All rows run even when one fails, and `what` names the failing one.
    for (const Case& c : cases) {
        EXPECT_EQ(play(c.events).clicks, c.clicks) << c.what;
    }
}

struct FocusCase {
    const char* what;
    std::vector<Event> events;
    std::vector<int> clicks;
    // The cell that has the focus at the end, 0-15; it is kept even while the focus is hidden or
    // lost.
    int focus;
    bool shown;
};

TEST(BoardInput, ArrowsMoveTheFocusAndActivateClicksIt)
{
    // Cells run row by row, so right adds 1 and down adds 4: from 0, right and down give 1, then
    // 5. A key acts at once even when the focus was hidden, so Down from a fresh board reaches 4
    // and does not merely show cell 0. A swallowed double press hides the focus but does not move
    // it: after a click on 10, Left goes to 9, and the double press on 10 leaves it at 9. Repeats
    // move arrows but never click, so a held Space gives one click.
    const FocusCase cases[] = {
        {"nothing yet: cell 0, hidden", {}, {}, 0, false},
        {"Tab shows it on cell 0", {tabIn()}, {}, 0, true},
        {"focus by a mouse press does not show it", {clickIn()}, {}, 0, false},
        {"right and down", {tabIn(), key(Key::Right), key(Key::Down)}, {}, 5, true},
        {"left and up stop at the top left", {tabIn(), key(Key::Left), key(Key::Up)}, {}, 0, true},
        {"right stops at the edge",
         {tabIn(), key(Key::Right), key(Key::Right), key(Key::Right), key(Key::Right)},
         {},
         3,
         true},
        {"right does not wrap to the next row",
         {key(Key::Down), key(Key::Right), key(Key::Right), key(Key::Right), key(Key::Right)},
         {},
         7,
         true},
        {"down stops at the bottom",
         {key(Key::Down), key(Key::Down), key(Key::Down), key(Key::Down)},
         {},
         12,
         true},
        {"left does not wrap to the row above", {key(Key::Down), key(Key::Left)}, {}, 4, true},
        {"Activate clicks the focused cell",
         {tabIn(), key(Key::Down), key(Key::Right), key(Key::Activate), key(Key::Activate)},
         {5, 5},
         5,
         true},
        {"any key shows the focus", {clickIn(), key(Key::Activate)}, {0}, 0, true},
        {"losing the focus hides it and keeps its cell",
         {tabIn(), key(Key::Right), focusOut()},
         {},
         1,
         false},
        {"Tab back shows it where it was",
         {tabIn(), key(Key::Right), focusOut(), tabIn()},
         {},
         1,
         true},
        {"the window's activation brings the focus back hidden",
         {tabIn(), key(Key::Right), focusOut(), activated()},
         {},
         1,
         false},
        {"the menus give it back shown where it was shown",
         {tabIn(), key(Key::Right), focusOut(), fromMenus()},
         {},
         1,
         true},
        {"the menus give it back hidden where it was hidden",
         {tabIn(), key(Key::Right), press(2), focusOut(), fromMenus()},
         {},
         2,
         false},
        {"the menus give it back hidden after an activation",
         {tabIn(), focusOut(), activated(), focusOut(), fromMenus()},
         {},
         0,
         false},
        {"a press hides it and moves it to the pressed cell",
         {tabIn(), press(10), release(10)},
         {10},
         10,
         false},
        {"arrows go on from the pressed cell",
         {press(10), release(10), key(Key::Right)},
         {10},
         11,
         true},
        {"the second press of a double-click hides it too",
         {press(10), release(10), key(Key::Left), doublePress(10), release(10)},
         {10},
         9,
         false},
        {"a press off the cells hides it and leaves its cell",
         {tabIn(), key(Key::Right), press(-1), release(-1)},
         {},
         1,
         false},
        {"a press released elsewhere still moves it", {press(15), release(14)}, {}, 15, false},
        {"a held arrow goes on moving",
         {tabIn(), key(Key::Right), held(Key::Right), held(Key::Right), held(Key::Right)},
         {},
         3,
         true},
        {"a held Space clicks once",
         {tabIn(), key(Key::Activate), held(Key::Activate), held(Key::Activate)},
         {0},
         0,
         true},
        {"a repeat alone clicks nothing but shows the focus", {held(Key::Activate)}, {}, 0, true},
        {"Space pressed again clicks again",
         {key(Key::Activate), held(Key::Activate), key(Key::Activate)},
         {0, 0},
         0,
         true},
    };
    for (const FocusCase& c : cases) {
        // One run serves all three checks, so clicks, focus and visibility describe the same
        // sequence of events.
        const Outcome outcome = play(c.events);
        EXPECT_EQ(outcome.clicks, c.clicks) << c.what;
        EXPECT_EQ(outcome.focus, c.focus) << c.what;
        EXPECT_EQ(outcome.shown, c.shown) << c.what;
    }
}

// The pointer's cell comes from design::cellAt; on a scaled window from its point taken back to
// the design's pixels, which must land in the cell the window draws there.
// The board's keys pressed alone are the board's; held with any of Shift, Ctrl, Alt or the logo
// key they are the window's, which every front end then passes on.
TEST(BoardInput, TheBoardsKeysAreItsOwnOnlyWhenPressedAlone)
{
    using Held = BoardInput::Held;
    EXPECT_TRUE(BoardInput::takesKeyWith(Held{}));
    const struct {
        const char* what = nullptr;
        // The four flags are filled by position, in the order the rows show: Shift, Ctrl, Alt,
        // logo key.
        Held held;
    } withOthers[] = {
        {"Shift", {true, false, false, false}},
        {"Ctrl", {false, true, false, false}},
        {"Alt", {false, false, true, false}},
        {"the logo key", {false, false, false, true}},
        {"Ctrl and Shift", {true, true, false, false}},
    };
    for (const auto& row : withOthers) {
        EXPECT_FALSE(BoardInput::takesKeyWith(row.held)) << row.what;
    }
}

TEST(BoardInput, APointOfAScaledPanelMapsBackToTheCellDrawnThere)
{
    // 96 dpi is the design's own size; the others are 125, 150, 175, 200, 250 and 300 percent, so
    // both whole and fractional scales are covered.
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        // Adding 48, half of 96, makes the integer division round to the nearest pixel. At 120 dpi
        // design pixel 1 goes to (120 + 48) / 96 = 1, while a plain 1 * 96 / 120 on the way back
        // would truncate to 0, so the inverse has to allow for this rounding.
        const auto scaled = [dpi](int pixels) { return (pixels * dpi + 48) / 96; };
        for (int index = 0; index < 16; ++index) {
            const design::Rect cell = design::cellRect(index);
            const int left = scaled(cell.left);
            // The far edge is scaled as a position, not as a scaled width added to `left`: two
            // cells that share an edge in the design then share it on the window too, with no gap
            // or overlap from rounding.
            const int right = scaled(cell.left + cell.width);
            const int top = scaled(cell.top);
            const int bottom = scaled(cell.top + cell.height);
            // `right` and `bottom` are the first pixels past the cell, so the last ones inside are
            // one less. The first and last pixels are where a rounding error would show.
            for (const int x : {left, (left + right) / 2, right - 1}) {
                for (const int y : {top, bottom - 1}) {
                    EXPECT_EQ(
                        design::cellAt(design::designPixel(x, dpi), design::designPixel(y, dpi)),
                        index)
                        << "pixel " << x << "," << y << " at " << dpi << " dpi";
                }
            }
        }
        // The inset edge and the far edge belong to no cell.
        EXPECT_EQ(design::cellAt(design::designPixel(scaled(1) - 1, dpi), 30), -1) << dpi;
        // The first pixel past the far edge, at 144 dpi (28944 + 48) / 96 = 302. The 30 is already
        // a design pixel, so only x is put through the scaling.
        EXPECT_EQ(design::cellAt(design::designPixel(scaled(201), dpi), 30), -1) << dpi;
        // A point left of or above the panel must stay negative. Integer division truncates toward
        // zero, so -1 * 96 / 192 would give 0, a pixel of the panel.
        EXPECT_EQ(design::designPixel(-1, dpi), -1);
    }
}

TEST(AccessibleNames, ACellIsNamedByItsTileAndDescribedByItsPlace)
{
    struct NameCase {
        int tile;
        const char* name;
    };
    // Tile 0 is the blank, which is named by a word; the two-digit tiles check that the whole
    // number is read.
    for (const NameCase c : {NameCase{0, "Blank"}, NameCase{1, "1"}, NameCase{7, "7"},
                             NameCase{10, "10"}, NameCase{15, "15"}}) {
        EXPECT_EQ(accessible::cellName(c.tile), c.name);
    }
    struct PlaceCase {
        int index;
        const char* place;
    };
    // Indexes count from 0 but places from 1: index 6 is row 6 / 4 + 1 = 2, column 6 % 4 + 1 = 3.
    // Indexes 3 and 4 check the step from the end of one row to the start of the next.
    for (const PlaceCase c : {PlaceCase{0, "row 1, column 1"}, PlaceCase{3, "row 1, column 4"},
                              PlaceCase{4, "row 2, column 1"}, PlaceCase{6, "row 2, column 3"},
                              PlaceCase{12, "row 4, column 1"}, PlaceCase{15, "row 4, column 4"}}) {
        EXPECT_EQ(accessible::cellPlace(c.index), c.place);
    }
    // In one text the number comes first.
    EXPECT_EQ(accessible::cellNameAt("5", 4), "5, row 2, column 1");
    // cellNameAt() takes the name as text and not the tile's number, so the blank is passed by its
    // word.
    EXPECT_EQ(accessible::cellNameAt("Blank", 15), "Blank, row 4, column 4");
    EXPECT_EQ(accessible::kCountName, "Moves:");
}

} // namespace
