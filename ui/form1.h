// Form1, the game's only window: the move count, the status line, the board and the menus.
#pragma once

#include "game.h"
#include "screen.h"

#include <array>
#include <QMainWindow>

class PictureCell;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class RandomSource;

// The window owns the one game and draws it. Creating it runs Form_Load, so a new Form1 holds
// a mixed first game before it is first shown. Every handler runs to its end, drawing included,
// before the next event is taken.
class Form1 final : public QMainWindow, public Screen {
    Q_OBJECT

public:
    // `random` is borrowed and must outlive the window.
    explicit Form1(RandomSource& random, QWidget* parent = nullptr);

    Game& game() { return m_game; }
    const Game& game() const { return m_game; }

    // The controls, for tests and benchmarks.
    QLabel* Label1() const { return m_label1; }
    QLabel* Label3() const { return m_label3; }
    QLineEdit* Text1() const { return m_text1; }
    QFrame* Picture1() const { return m_picture1; }
    PictureCell* Image1(int index) const;
    QAction* mnunewgame() const { return m_mnunewgame; }
    QAction* mnuExit() const { return m_mnuExit; }
    QAction* blanks1() const { return m_blanks1; }
    QAction* blanks2() const { return m_blanks2; }

    // The window's handlers.
    void Form_Load();
    void mnunewgame_Click();
    void mnuExit_Click();
    void blanks1_Click();
    void blanks2_Click();
    void Image1_Click(int Index);

    // Screen
    void setCellPicture(int index, int tile) override;
    void clearCellPicture(int index) override;
    void setStatusText(std::string_view text) override;
    void setCountText(std::string_view text) override;
    void showWinMessage(std::string_view text) override;

private:
    void createControls();
    void createMenus();
    void placeStatusLine();

    RandomSource& m_random;
    Game m_game;

    QLabel* m_label3 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_label1 = nullptr;
    QFrame* m_picture1 = nullptr;
    std::array<PictureCell*, 16> m_image1{};
    QAction* m_mnunewgame = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_blanks1 = nullptr;
    QAction* m_blanks2 = nullptr;
};
