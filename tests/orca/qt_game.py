#!/usr/bin/python3
"""The Qt window played by keys through Orca, as a blind player hears it: the board's cells
walked with the arrows (each read by what it shows and where), the count field reached by Tab,
the menus opened from their keys, with the board's focus back when they close, and every
result of a key spoken: the board's edge, a refusal (twice), a slide, the win and a new game.

Usage: qt_game.py PLINKETS NEARWIN

NEARWIN is the probe preloaded into the program that starts it one slide from completion: its
one blank in the third row's last cell, the 12 below it.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orcasession  # noqa: E402
from orcasession import Failure  # noqa: E402

# A cell as Orca reads it: what it shows, as a button ("push button" on Debian 12's AT-SPI,
# "button" on later ones), then where it is.
CELL = r"^(\d+|Blank)\.? (?:push )?button"

# The board walked in a snake from the top-left cell, which has the focus when the game opens:
# across the first row, down, back along the second, and so on; every cell is heard once.
WALK = ["Right"] * 3 + ["Down"] + ["Left"] * 3 + ["Down"] + ["Right"] * 3 + ["Down"] + \
    ["Left"] * 3
SNAKE = [0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12]


# What the game tells the player of a result, as Orca speaks it: at the start of an utterance,
# after the role of what says it.
SAID = r"^(?:notification )?%s"


def place(index):
    return r"row %d, column %d" % (index // 4 + 1, index % 4 + 1)


def hear_cell(session, index):
    name, _ = session.expect(CELL, place(index))
    return name.group(1)


def test(session):
    program = session.launch("plinkets", [sys.argv[1]],
                             {"QT_QPA_PLATFORM": "xcb", "LD_PRELOAD": sys.argv[2]})
    session.focus_window(program, "Plinkets")
    session.expect(r"Plinkets")
    first = hear_cell(session, 0)

    # Orca's review of the window by lines (the keypad's 8, then 7 for each line above) goes on
    # from the board's first row to the count, the status line and the label above them: the
    # board's panel is no window of its own.
    session.key("KP_Up")
    session.expect(r"^%s " % first)
    session.key("KP_Home", "KP_Home")
    above = " / ".join(session.said_since_key(2))
    for words in (r"Moves:", r"\b0\b", r"Good Job!"):
        if not re.search(words, above):
            raise Failure("the lines above the board were heard as %r" % above)

    # Every cell read by its tile's number, or "Blank", and its place: the fifteen tiles and
    # one blank of a new game, each once.
    names = [first]
    for key, index in zip(WALK, SNAKE[1:]):
        session.key(key)
        names.append(hear_cell(session, index))
    expected = sorted([str(tile) for tile in range(1, 16)] + ["Blank"])
    if sorted(names) != expected:
        raise Failure("the cells were heard as %s" % names)

    # Tab goes on to the count, read with its label as a field that cannot be typed in, with
    # its value when Orca is asked where it is (the keypad's Enter); Shift+Tab comes back to the
    # board's focused cell.
    session.key("Tab")
    session.expect(r"Moves:", r"read only")
    session.key("KP_Enter")
    session.expect(r"Moves:", r"\b0\b")
    session.key("shift+Tab")
    hear_cell(session, SNAKE[-1])

    # The menus open from their keys and read their items; once they are closed by Escape, the
    # board has the focus again, and the arrows go on from the cell it was on.
    session.key("alt+g")
    session.expect(r"^New Game")
    session.key("Down")
    session.expect(r"^Exit")
    session.key("Escape", "alt+o")
    session.expect(r"^Blanks")
    session.key("Escape", "Escape")
    hear_cell(session, SNAKE[-1])
    session.key("Right")
    hear_cell(session, 13)

    # Each result of a key is spoken by itself. Up to the top row, and once more at its edge.
    for index in (9, 5, 1):
        session.key("Up")
        hear_cell(session, index)
    session.key("Up")
    session.expect(SAID % r"Edge of the board")
    # The 2 cannot move: refused, and refused again in the same words.
    for _ in range(2):
        session.key("space")
        session.expect(SAID % r"Try to move another number!")
    # Onto the 11, beside the blank: it slides right, and back.
    session.key("Down", "Down", "Right")
    session.key("space")
    session.expect(SAID % r"11 moved\. Moves: 1")
    session.key("Right")
    session.key("space")
    session.expect(SAID % r"11 moved\. Moves: 2")
    # Down onto the 12, whose slide wins: the win box is read whole as it opens; once it is
    # closed, the new game is spoken.
    session.key("Down")
    hear_cell(session, 15)
    session.key("space", modal=True)
    session.expect(r"You Won! Your score was 3")
    session.key("Return", modal=True)
    session.expect(SAID % r"New game\. Moves: 0")
    # The private X server has no window manager to give the game's window the keyboard back.
    session.focus_window(program, "Plinkets")
    # Game > New Game from the keys.
    session.key("alt+g")
    session.expect(r"^New Game")
    session.key("n")
    session.expect(SAID % r"New game\. Moves: 0")


if __name__ == "__main__":
    orcasession.run(test)
