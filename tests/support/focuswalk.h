// One walk of the keyboard focus over the board, in the player's terms, with where the focus is
// and whether its ring shows after each step: the mid-end's tests play it against a recording
// toolkit, and each front end's tests play it with its own real events (the page's read it as
// JSON), so that the three windows keep one rule.
#pragma once

#include <array>

namespace focuswalk {

enum class Act {
    Click, // a mouse click on `cell`
    Left,  // the arrow keys
    Right,
    Up,
    Down,
    LeaveWindow, // another window takes the keyboard
    ComeBack,    // the game's window is activated again
};

struct Step {
    Act act;
    int cell;  // for Click; -1 otherwise
    int focus; // the board's focused cell afterwards
    bool ring; // whether the ring shows on it
};

// From a click on the blank of a board whose tiles stay put (a cell that cannot move is
// refused, and every arrow only moves the focus): the edges stop the focus, a click hides the
// ring and moves the focus there, any arrow shows it, leaving the window hides it, and the
// window's activation brings the focus back with the ring still hidden.
inline constexpr std::array kSteps = {
    Step{Act::Click, 0, 0, false},        Step{Act::Up, -1, 0, true},
    Step{Act::Left, -1, 0, true},         Step{Act::Right, -1, 1, true},
    Step{Act::Right, -1, 2, true},        Step{Act::Right, -1, 3, true},
    Step{Act::Right, -1, 3, true},        Step{Act::Down, -1, 7, true},
    Step{Act::Down, -1, 11, true},        Step{Act::Down, -1, 15, true},
    Step{Act::Down, -1, 15, true},        Step{Act::Left, -1, 14, true},
    Step{Act::Click, 9, 9, false},        Step{Act::Up, -1, 5, true},
    Step{Act::LeaveWindow, -1, 5, false}, Step{Act::ComeBack, -1, 5, false},
    Step{Act::Left, -1, 4, true},
};

inline constexpr const char* nameOf(Act act)
{
    switch (act) {
    case Act::Click:
        return "click";
    case Act::Left:
        return "left";
    case Act::Right:
        return "right";
    case Act::Up:
        return "up";
    case Act::Down:
        return "down";
    case Act::LeaveWindow:
        return "leave";
    case Act::ComeBack:
        return "back";
    }
    return "?";
}

} // namespace focuswalk
