// What the player does on the board, in toolkit-free terms, and which cell that clicks: the one
// rule every front end follows for the mouse and the keyboard on the sixteen picture cells.
#pragma once

// One per window; it holds no game state, only what the pointer and the keyboard focus are
// doing. A front end translates its toolkit's events into these calls and hands every cell they
// return to Form1Handlers::Image1_Click; it draws the focus where focusCell() says, and only
// while focusShown() is true.
//
// Cells are picture cell indexes, 0 to 15, row by row from the top left; -1 stands for no cell
// (a point on the panel's inset edge, or outside the board). design::cellAt gives the cell
// under a point of the panel's inner area.
//
// The pointer: a click is a press and a release of the main button on the same cell. The second
// press of a double-click, which toolkits report as an event of its own, makes no click when it
// lands on the cell that the first press clicked: a double-click on a tile slides it once, not
// there and back. On any other cell (two quick clicks near the common edge of two cells) it is
// an ordinary press.
//
// The keyboard focus: the board keeps one focused cell, cell 0 until the player moves it, and
// keeps it while the board loses and regains the keyboard focus. An arrow moves it one cell,
// stopping at the board's edges; Space or Enter clicks the focused cell. A held arrow goes on
// moving it, but a held Space or Enter clicks once, as a held mouse button does. The focus is
// shown while the player works the board by keyboard: it appears when the board gets the focus
// by Tab or Shift+Tab or on any key, and hides again on a mouse press or when the board loses
// the focus. A mouse press also moves the focused cell to the pressed cell, so that arrows go
// on from where the player last clicked.
class BoardInput {
public:
    // A press of the main button on `cell`.
    void press(int cell);
    // The second press of a quick pair, as the toolkit reports it, on `cell`.
    void doublePress(int cell);
    // A release of the main button on `cell`: the cell it clicks, 0 to 15, or -1 for no click.
    int release(int cell);
    // The press was taken away before its release (the window lost the mouse capture): the
    // release that may still come clicks nothing.
    void cancel();

    enum class Key { Left, Right, Up, Down, Activate }; // Activate: Space or Enter
    // What the toolkit reports held down with a key.
    struct Held {
        bool shift = false;
        bool control = false;
        bool alt = false;
        bool logo = false;
    };
    // The arrows, Space and Enter are the board's only when pressed alone: held with Shift,
    // Ctrl, Alt or the logo key they belong to the window (its menus, the desktop's shortcuts),
    // and the front end passes them on instead of calling key().
    static constexpr bool takesKeyWith(Held held)
    {
        return !held.shift && !held.control && !held.alt && !held.logo;
    }
    // A key pressed while the board has the keyboard focus; `repeat` for the repeats that the
    // toolkit reports while the key is held. Shows the focus. An arrow moves the focused cell
    // and returns -1; Activate returns the focused cell as a click, or -1 when it repeats.
    int key(Key key, bool repeat = false);
    // The cell beside `cell` in the arrow's direction, or -1 where the board ends there (and
    // for Activate): the rule by which the focus moves, and a screen reader moves between cells.
    static int neighbour(int cell, Key direction);
    // How the board got the keyboard focus.
    enum class FocusCause {
        Keyboard,   // Tab or Shift+Tab; also Tab that leaves the focus on the board, its only stop
        Pointer,    // a press on the board
        Activation, // the window became active again, or the page's window came back
        Menus,      // the menus closed and gave the focus back to the board
    };
    // The board got the keyboard focus. By Keyboard it shows the focus; by Pointer or Activation
    // it does not; from the Menus it shows it as it was shown when the board lost the focus, so
    // that a player who opened a menu from the keys finds the ring where it was.
    void focusIn(FocusCause cause);
    void focusOut();
    // The toolkit moved its focus to `cell` by a way of its own (a screen reader's review of the
    // board, the browser's focus): the focused cell follows it, and the ring, where it shows.
    void focusOn(int cell);
    // True from focusIn() to focusOut(): the board has the keyboard focus.
    bool hasFocus() const { return m_hasFocus; }
    // The focused cell, 0 to 15.
    int focusCell() const { return m_focus; }
    // True while the window draws the focus on focusCell().
    bool focusShown() const { return m_focusShown; }

private:
    // The cell a press began on, which its release on the same cell clicks; -1 for none.
    int m_pressed = -1;
    // The cell the last release clicked, until the next press: the second press of a
    // double-click there is no press of its own.
    int m_clicked = -1;
    int m_focus = 0;
    bool m_focusShown = false;
    bool m_hasFocus = false;
    // Whether the focus was shown when the board last lost it.
    bool m_shownAtFocusOut = false;
};
