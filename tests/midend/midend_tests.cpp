// The window's behaviour, once for every front end, on a recording toolkit: start, click,
// refusal, slide, win, new game, blanks, the focus, the status line's place and the count's
// face, and what each of them draws.
#include "boards.h"
#include "design.h"
#include "focuswalk.h"
#include "game.h"
#include "midend.h"
#include "recordingtoolkit.h"
#include "scriptedrandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Control = midend::Control;
using Key = BoardInput::Key;
using Cause = BoardInput::FocusCause;

// The middle of cell `index`, in the toolkit's pixels at `dpi`.
design::Point middleOf(int index, int dpi = design::kDesignDpi)
{
    const design::Rect cell = design::cellRect(index);
    return design::scaled(design::Point{cell.left + cell.width / 2, cell.top + cell.height / 2},
                          dpi);
}

// Solved but for the last slide: tile 15 in cell 15, the blank in cell 14.
constexpr Board kOneSlideFromSolved{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};

class MidEndTest : public ::testing::Test {
protected:
    void start(int dpi = design::kDesignDpi)
    {
        toolkit.dpi = dpi;
        midend.start(dpi);
    }
    void clickAt(int index)
    {
        midend.press(middleOf(index, toolkit.dpi));
        midend.release(middleOf(index, toolkit.dpi));
    }
    const Module1& state() { return midend.game().state(); }

    RecordingToolkit toolkit;
    ScriptedRandom random{{}, 0.0};
    midend::MidEnd midend{toolkit, random};
};

TEST_F(MidEndTest, StartGivesTheDesignsTextsAndPlacesAndDrawsTheFirstGame)
{
    start();
    EXPECT_EQ(toolkit.caption, "Plinkets v.1.0.13");
    EXPECT_EQ(toolkit.texts[Control::Label3], "Moves:");
    EXPECT_EQ(toolkit.texts[Control::Text1], "0");
    EXPECT_EQ(toolkit.texts[Control::Label1], "Good Job!");
    // At the design's font the design stands to the pixel.
    const design::Rect text1 = toolkit.places[Control::Text1];
    const design::Rect picture1 = toolkit.places[Control::Picture1];
    EXPECT_EQ((std::vector{text1.left, text1.top, text1.width, text1.height}),
              (std::vector{8, 16, 57, 27}));
    EXPECT_EQ((std::vector{picture1.left, picture1.top, picture1.width, picture1.height}),
              (std::vector{8, 48, 205, 205}));
    EXPECT_EQ(toolkit.client.width, 222);
    EXPECT_EQ(toolkit.client.height, 260);
    // "Good Job!" on one line at its place, as wide as its text.
    EXPECT_FALSE(toolkit.statusWraps);
    EXPECT_EQ(toolkit.statusPlace.left, 112);
    EXPECT_EQ(toolkit.statusPlace.top, 16);
    EXPECT_EQ(toolkit.statusPlace.width, 9 * toolkit.charWidth);
    // The first game, every cell drawn and named, no ring; the focus on cell 0, not yet taken.
    for (int index = 0; index < 16; ++index) {
        const auto at = static_cast<std::size_t>(index);
        EXPECT_EQ(toolkit.cells.at(at).tile, kAllZeroBoard.at(at)) << index;
        EXPECT_FALSE(toolkit.cells.at(at).ring);
        EXPECT_EQ(toolkit.names.at(at),
                  kAllZeroBoard.at(at) == 0 ? "Blank" : std::to_string(kAllZeroBoard.at(at)));
    }
    EXPECT_EQ(toolkit.focused, 0);
    EXPECT_FALSE(toolkit.boardHasFocus);
    // The digits' grey reads on the field: darker than the desktop's A0 grey on F0.
    EXPECT_LT(toolkit.countColour.red, 0xA0);
    EXPECT_EQ(toolkit.countColour.red, toolkit.countColour.blue);
    EXPECT_TRUE(toolkit.messages.empty());
}

// What each kind of click draws: a slide its two cells, the count and, where it changed, the
// status; a refusal only the status, once; nothing else is asked of the toolkit.
TEST_F(MidEndTest, AClickDrawsOnlyWhatChanged)
{
    start();
    toolkit.clearCounts();
    clickAt(1); // the 2 slides left into the blank of cell 0
    EXPECT_EQ(state().board[0], 2);
    EXPECT_EQ(toolkit.texts[Control::Text1], "1");
    EXPECT_EQ(toolkit.cellDraws[0], 1);
    EXPECT_EQ(toolkit.cellDraws[1], 1);
    EXPECT_EQ(toolkit.drawsInAll(), 2);
    EXPECT_EQ(toolkit.names[0], "2");
    EXPECT_EQ(toolkit.names[1], "Blank");
    // The press moved the board's focused cell to the pressed one. "Good Job!" was shown
    // already: not set or placed again; the count's face is kept.
    EXPECT_EQ(toolkit.calls,
              (std::vector<std::string>{"focus 1", "draw 0", "draw 1", "text Text1"}));

    toolkit.clearCounts();
    clickAt(15); // cannot move
    EXPECT_EQ(toolkit.texts[Control::Label1], std::string(kTryAnother));
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"focus 15", "text Label1", "place Label1"}));
    toolkit.clearCounts();
    clickAt(15); // refused again: the same text, nothing to draw
    EXPECT_TRUE(toolkit.calls.empty());
    EXPECT_EQ(toolkit.texts[Control::Text1], "1");

    toolkit.clearCounts();
    clickAt(0); // the 2 slides back: "Good Job!" again
    EXPECT_EQ(toolkit.drawsInAll(), 2);
    EXPECT_EQ(toolkit.texts[Control::Label1], "Good Job!");
    EXPECT_EQ(toolkit.texts[Control::Text1], "2");
}

TEST_F(MidEndTest, TheWinIsToldInABoxTitledWithTheNameThenANewGameBegins)
{
    start();
    midend.game().state().board = kOneSlideFromSolved;
    midend.game().state().moves = 26;
    midend.focusIn(Cause::Pointer);
    midend.press(middleOf(15));
    toolkit.calls.clear();
    midend.release(middleOf(15));
    ASSERT_EQ(toolkit.messages, std::vector<std::string>{"Plinkets|You Won! Your score was 27"});
    // The box opened over the solved board, then the new game was drawn.
    const auto message = std::find(toolkit.calls.begin(), toolkit.calls.end(), "message");
    EXPECT_NE(std::find(toolkit.calls.begin(), message, "draw 14"), message);
    EXPECT_EQ(state().board, kAllZeroBoard);
    EXPECT_EQ(toolkit.texts[Control::Text1], "0");
}

TEST_F(MidEndTest, MenuCommandsRunTheirHandlers)
{
    start();
    clickAt(1);
    EXPECT_TRUE(midend.choose(MenuItem::blanks2));
    EXPECT_EQ(toolkit.marks[MenuItem::blanks1], false);
    EXPECT_EQ(toolkit.marks[MenuItem::blanks2], true);
    EXPECT_EQ(blanksOn(state().board), 2);
    EXPECT_EQ(toolkit.texts[Control::Text1], "0");
    EXPECT_TRUE(midend.choose(MenuItem::blanks1));
    EXPECT_EQ(toolkit.marks[MenuItem::blanks1], true);
    EXPECT_EQ(blanksOn(state().board), 2); // from the next game on
    EXPECT_TRUE(midend.choose(MenuItem::mnunewgame));
    EXPECT_EQ(blanksOn(state().board), 1);
    EXPECT_FALSE(midend.choose(MenuItem::mnuGame));
    EXPECT_FALSE(toolkit.closed);
    EXPECT_TRUE(midend.choose(MenuItem::mnuExit));
    EXPECT_TRUE(toolkit.closed);
}

// The one walk of the focus that every front end plays with its own events.
TEST_F(MidEndTest, TheFocusWalk)
{
    start();
    for (const focuswalk::Step& step : focuswalk::kSteps) {
        switch (step.act) {
        case focuswalk::Act::Click:
            midend.focusIn(Cause::Pointer);
            clickAt(step.cell);
            break;
        case focuswalk::Act::Left:
            midend.key(Key::Left, {}, false);
            break;
        case focuswalk::Act::Right:
            midend.key(Key::Right, {}, false);
            break;
        case focuswalk::Act::Up:
            midend.key(Key::Up, {}, false);
            break;
        case focuswalk::Act::Down:
            midend.key(Key::Down, {}, false);
            break;
        case focuswalk::Act::LeaveWindow:
            midend.focusOut();
            break;
        case focuswalk::Act::ComeBack:
            midend.focusIn(Cause::Activation);
            break;
        }
        SCOPED_TRACE(std::string(focuswalk::nameOf(step.act)) + " " + std::to_string(step.cell));
        EXPECT_EQ(toolkit.focused, step.focus);
        EXPECT_EQ(toolkit.ringCell(), step.ring ? step.focus : -1);
        EXPECT_EQ(toolkit.boardHasFocus, step.act != focuswalk::Act::LeaveWindow);
    }
}

TEST_F(MidEndTest, TheRingRedrawsOnlyTheCellsItLeavesAndReaches)
{
    start();
    midend.tabbedInPlace();
    EXPECT_EQ(toolkit.ringCell(), 0);
    toolkit.clearCounts();
    midend.key(Key::Right, {}, false);
    EXPECT_EQ(toolkit.calls, (std::vector<std::string>{"draw 0", "draw 1", "focus 1"}));
    toolkit.clearCounts();
    midend.key(Key::Up, {}, false); // the edge: nothing changes
    EXPECT_TRUE(toolkit.calls.empty());
    // Space clicks the focused cell: the 2 slides, and the ring stays on cell 1, now blank.
    toolkit.clearCounts();
    EXPECT_TRUE(midend.key(Key::Activate, {}, false));
    EXPECT_EQ(state().board[0], 2);
    EXPECT_EQ(toolkit.cells[1], (midend::CellLook{0, true}));
    EXPECT_EQ(toolkit.drawsInAll(), 2);
    // A held Space clicks once.
    EXPECT_TRUE(midend.key(Key::Activate, {}, true));
    EXPECT_EQ(toolkit.texts[Control::Text1], "1");
}

// A screen reader moves the toolkit's focus to another cell: the board's focus follows, so that
// the arrows go on and Space clicks where the player heard the focus.
TEST_F(MidEndTest, TheFocusFollowsACellThatAReaderFocused)
{
    start(); // the blank in cell 0, the 2 beside it in cell 1
    midend.tabbedInPlace();
    midend.focusMovedTo(5);
    EXPECT_EQ(toolkit.focused, 5);
    EXPECT_EQ(toolkit.ringCell(), 5);
    midend.key(Key::Up, {}, false);
    EXPECT_EQ(toolkit.focused, 1);
    EXPECT_TRUE(midend.key(Key::Activate, {}, false));
    EXPECT_EQ(state().board[0], 2);
    midend.focusMovedTo(16); // no cell: the focus stays
    midend.focusMovedTo(-1);
    EXPECT_EQ(toolkit.focused, 1);
}

TEST_F(MidEndTest, KeysHeldWithAModifierAreTheWindows)
{
    start();
    midend.tabbedInPlace();
    for (const BoardInput::Held held :
         {BoardInput::Held{true, false, false, false}, BoardInput::Held{false, true, false, false},
          BoardInput::Held{false, false, true, false},
          BoardInput::Held{false, false, false, true}}) {
        EXPECT_FALSE(midend.key(Key::Right, held, false));
        EXPECT_FALSE(midend.key(Key::Activate, held, false));
    }
    EXPECT_EQ(toolkit.focused, 0);
    EXPECT_EQ(toolkit.texts[Control::Text1], "0");
}

TEST_F(MidEndTest, ADoubleClickSlidesOnceAndAPressCarriedOffClicksNothing)
{
    start();
    midend.press(middleOf(1));
    midend.release(middleOf(1));
    midend.doublePress(middleOf(1));
    midend.release(middleOf(1));
    EXPECT_EQ(toolkit.texts[Control::Text1], "1");
    midend.press(middleOf(0));
    midend.release(middleOf(4)); // released on another cell
    midend.press(middleOf(0));
    midend.cancelPress();
    midend.release(middleOf(0));
    EXPECT_EQ(toolkit.texts[Control::Text1], "1");
    midend.click(0); // a screen reader's press
    EXPECT_EQ(toolkit.texts[Control::Text1], "2");
    midend.click(16); // no cell
    EXPECT_EQ(toolkit.texts[Control::Text1], "2");
}

// The refusal is too long for one line beside the count: it wraps, centred, in the strip
// between the count field and the board's right edge, and the board stands clear of it.
TEST_F(MidEndTest, TheStatusLineWrapsInItsStripWhereOneLineRunsPastTheBoard)
{
    start();
    clickAt(15);
    EXPECT_TRUE(toolkit.statusWraps);
    const design::Rect place = toolkit.statusPlace;
    EXPECT_EQ(place.left, design::kStatusStrip.left);
    EXPECT_EQ(place.top, design::kStatusStrip.top);
    EXPECT_EQ(place.width, design::kStatusStrip.width);
    EXPECT_LE(place.top + place.height, toolkit.places[Control::Picture1].top);
    clickAt(1);
    EXPECT_FALSE(toolkit.statusWraps);
    EXPECT_EQ(toolkit.statusPlace.left, design::kLabel1At.x);
}

// A larger font of the desktop moves the count, the status line and the board down as far as
// the labels need, never sideways, and the window grows as much.
TEST_F(MidEndTest, ATallerFontMovesTheRestDown)
{
    toolkit.labelHeight = 20;
    start();
    EXPECT_EQ(toolkit.places[Control::Text1].top, 20);
    EXPECT_EQ(toolkit.places[Control::Text1].left, 8);
    EXPECT_EQ(toolkit.statusPlace.top, 20);
    // Two lines of 20 for the refusal in the 144-pixel strip: the band beside the count is 40.
    EXPECT_EQ(toolkit.places[Control::Picture1].top, 20 + 40);
    EXPECT_EQ(toolkit.client.height, 260 + 12);
    // The font goes back: so do the places.
    toolkit.labelHeight = 13;
    midend.layOut(design::kDesignDpi);
    EXPECT_EQ(toolkit.places[Control::Picture1].top, 48);
    EXPECT_EQ(toolkit.client.height, 260);
}

// At 150% every place is the design's scaled, each edge on its own; a point of the scaled
// board maps back to the cell drawn under it.
TEST_F(MidEndTest, AWindowLaidOutForAHigherDpiScalesEveryPlace)
{
    start(144);
    EXPECT_EQ(toolkit.client.width, 333);
    EXPECT_EQ(toolkit.client.height, 390);
    EXPECT_EQ(toolkit.places[Control::Picture1].top, 72);
    EXPECT_EQ(toolkit.places[Control::Text1].width, 86); // 8 -> 12, 65 -> 98
    EXPECT_EQ(toolkit.statusPlace.left, 168);
    const design::Rect cell5 = midend.cellRect(5);
    EXPECT_EQ((std::vector{cell5.left, cell5.top, cell5.width, cell5.height}),
              (std::vector{77, 77, 75, 75}));
    for (int index = 0; index < 16; ++index) {
        const design::Rect cell = midend.cellRect(index);
        EXPECT_EQ(midend.cellAt({cell.left, cell.top}), index);
        EXPECT_EQ(midend.cellAt({cell.left + cell.width - 1, cell.top + cell.height - 1}), index);
    }
    EXPECT_EQ(midend.cellAt({0, 0}), -1);
    clickAt(1);
    EXPECT_EQ(state().board[0], 2);
}

// Counts that fit keep the design's face; a longer one gets the largest condensed face in
// which it fits whole, chosen only when the count gains or loses a digit.
TEST_F(MidEndTest, TheCountsFaceChangesOnlyWithItsNumberOfDigits)
{
    toolkit.room = 36; // four digits of 9 pixels fit, five do not
    start();
    EXPECT_EQ(toolkit.countFace, (design::CountFace{false, 12}));
    const int facesAtStart = toolkit.countFaceSets;
    midend.game().state().moves = 9998;
    clickAt(1); // 9999: the design's face holds four digits
    EXPECT_EQ(toolkit.countFaceSets, facesAtStart);
    midend.game().state().moves = 99998;
    clickAt(0); // 99999: condensed, 6 pixels a digit at 12 points
    EXPECT_EQ(toolkit.texts[Control::Text1], "99999");
    EXPECT_EQ(toolkit.countFace, (design::CountFace{true, 12}));
    EXPECT_EQ(toolkit.countFaceSets, facesAtStart + 1);
    toolkit.clearCounts();
    midend.game().state().moves = 1000000;
    clickAt(1); // 1000001: seven condensed digits fit at 10 points
    EXPECT_EQ(toolkit.countFace, (design::CountFace{true, 10}));
    EXPECT_EQ(toolkit.countFaceSets, 1);
    toolkit.clearCounts();
    clickAt(0); // 1000002: seven digits, the face stays, nothing measured
    EXPECT_EQ(toolkit.texts[Control::Text1], "1000002");
    EXPECT_EQ(toolkit.countFaceSets, 0);
    EXPECT_EQ(toolkit.measures, 0);
    midend.choose(MenuItem::mnunewgame);
    EXPECT_EQ(toolkit.countFace, (design::CountFace{false, 12}));
}

TEST_F(MidEndTest, ACaptionThatATitleBarWouldCutShowsTheNameAlone)
{
    start();
    midend.titleBarCutsCaption();
    EXPECT_EQ(toolkit.caption, "Plinkets");
}

TEST_F(MidEndTest, ANewSurfaceHasEveryCellDrawnAgain)
{
    start();
    midend.tabbedInPlace();
    toolkit.clearCounts();
    midend.redrawBoard();
    EXPECT_EQ(toolkit.drawsInAll(), 16);
    EXPECT_EQ(toolkit.cells[0], (midend::CellLook{0, true}));
    EXPECT_EQ(toolkit.cells[1], (midend::CellLook{2, false}));
}

TEST_F(MidEndTest, NewColoursOfTheDesktopGiveTheDigitsAGreyThatReads)
{
    start();
    toolkit.colours = {{0x60, 0x60, 0x60}, {0xFF, 0xFF, 0xFF}, {0x20, 0x20, 0x20}}; // dark
    midend.recolour();
    EXPECT_GT(toolkit.countColour.red, 0x60);
}

// What a screen reader is told of each result: the slide with its tile and count, every
// refusal (the same text again too), a new game however it began, the board's edge.
TEST_F(MidEndTest, EveryResultIsToldToTheScreenReaderOnce)
{
    start();
    EXPECT_TRUE(toolkit.said.empty());
    clickAt(1);
    clickAt(15);
    clickAt(15);
    midend.tabbedInPlace();
    midend.key(Key::Up, {}, false);    // cell 15 is on the bottom row: up goes on
    midend.key(Key::Right, {}, false); // the right edge
    midend.key(Key::Right, {}, true);  // its repeat: told once
    midend.choose(MenuItem::mnunewgame);
    midend.choose(MenuItem::blanks1); // no new game
    midend.choose(MenuItem::blanks2);
    EXPECT_EQ(toolkit.said,
              (std::vector<std::string>{"2 moved. Moves: 1", "Try to move another number!",
                                        "Try to move another number!", "Edge of the board",
                                        "New game. Moves: 0", "New game. Moves: 0"}));
    toolkit.said.clear();
    midend.game().state().board = kOneSlideFromSolved;
    midend.click(15);
    // The win box itself is read by the reader as it opens; after it, the new game.
    EXPECT_EQ(toolkit.messages.size(), 1U);
    EXPECT_EQ(toolkit.said, std::vector<std::string>{"New game. Moves: 0"});
}

// The page's box returns at once: the finished board stays drawn under it, the board takes no
// input, and the new game is drawn (and told) only when the box closes.
TEST_F(MidEndTest, ABoxThatStaysOpenHoldsTheNewGameUntilItCloses)
{
    toolkit.messagesStayOpen = true;
    start();
    midend.game().state().board = kOneSlideFromSolved;
    midend.game().state().moves = 26;
    midend.tabbedInPlace();
    for (int step = 0; step < 3; ++step) {
        midend.key(Key::Down, {}, false);
    }
    for (int step = 0; step < 3; ++step) {
        midend.key(Key::Right, {}, false);
    }
    // Space on cell 15: the 15 slides home and the game is won. The board was never drawn
    // from kOneSlideFromSolved, so only the cells that the click changed count.
    toolkit.clearCounts();
    midend.key(Key::Activate, {}, false);
    ASSERT_EQ(toolkit.messages.size(), 1U);
    EXPECT_TRUE(midend.messageOpen());
    EXPECT_EQ(toolkit.cells[14].tile, 15); // solved: the blank in the last cell
    EXPECT_EQ(toolkit.cells[15].tile, 0);
    EXPECT_EQ(toolkit.texts[Control::Text1], "27");
    EXPECT_TRUE(toolkit.said.empty());
    const int drawsBefore = toolkit.drawsInAll();
    // Nothing goes in while the box is open; the focus leaving the board for the box redraws
    // the ring's cell as the finished board has it.
    midend.click(1);
    midend.press(middleOf(1));
    midend.release(middleOf(1));
    EXPECT_TRUE(midend.key(Key::Left, {}, false));
    EXPECT_FALSE(midend.choose(MenuItem::mnunewgame));
    midend.focusOut();
    EXPECT_EQ(toolkit.drawsInAll(), drawsBefore + 1);
    EXPECT_EQ(toolkit.cells[15], (midend::CellLook{0, false}));
    EXPECT_EQ(toolkit.texts[Control::Text1], "27");

    midend.messageClosed();
    EXPECT_FALSE(midend.messageOpen());
    for (int index = 0; index < 16; ++index) {
        EXPECT_EQ(toolkit.cells.at(static_cast<std::size_t>(index)).tile,
                  kAllZeroBoard.at(static_cast<std::size_t>(index)));
    }
    EXPECT_EQ(toolkit.names[0], "Blank");
    EXPECT_EQ(toolkit.texts[Control::Text1], "0");
    EXPECT_EQ(toolkit.said, std::vector<std::string>{"New game. Moves: 0"});
    midend.focusIn(Cause::Pointer);
    clickAt(1);
    EXPECT_EQ(toolkit.texts[Control::Text1], "1");
}

} // namespace
