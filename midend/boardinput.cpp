// What the player does on the board, and which cell that clicks.
#include "boardinput.h"

namespace {

bool isCell(int cell)
{
    return cell >= 0 && cell < 16;
}

} // namespace

void BoardInput::press(int cell)
{
    // A press off the board stores -1 and leaves the focused cell alone, so m_focus stays within 0
    // to 15.
    m_pressed = isCell(cell) ? cell : -1;
    m_clicked = -1;
    m_focusShown = false;
    if (isCell(cell)) {
        m_focus = cell;
    }
}

void BoardInput::doublePress(int cell)
{
    // m_clicked is set only by a release that clicked, so after a cancelled or dragged-off first
    // press this one counts as an ordinary press.
    if (isCell(cell) && cell == m_clicked) {
        // The second half of a double-click on the tile just clicked: it has slid already.
        m_pressed = -1;
        // With both cells forgotten, the coming release returns -1, and a further doublePress here
        // acts as a plain press.
        m_clicked = -1;
        m_focusShown = false;
        return;
    }
    press(cell);
}

int BoardInput::release(int cell)
{
    const int clicked = isCell(cell) && cell == m_pressed ? cell : -1;
    m_pressed = -1;
    if (clicked >= 0) {
        m_clicked = clicked;
    }
    return clicked;
}

void BoardInput::cancel()
{
    m_pressed = -1;
}

int BoardInput::key(Key key, bool repeat)
{
    m_focusShown = true;
    if (key == Key::Activate) {
        return repeat ? -1 : m_focus;
    }
    const int next = neighbour(m_focus, key);
    if (next >= 0) {
        m_focus = next;
    }
    return -1;
}

int BoardInput::neighbour(int cell, Key direction)
{
    // Cell 7 is row 1, column 3: Right gives -1 instead of running on to cell 8, while Down gives
    // 11.
    const int row = cell / 4;
    const int column = cell % 4;
    switch (direction) {
    case Key::Left:
        return column > 0 ? cell - 1 : -1;
    case Key::Right:
        return column < 3 ? cell + 1 : -1;
    case Key::Up:
        return row > 0 ? cell - 4 : -1;
    case Key::Down:
        return row < 3 ? cell + 4 : -1;
    case Key::Activate:
        break;
    }
    return -1;
}

void BoardInput::focusIn(FocusCause cause)
{
    m_hasFocus = true;
    m_focusShown =
        cause == FocusCause::Keyboard || (cause == FocusCause::Menus && m_shownAtFocusOut);
}

void BoardInput::focusOut()
{
    // Must be read before the flags below are cleared; a second focusOut in a row stores false.
    m_shownAtFocusOut = m_hasFocus && m_focusShown;
    m_hasFocus = false;
    m_focusShown = false;
}

void BoardInput::focusOn(int cell)
{
    if (cell >= 0 && cell < 16) {
        m_focus = cell;
    }
}
