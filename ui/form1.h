// Form1, the game's only window on Qt: the move count, the status line, the board and the menus.
#pragma once

#include "midend.h"
#include "toolkit.h"

#include <array>
#include <map>
#include <memory>
#include <QMainWindow>

class Announcer;
class BoardPanel;
class CountField;
class PictureCell;
class QAction;
class QLabel;
class RandomSource;

// The Qt toolkit under the window's shared behaviour (midend::MidEnd): it builds the controls
// and menus bare, measures, places and draws what the mid-end asks, and hands the mid-end the
// desktop's events (the cells hand it the mouse, the keys and the focus on the board). Creating
// it runs Form_Load, so a new Form1 holds a mixed first game before it is first shown.
//
// The board's keyboard focus is the widget focus of its focused cell, the window's one Tab
// stop with the count field, which the window gives it when it is first activated.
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
class Form1 final : public QMainWindow, private midend::Toolkit {
    Q_OBJECT

public:
    // `random` is borrowed and must outlive the window.
    explicit Form1(RandomSource& random, QWidget* parent = nullptr);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    Game& game() { return m_midEnd.game(); }
    const Game& game() const { return m_midEnd.game(); }
    // The title bar is Qt's own, which cuts a long caption (see MidEnd::titleBarCutsCaption).
    void titleBarCutsCaption() { m_midEnd.titleBarCutsCaption(); }

signals:
    // A cell's name changed: a screen reader is told once the drawing is over.
    void namesChanged();

protected:
    // A new font, style or palette of the desktop re-lays the window and recolours the count.
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createMenus();
    PictureCell* Image1(int index) const;
    // The label that measures texts as Label1 shows them, one line or wrapped.
    QLabel& statusProbe(std::string_view text, bool wraps) const;

    // midend::Toolkit
    design::Size labelSize(std::string_view text) override;
    int wrappedHeight(std::string_view text, int width) override;
    int countRoom() override;
    int countWidth(const design::CountFace& face, std::string_view count) override;
    midend::CountColours countColours() override;
    void setClientSize(design::Size size) override;
    void place(midend::Control control, const design::Rect& rect) override;
    void placeStatus(const design::Rect& rect, bool wraps) override;
    void setText(midend::Control control, std::string_view text) override;
    void setCountFace(const design::CountFace& face) override;
    void setCountColour(contrast::Colour digits) override;
    void drawCell(int index, const midend::CellLook& look) override;
    void nameCell(int index, std::string_view name) override;
    void focusCell(int index, bool boardHasFocus) override;
    void setCaption(std::string_view caption) override;
    void setMenuChecked(MenuItem item, bool checked) override;
    bool showMessage(std::string_view title, std::string_view text) override;
    void announce(std::string_view text) override;
    void close() override;

    midend::MidEnd m_midEnd;
    QLabel* m_label3 = nullptr;
    QLabel* m_label1 = nullptr;
    // Never shown, and no control of the window: it measures texts as Label1 would show them.
    std::unique_ptr<QLabel> m_statusProbe;
    CountField* m_text1 = nullptr;
    BoardPanel* m_picture1 = nullptr;
    std::array<PictureCell*, 16> m_image1{};
    // A cell's new name is still to be told to a screen reader.
    bool m_namesToTell = false;
    // Tells a screen reader what the player's action did; never seen.
    Announcer* m_announcer = nullptr;
    std::map<MenuItem, QAction*> m_checkable;
};
