// What the player does on the board, in toolkit-free terms, and which cell that clicks. The page
// keeps this here until the desktop windows share the same rule.
#pragma once

// One per window; it holds no game state.
//
// A click is a press and a release of the main button on the same cell. The second press of a
// quick pair on the cell that took the first click clicks nothing (the tile it moved stays
// where it went); on another cell it is an ordinary press. A tap is a click.
class BoardInput {
public:
    // Pointer. `cell` is the picture cell under the pointer, 0 to 15, or -1 for none
    // (design::cellAt gives it from a point of the panel's inner area).
    void press(int cell);
    void doublePress(int cell);
    // The cell the release clicks, 0 to 15, or -1 for no click.
    int release(int cell);
    // The press was taken away (capture lost).
    void cancel();

    // Keyboard, while the board has the keyboard focus. Activate is Space or Enter.
    enum class Key { Left, Right, Up, Down, Activate };
    // An arrow moves the focus one cell (stopping at the board's edges) and shows it; Activate
    // returns the focused cell as a click (and shows the focus), else -1.
    int key(Key key);
    // Tab and Shift+Tab show the focus; focus by a mouse press does not.
    void focusIn(bool byKeyboard);
    void focusOut();
    int focusCell() const { return m_focusCell; }
    bool focusShown() const { return m_focusShown; }

private:
    int m_pressed = -1;
    int m_lastClicked = -1;
    int m_focusCell = 0;
    bool m_focusShown = false;
};
