#!/usr/bin/python3
"""The page played by keys through Orca in a browser, as a blind player hears it: Tab onto the
board puts Orca in focus mode by itself, each cell is heard by its number first, then its place;
the board's edge, a refusal (twice), a slide, a new game, a whole game to its win box, and Exit.

Usage: page_game.py chromium|firefox BROWSER NODE SITE
    BROWSER the engine's program, NODE node, SITE the built site (web/serve.js serves it; the
    page tests' solver finds the way to the win).
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orcasession  # noqa: E402
from orcasession import Failure  # noqa: E402

ENGINE, BROWSER, NODE, SITE = sys.argv[1:5]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SERVE_JS = os.path.join(SOURCE, "web", "serve.js")
SOLVER_JS = os.path.join(SOURCE, "tests", "web", "solver.js")

# A cell as Orca reads it: its name, the number (or "Blank") first, then its place.
CELL = r"(\d+|Blank), row %d, column %d"

# The board walked in a snake from the top-left cell: every cell heard once.
# then up the first column back to the top-left cell.
WALK = ["Right"] * 3 + ["Down"] + ["Left"] * 3 + ["Down"] + ["Right"] * 3 + ["Down"] + \
    ["Left"] * 3 + ["Up"] * 3
SNAKE = [0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12, 8, 4, 0]
STEP = {"Left": -1, "Right": 1, "Up": -4, "Down": 4}


FIREFOX_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.auto": False,
    "app.normandy.enabled": False,
    "browser.tabs.warnOnClose": False,
    "browser.newtab.preload": False,
    "browser.newtabpage.enabled": False,
}


def neighbours(cell):
    return [n for n in (cell - 4, cell + 4, cell - 1 if cell % 4 else -1,
                        cell + 1 if cell % 4 < 3 else -1) if 0 <= n < 16]


def hear_cell(session, index):
    return session.expect(CELL % (index // 4 + 1, index % 4 + 1))[0].group(1)


def tile(name):
    return 0 if name == "Blank" else int(name)


class Player:
    def __init__(self, session):
        self.session = session
        self.focus = 0
        self.board = []

    def arrow_to(self, cell):
        while self.focus != cell:
            if self.focus % 4 != cell % 4:
                key = "Right" if self.focus % 4 < cell % 4 else "Left"
            else:
                key = "Down" if self.focus < cell else "Up"
            self.session.key(key)
            self.focus += STEP[key]
            hear_cell(self.session, self.focus)

    def read_board(self):
        self.arrow_to(0)
        names = {}
        self.session.key("Up")  # at the edge: the cell is not left, and that is said
        self.session.expect(r"Edge of the board")
        for key, index in zip(WALK, SNAKE[1:]):
            self.session.key(key)
            self.focus = index
            names[index] = tile(hear_cell(self.session, index))
        self.board = [names[index] for index in range(16)]
        if sorted(self.board) != list(range(16)):
            raise Failure("the cells were heard as %s" % self.board)

    def click(self, cell):
        self.arrow_to(cell)
        self.session.key("space")
        blank = self.board.index(0)
        if cell in neighbours(blank):
            self.board[blank], self.board[cell] = self.board[cell], 0


def solve(board):
    found = subprocess.run(
        [NODE, "-e", "console.log(JSON.stringify(require(process.argv[1]).solve(JSON.parse(process.argv[2]))))",
         SOLVER_JS, json.dumps(board)], stdout=subprocess.PIPE, text=True, check=True, timeout=30)
    return json.loads(found.stdout)


def test(session):
    server = subprocess.Popen(
        [NODE, "-e", "require(process.argv[1]).serve(process.argv[2], 0).then((s) => console.log(s.url))",
         SERVE_JS, SITE], stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        if not url:
            raise Failure("the site's server did not start")
        play(session, url)
    finally:
        server.terminate()
        server.wait(timeout=5)


def play(session, url):
    profile = os.path.join(session.folder, "profile")
    os.makedirs(profile)
    if ENGINE == "chromium":
        argv = [BROWSER, "--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
                "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-default-browser-check", "--user-data-dir=" + profile, url]
        env = {}
    else:
        # A profile that opens the page alone: no first-run pages, no reports, no updates.
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for name, value in FIREFOX_PREFS.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        argv = [BROWSER, "--no-remote", "--profile", profile, url]
        env = {"GNOME_ACCESSIBILITY": "1", "MOZ_ENABLE_WAYLAND": "0"}
    browser = session.launch(ENGINE, argv, env)
    # The page is played once Orca has taken its loading (it takes the events of a load in an
    # order of its own) and found the board there; keys before that go to a page Orca is still
    # reading from the top.
    table = r"SPEECH OUTPUT: 'Page has 1 table"
    session.wait_for_log(table, orcasession.START_WAIT)
    since = next(n for n, line in enumerate(session.transcript.log) if re.search(table, line))
    # The end of the event in which Orca said so: whether it reads the page from there is known.
    # (Orca 43 ends an event's log with "^^^^^ PROCESS OBJECT EVENT", Orca 48 with "^^^^^
    # FINISHED PRIORITY-N OBJECT EVENT".)
    session.wait_for_log(r"^\^+ (PROCESS|FINISHED)\b.*OBJECT EVENT", since=since)
    session.focus_window(browser, "Plinkets")
    # Orca may read the page from its top as it loads (its Say All, as it takes the load), and
    # a board reached during that reading stays in browse mode: the keys wait until Orca has
    # gone through the page. A key would stop the reading, but Orca would keep browse mode too.
    if any("WEB: Doing SayAll" in line for line in session.transcript.log[since:]):
        session.wait_for_log(r"WEB: textLines complete", since=since)
    player = Player(session)

    # Tab: the menu bar (where Orca's caret already is once the page loaded: it says nothing
    # new, and the next Tab waits until Orca has taken the focus there); Tab again: the board,
    # where Orca leaves browse mode by itself. Orca names the grid, reads the focused cell's
    # row, then says it is in focus mode.
    since = len(session.transcript.log)
    tabbed = len(session.transcript.entries)
    session.key("Tab")
    # "[menu item | Game]" in Orca 43's log, "for [menu item: 'Game']" in Orca 48's.
    session.wait_for_log(r"Dequeued object:state-changed:focused (for )?\[menu item(: '| \| )Game",
                         since=since)
    session.key("Tab")
    session.expect(r"^" + CELL % (1, 1))
    # Orca names the grid as the focus enters it; Orca 48, whose reading of the page at its load
    # ended in the grid, said "leaving table" at the first Tab instead, and names it no more.
    heard = session.transcript.spoken(tabbed)
    if not any(re.search(r"table with 4 rows 4 columns|leaving table", text) for text in heard):
        raise Failure("the board is not heard as a table: Orca said %s" % heard)
    # Orca may take the menu bar in focus mode already, and stay in it on the board.
    modes = [text for text in session.transcript.spoken(tabbed) if text in ("Focus mode", "Browse mode")]
    if modes[-1:] != ["Focus mode"]:
        raise Failure("the board is not in focus mode: Orca said %s" % (modes or "no mode"))

    # A new game from the menu, heard as begun, its count at 0; the keyboard back on the board.
    session.key("alt+g")
    session.expect(r"^New Game")
    session.key("n")
    session.expect(r"New game\. Moves: 0")
    player.read_board()

    # A cell that cannot move, pressed twice: the refusal heard both times.
    blank = player.board.index(0)
    far = next(cell for cell in range(16) if cell != blank and cell not in neighbours(blank))
    player.click(far)
    session.expect(r"Try to move another number!")
    session.key("space")
    session.expect(r"Try to move another number!")

    # Every slide heard by its tile and the count, to the win, heard whole as its box opens.
    moves = solve(player.board)
    for number, cell in enumerate(moves, 1):
        moved = player.board[cell]
        player.click(cell)
        if number < len(moves):
            session.expect(r"%d moved\. Moves: %d" % (moved, number))
    session.expect(r"You Won! Your score was %d" % len(moves))
    session.key("Return")
    session.expect(r"New game\. Moves: 0")

    # Exit: the game ends in the page, and the page says so.
    session.key("alt+g")
    session.expect(r"^New Game")
    session.key("Down")
    session.expect(r"^Exit")
    session.key("Return")
    session.expect(r"The game has ended\.")


if __name__ == "__main__":
    orcasession.run(test)
