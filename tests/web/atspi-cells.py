#!/usr/bin/python3
"""The page's board as a screen reader meets it, over AT-SPI on the accessibility bus (the one
browser of a private desktop, tests/ui/on-desktop.sh), for screenreader.test.js, which looks at
the screen and the count. Prints JSON.

Usage: atspi-cells.py read     the sixteen cells (their names, descriptions and actions), the
                               menu bar's menus, the count, the status line and the number of
                               the board's rows
       atspi-cells.py CELL     presses cell CELL (0 to 15) by its first action, as Orca's user
                               presses it, and waits until its name is "Blank": the cells' names,
                               and the rest as above
                               (fails within seconds where the cell offers no action)
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import re  # noqa: E402

from atspi import Atspi, GLib, fail, wait_for  # noqa: E402

# The browser may take a while to build its tree for the bus; a slide takes no time.
FIND_TIMEOUT = 20.0
SLIDE_TIMEOUT = 5.0
# A cell's name: its number or "Blank", then its place.
NAME = re.compile(r"^(\d+|Blank), row [1-4], column [1-4]$")
CELL = Atspi.Role.TABLE_CELL


def walk(node, depth=0):
    # A browser's tree is deep but small; its documents of other tabs are not there.
    yield node
    if depth > 60:
        return
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child, depth + 1)


def find_board():
    """The board's sixteen cells in the browser on the bus, in the order of the page, or None
    while they are not there."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is None:
            continue
        try:
            found = [node for node in walk(app)
                     if node.get_role() == CELL and NAME.match(node.get_name() or "")]
        except GLib.Error:
            continue  # a part of the tree that went while it was read
        if len(found) == 16:
            return found
    return None


def text_of(node):
    """What a node reads as: its text, or else its children's names (a status bar's line)."""
    if "Text" in node.get_interfaces():
        text = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        if text.strip("\ufffc"):
            return text
    return "".join(node.get_child_at_index(i).get_name() or ""
                   for i in range(node.get_child_count()))


def window_of(cell):
    """The rest of the window as read, in the page that holds `cell` (not in the browser's own
    menus): the menu bar's menus, the count, the status line."""
    page = cell
    while page.get_role_name() not in ("document web", "document frame"):
        page = page.get_parent()
    nodes = list(walk(page))
    bars = [node for node in nodes if node.get_role_name() == "menu bar"]
    menus = [bar.get_child_at_index(i).get_name() for bar in bars[:1]
             for i in range(bar.get_child_count())]
    counts = [node for node in nodes if node.get_role_name() in ("entry", "text")
              and node.get_name() == "Moves:"]
    statuses = [node for node in nodes if node.get_role_name() == "status bar"]
    grids = [node for node in nodes if node.get_role() == Atspi.Role.TABLE]
    rows = [grid.get_child_at_index(i) for grid in grids[:1] for i in range(grid.get_child_count())]
    return {"menus": menus, "count": [text_of(node) for node in counts],
            "status": [text_of(node) for node in statuses],
            "rows": len([row for row in rows if row.get_role() == Atspi.Role.TABLE_ROW])}


def actions(node):
    if "Action" not in node.get_interfaces():
        return []
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def main():
    board = wait_for("the sixteen cells of the board", find_board, FIND_TIMEOUT)
    if sys.argv[1] == "read":
        print(json.dumps({"cells": [{"name": cell.get_name(), "description": cell.get_description(),
                                     "actions": actions(cell)} for cell in board],
                          **window_of(board[0])}))
        return
    cell = board[int(sys.argv[1])]
    # Firefox tells the bus of a cell's action a moment after its name.
    wait_for("the cell to offer an action", lambda: actions(cell), SLIDE_TIMEOUT)
    Atspi.Action.do_action(cell, 0)
    wait_for("the cell to be the blank after its action",
             lambda: cell.get_name().startswith("Blank,"), SLIDE_TIMEOUT)
    print(json.dumps({"cells": [node.get_name() for node in board], **window_of(board[0])}))


main()
