#!/usr/bin/python3
"""The real program read as a screen reader reads it, over AT-SPI on the accessibility bus
(run inside tests/ui/on-desktop.sh): the tree of its window before and after a slide made by a
cell's press action, and the name changes that announce it. Prints both trees.

Usage: atspi-tree.py PLINKETS
"""
import faulthandler
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from atspi import BUTTON, LABEL, TEXT, Atspi, fail  # noqa: E402
from atspi import wait_for as wait_within  # noqa: E402

TIMEOUT = 15.0


def wait_for(what, check, seen=None):
    return wait_within(what, check, TIMEOUT, seen)


def find_app(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    yield node, depth
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def press(node):
    Atspi.Action.do_action(node, 0)


def describe(node):
    role = node.get_role_name()
    text = '%s "%s"' % (role, node.get_name())
    description = node.get_description()
    if description:
        text += " (%s)" % description
    if node.get_role() == TEXT:
        text += ' text "%s"' % text_of(node)
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                target = relation.get_target(0)
                text += ' labelled by "%s"' % target.get_name()
    if node.get_role() == BUTTON and "Action" in node.get_interfaces():
        names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
        text += " actions " + ",".join(names)
    states = node.get_state_set()
    if states.contains(Atspi.StateType.FOCUSED):
        text += " focused"
    return text


def print_tree(title, app):
    print(title)
    for node, depth in walk(app):
        print("  " * (depth + 1) + describe(node))


def cells(app):
    found = [n for n, _ in walk(app) if n.get_role() == BUTTON]
    return found if len(found) == 16 else None


def roles(app):
    """The roles in the tree and how often each comes, as the time-out's report."""
    counted = {}
    for node, _ in walk(app):
        counted[node.get_role_name()] = counted.get(node.get_role_name(), 0) + 1
    return ", ".join("%d %s" % (n, role) for role, n in sorted(counted.items()))


def main():
    # A call into the accessibility bus that never returns ends the test too, with where it hung.
    faulthandler.dump_traceback_later(4 * TIMEOUT, exit=True)
    program = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL)
    try:
        app = wait_for("the program on the accessibility bus", lambda: find_app(program.pid))
        board = wait_for("its sixteen cells (buttons)", lambda: cells(app), lambda: roles(app))
        print_tree("Before:", app)

        names = [cell.get_name() for cell in board]
        for index, cell in enumerate(board):
            expected = "row %d, column %d" % (index // 4 + 1, index % 4 + 1)
            if cell.get_description() != expected:
                fail("cell %d is described as %r" % (index, cell.get_description()))
        if sorted(names) != sorted(["Blank"] + [str(t) for t in range(1, 16)]):
            fail("the cells are named %r" % names)
        count = [n for n, _ in walk(app) if n.get_role() == TEXT]
        if len(count) != 1 or count[0].get_name() != "Moves:":
            fail("no count named Moves:")

        heard = []

        def on_name(event):
            heard.append((event.source.get_role(), event.source.get_name()))

        listener = Atspi.EventListener.new(on_name)
        listener.register("object:property-change:accessible-name")

        # A tile beside the blank, pressed by its action, as a screen reader's user does.
        blank = names.index("Blank")
        beside = [c for c in (blank - 4, blank + 4) if 0 <= c < 16]
        beside += [c for c in (blank - 1, blank + 1) if c // 4 == blank // 4 and 0 <= c < 16]
        tile = beside[0]
        slid = names[tile]
        press(board[tile])
        wait_for("the slide", lambda: board[tile].get_name() == "Blank")
        print_tree("After pressing %s (row %d, column %d):" % (slid, tile // 4 + 1, tile % 4 + 1),
                   app)
        if board[blank].get_name() != slid:
            fail("the blank's cell is named %r, not %r" % (board[blank].get_name(), slid))
        if text_of(count[0]) != "1":
            fail("the count does not read 1")
        wait_for("the cells' name changes", lambda: (BUTTON, slid) in heard
                 and (BUTTON, "Blank") in heard)

        # A press on the blank is refused, and the status line's new text is announced.
        press(board[tile])
        wait_for("the refusal announced",
                 lambda: (LABEL, "Try to move another number!") in heard)
        print("Heard:", ", ".join('%s "%s"' % (Atspi.role_get_name(role), name)
                                  for role, name in heard))
        listener.deregister("object:property-change:accessible-name")
    finally:
        program.terminate()
        program.wait(timeout=10)


main()
