// Form1 in the browser: the game's window drawn by the page, which forwards the player's input.
#pragma once

#include "boardinput.h"
#include "form1handlers.h"
#include "formwindow.h"
#include "layout.h"
#include "screen.h"

#include <string>

class RandomSource;

// The page is the toolkit: it makes the controls this asks for, measures their texts, draws
// the pictures and turns DOM events into the calls below. Every design place, text and menu
// comes from here, and every event of the player is decided here; the page holds no rule.
//
// One Form1 exists while the page runs. Its constructor builds the controls and the menus and
// lays them out; start() is Form_Load, run before the page first shows the window.
class Form1 final : public Screen, public FormWindow {
public:
    explicit Form1(RandomSource& random);

    void start();
    // The player chose the menu command `item` (a MenuItem value); a menu only opens.
    void choose(int item);

    // The board, at the point (x, y) of the panel's inner area in design pixels, or for the
    // keyboard while the board has the focus (a BoardInput::Key value, `repeat` for the repeats
    // of a held key). A click that results goes to Image1_Click; the page then shows the focus
    // as BoardInput says.
    void press(int x, int y);
    void doublePress(int x, int y);
    void release(int x, int y);
    void cancelPress();
    void key(int key, bool repeat);
    void focusIn(bool byKeyboard);
    void focusOut();

    // Screen
    void setCellPicture(int index, int tile) override;
    void clearCellPicture(int index) override;
    void setStatusText(std::string_view text) override;
    void setCountText(std::string_view text) override;
    // The page's modal box; the module sleeps in it (asyncify) until the player has closed it,
    // so the finished board stays in view and the winning click starts the new game only then.
    void showWinMessage(std::string_view text) override;

    // FormWindow
    std::string caption() const override { return m_caption; }
    void setCaption(std::string_view caption) override;
    void setMenuChecked(MenuItem item, bool checked) override;
    void closeWindow() override;

private:
    // Places the controls for the labels' font as the page measures it (design::layoutFor).
    void layOut();
    void createMenus();
    void placeStatusLine();
    void fitCount();
    void colourCount();
    void click(int cell);
    void showFocus();

    Form1Handlers m_handlers;
    BoardInput m_input;
    design::Layout m_layout = design::layoutFor(0, 0);
    design::CountFit m_countFit;
    std::string m_caption;
    std::string m_status;
    std::string m_count;
};
