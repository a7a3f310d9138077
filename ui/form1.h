// Form1, the game's only window on Qt: the move count, the status line, the board and the menus.
#pragma once

#include "boardinput.h"
#include "form1handlers.h"
#include "formwindow.h"
#include "game.h"
#include "layout.h"
#include "screen.h"

#include <array>
#include <map>
#include <memory>
#include <QMainWindow>

class PictureCell;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class RandomSource;

// The Qt glue of the window: it builds the controls and menus from the shared design and turns
// the mouse and the keys on the board (through the shared BoardInput) and menu commands into
// the shared handlers' calls. Creating it runs Form_Load, so a new Form1 holds a mixed first
// game before it is first shown.
//
// The board's keyboard focus is the widget focus of its focused cell, the window's one Tab
// stop, which the window gives it when it is first activated; the arrows move it, Space and
// Enter click it, and the ring that shows it is drawn only while the player uses the keys.
// A screen reader finds each cell as a button named by its tile and described by its place,
// the count field named "Moves:" (Label3 is its buddy), and the status line as a label whose
// name changes with its text.
//
// The controls carry the names of the design as object names ("Label3", "Text1", "Label1",
// "Picture1", "Image1_0" ... "Image1_15"), and the menu items theirs ("mnunewgame", "mnuExit",
// "blanks1", "blanks2"), so that tests find them with findChild.
//
// Each click and command runs to its end, drawing included, before the next event is taken,
// except the click that wins: its message box runs its own modal event loop until the player
// presses OK (tests close it from a timer that this loop runs), and only then does that click
// start the new game and return.
class Form1 final : public QMainWindow, private Screen, private FormWindow {
    Q_OBJECT

public:
    // `random` is borrowed and must outlive the window.
    explicit Form1(RandomSource& random, QWidget* parent = nullptr);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Game& game() { return m_handlers.game(); }
    const Game& game() const { return m_handlers.game(); }

protected:
    // A new font, style or palette of the desktop re-lays the window and recolours the count.
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createMenus();
    // Places the controls for the labels' current font: the design itself at the default font.
    void layOut();
    void placeStatusLine();
    // Measures status texts in the status line's font, with a hidden label of its own.
    design::StatusMeasure statusMeasure() const;
    // Gives the count field the largest face, up to the design's, that shows its count whole.
    void fitCount();
    // Gives the disabled count field's digits a readable contrast with its background.
    void colourCount();
    PictureCell* Image1(int index) const;
    // The picture cell under a point of the board panel's inner area, or -1 for none.
    static int cellAt(QPoint inPanel);
    void boardReleased(QPoint inPanel);
    void boardKey(BoardInput::Key key, bool repeat);
    void boardFocusEntered(Qt::FocusReason reason);
    void boardFocusLeft();
    // Makes the board's focused cell its one Tab stop and draws the ring where BoardInput says.
    void showFocus();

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

    Form1Handlers m_handlers;
    // What the mouse and the keys on the board are doing, for all sixteen cells together.
    BoardInput m_boardInput;

    design::Layout m_layout = design::layoutFor(0, 0);
    // The face the count field shows its count in, for the m_countWidth pixels it has for it.
    design::CountFit m_countFit;
    int m_countWidth = 0;
    QLabel* m_label3 = nullptr;
    QLabel* m_label1 = nullptr;
    // Never shown, and no control of the window: it measures texts as Label1 would show them.
    std::unique_ptr<QLabel> m_statusProbe;
    QLineEdit* m_text1 = nullptr;
    QFrame* m_picture1 = nullptr;
    std::array<PictureCell*, 16> m_image1{};
    std::map<MenuItem, QAction*> m_checkable;
};
