// What the player does on the board, and which cell that clicks.
#include "boardinput.h"

void BoardInput::press(int cell)
{
    m_pressed = cell;
    m_lastClicked = -1;
    // The keyboard goes on from the cell the mouse last pressed, and the mouse hides its focus.
    m_focusShown = false;
    if (cell >= 0) {
        m_focusCell = cell;
    }
}

void BoardInput::doublePress(int cell)
{
    if (cell >= 0 && cell == m_lastClicked) {
        m_pressed = -1;
        m_lastClicked = -1;
        return;
    }
    press(cell);
}

int BoardInput::release(int cell)
{
    const int clicked = (m_pressed >= 0 && cell == m_pressed) ? cell : -1;
    m_pressed = -1;
    m_lastClicked = clicked;
    return clicked;
}

void BoardInput::cancel()
{
    m_pressed = -1;
}

int BoardInput::key(Key key)
{
    m_focusShown = true;
    m_lastClicked = -1;
    const int column = m_focusCell % 4;
    const int row = m_focusCell / 4;
    switch (key) {
    case Key::Left:
        m_focusCell -= column > 0 ? 1 : 0;
        break;
    case Key::Right:
        m_focusCell += column < 3 ? 1 : 0;
        break;
    case Key::Up:
        m_focusCell -= row > 0 ? 4 : 0;
        break;
    case Key::Down:
        m_focusCell += row < 3 ? 4 : 0;
        break;
    case Key::Activate:
        return m_focusCell;
    }
    return -1;
}

void BoardInput::focusIn(bool byKeyboard)
{
    m_focusShown = byKeyboard;
}

void BoardInput::focusOut()
{
    m_focusShown = false;
    m_pressed = -1;
}
