// The window's behaviour, once for every front end: what Form1 does with each event of the
// player, where its controls stand, how its count and status line are fitted, and what each
// picture cell shows.
#pragma once

#include "boardinput.h"
#include "design.h"
#include "form1handlers.h"
#include "formwindow.h"
#include "game.h"
#include "layout.h"
#include "menus.h"
#include "screen.h"
#include "toolkit.h"

#include <array>
#include <string>
#include <string_view>

class RandomSource;

namespace midend {

// Owns the game's handlers and everything around them that a window decides: the mouse and the
// keys on the board (BoardInput), the layout for the labels' font and the dpi, the status line's
// place, the count's face and colour, the caption, the last texts shown and a record of what
// each cell shows, so that a toolkit is asked to draw a cell only when that cell changed.
//
// A front end's Form1 implements Toolkit, creates a MidEnd over it, builds its controls and
// menus bare (the texts and places come from here), calls start() before it first shows the
// window, and from then on forwards its toolkit's events: presses, releases and keys on the
// board, the board's focus coming and going, menu commands, a screen reader's press, and a new
// font, dpi or palette of the desktop. It decides nothing of its own.
//
// Points and rectangles are in the toolkit's pixels (see Toolkit), points of the board in the
// board panel's inner area, inside its frame.
class MidEnd final : private Screen, private FormWindow {
public:
    // `toolkit` and `random` are borrowed and must outlive the mid-end.
    MidEnd(Toolkit& toolkit, RandomSource& random);

    Game& game() { return m_handlers.game(); }
    const Game& game() const { return m_handlers.game(); }

    // Gives the controls their first texts, lays the window out for `dpi`, colours the count,
    // draws the sixteen cells empty and runs Form_Load, which lays out the first game.
    void start(int dpi = design::kDesignDpi);
    // The labels' font or the dpi changed: the window is laid out again and the count's face
    // chosen afresh.
    void layOut(int dpi);
    // The desktop's colours changed: the count's digits get a grey that reads on the new ones.
    void recolour();
    // The toolkit lost what it drew of the board (its surface took a new size or scale): every
    // cell is drawn again.
    void redrawBoard();
    // The title bar is the toolkit's own and cuts a long caption at the window's narrow width,
    // with no ellipsis, so that "Plinkets v.1.0.13" would read as another version: there it
    // shows the game's name alone, which it shows whole.
    void titleBarCutsCaption();

    // The main button pressed on the board at `at`; the second press of a quick pair, as the
    // toolkit reports it; released; the press taken away before its release.
    void press(design::Point at);
    void doublePress(design::Point at);
    void release(design::Point at);
    void cancelPress();
    // A key pressed on the board, `repeat` for the repeats of a held key. False where the key
    // is not the board's (held with Shift, Ctrl, Alt or the logo key): the front end passes it
    // on to the window. The ring moves before a click runs, so that a winning click's message
    // box opens over the board as the player left it.
    bool key(BoardInput::Key key, BoardInput::Held held, bool repeat);
    // Tab or Shift+Tab that leaves the focus on the board (the window's only stop, or the first
    // Tab onto it): the focus shows where it is.
    void tabbedInPlace();
    // The board got or lost the keyboard focus. Its focus going from cell to cell is neither.
    void focusIn(BoardInput::FocusCause cause);
    void focusOut();
    // The toolkit's focus went from cell to cell on the board by a way of its own (a screen
    // reader moved it): the board's focused cell is that cell from now on.
    void focusMovedTo(int index);
    // A screen reader's press of cell `index`, taken once the reader's call has returned.
    void click(int index);
    // A menu command; false for a menu, which only opens.
    bool choose(MenuItem item);
    // The win box that Toolkit::showMessage left open has been closed: the new game that the
    // winning click laid out meanwhile is drawn now.
    void messageClosed();
    // True while that box is open; the board takes no input then.
    bool messageOpen() const { return m_holding; }

    // What cell `index` shows, as last drawn.
    const CellLook& cell(int index) const;
    // The board's focused cell, 0 to 15, which Tab reaches.
    int focusCell() const { return m_input.focusCell(); }
    // The focused cell while the board has the keyboard focus, else -1.
    int focusedCell() const;
    // The cell under `at`, a point of the panel's inner area, or -1 for none.
    int cellAt(design::Point at) const;
    // Where cell `index` lies in the panel's inner area, each edge scaled on its own.
    design::Rect cellRect(int index) const;
    // The ring's two lines on cell `index`: the outer edge of the outer line, the edge between
    // the two lines, and the inner edge of the inner line, each scaled as the cells are.
    struct RingEdges {
        design::Rect outer;
        design::Rect between;
        design::Rect hole;
    };
    RingEdges ringEdges(int index) const;
    int dpi() const { return m_dpi; }
    const design::Layout& layout() const { return m_layout; }
    const design::CountFace& countFace() const { return m_countFit.face(); }
    std::string_view statusText() const { return m_status; }
    std::string_view countText() const { return m_count; }

private:
    // Screen
    void setCellPicture(int index, int tile) override;
    void clearCellPicture(int index) override;
    void setStatusText(std::string_view text) override;
    void setCountText(std::string_view text) override;
    void showWinMessage(std::string_view text) override;

    // FormWindow
    std::string caption() const override;
    void setCaption(std::string_view caption) override;
    void setMenuChecked(MenuItem item, bool checked) override;
    void closeWindow() override;

    design::StatusMeasure statusMeasure() const;
    void placeStatusLine();
    void fitCount();
    void clickCell(int cell);
    // Tells a screen reader what the player's last action did, once it is drawn.
    void sayWhatHappened();
    // While the win box is open and the toolkit's call has returned, what the game draws is
    // recorded but not drawn; draws it as one.
    void drawHeld();
    // Draws the cells whose look changed (their tile, or the ring) and moves the focus where
    // BoardInput has it.
    void showBoard();
    void showCell(int index, bool always = false);

    Toolkit& m_toolkit;
    Form1Handlers m_handlers;
    BoardInput m_input;
    int m_dpi = design::kDesignDpi;
    design::Layout m_layout = design::layoutFor(0, 0);
    design::CountFit m_countFit;
    std::string m_caption;
    bool m_nameOnlyInCaption = false;
    std::string m_status;
    std::string m_count;
    // What each cell shows, as last drawn.
    std::array<CellLook, 16> m_cells{};
    // What the player's action being carried out did, for what a screen reader is told.
    struct Happened {
        int tile = 0;         // the tile in the clicked cell before the click
        std::string count;    // the count before it
        bool refused = false; // "Try to move another number!", a new one or again
        bool won = false;     // the win box was shown
        bool newGame = false; // a menu command laid out a new game
    };
    Happened m_happened;
    // The win box is open and the toolkit returned: what the toolkit shows (the cells, the
    // status and the count) as it was when the box opened.
    bool m_holding = false;
    std::array<CellLook, 16> m_heldCells{};
    std::string m_heldStatus;
    std::string m_heldCount;
    // The focused cell and whether the board had the focus, as the toolkit was last told.
    int m_toldFocusCell = -1;
    bool m_toldBoardHasFocus = false;
};

} // namespace midend
