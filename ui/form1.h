// Form1, the game's only window on Qt: the move count, the status line, the board and the menus.
#pragma once

#include "form1handlers.h"
#include "formwindow.h"
#include "game.h"
#include "screen.h"

#include <array>
#include <map>
#include <QMainWindow>

class PictureCell;
class QAction;
class QLabel;
class QLineEdit;
class RandomSource;

// The Qt glue of the window: it builds the controls and menus from the shared design and turns
// clicks and menu commands into the shared handlers' calls. Creating it runs Form_Load, so a new
// Form1 holds a mixed first game before it is first shown.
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

    Game& game() { return m_handlers.game(); }
    const Game& game() const { return m_handlers.game(); }

private:
    void createControls();
    void createMenus();
    void placeStatusLine();
    PictureCell* Image1(int index) const;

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

    QLabel* m_label1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    std::array<PictureCell*, 16> m_image1{};
    std::map<MenuItem, QAction*> m_checkable;
};
