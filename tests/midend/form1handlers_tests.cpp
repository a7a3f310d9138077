// The shared handlers of Form1 on a fake window: start-up, the menu commands and the clicks.
#include "blankssteps.h"
#include "boards.h"
#include "form1handlers.h"
#include "formwindow.h"
#include "recordingscreen.h"
#include "scriptedrandom.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// A window that remembers its caption, its marks and whether it was closed, and logs each call
// together with how many drawings the screen had seen by then, so that tests see the order.
class FakeWindow final : public FormWindow {
public:
    explicit FakeWindow(const RecordingScreen& screen) : m_screen(screen) {}

    std::string caption() const override { return title; }
    void setCaption(std::string_view caption) override
    {
        title = caption;
        log.push_back("caption after " + std::to_string(m_screen.frames.size()) + " drawings");
    }
    void setMenuChecked(MenuItem item, bool checked) override
    {
        marks[item] = checked;
        ++markCalls;
    }
    void closeWindow() override { ++closes; }

    std::string title = "Plinkets";
    // The design checks "1".
    std::map<MenuItem, bool> marks{{MenuItem::blanks1, true}, {MenuItem::blanks2, false}};
    int markCalls = 0;
    int closes = 0;
    std::vector<std::string> log;

private:
    const RecordingScreen& m_screen;
};

class Handlers : public ::testing::Test {
protected:
    Handlers() : window(screen), handlers(screen, window, random) {}

    const Module1& state() { return handlers.game().state(); }

    RecordingScreen screen;
    ScriptedRandom random{{}, 0.0};
    FakeWindow window;
    Form1Handlers handlers;
};

TEST_F(Handlers, FormLoadSeedsOnceSetsTheCaptionThenLaysOutTheFirstGame)
{
    // Values that Form_Load must overwrite before the first game is laid out.
    handlers.game().state().blankcount = 2;
    handlers.game().state().boardsize = 0;

    handlers.Form_Load();

    EXPECT_EQ(random.randomizeCalls, 1);
    EXPECT_EQ(random.drawsBeforeRandomize, 0);
    EXPECT_EQ(window.title, "Plinkets v.1.0.13");
    EXPECT_EQ(window.log, std::vector<std::string>{"caption after 0 drawings"});
    EXPECT_EQ(state().boardsize, 4);
    EXPECT_EQ(state().blankcount, 1);
    EXPECT_TRUE(state().gameon);
    EXPECT_EQ(state().board, kAllZeroBoard);
    EXPECT_EQ(state().moves, 0);
    EXPECT_EQ(screen.count, "0");
    EXPECT_EQ(screen.status, "Good Job!");
    // One drawing per slide of the 15-slide walk, and the new game's own.
    EXPECT_EQ(screen.frames.size(), 16U);
    // Start-up leaves the marks as the design set them.
    EXPECT_EQ(window.markCalls, 0);
}

TEST_F(Handlers, TheCaptionExtendsWhateverTheWindowShows)
{
    window.title = "Other";
    handlers.Form_Load();
    EXPECT_EQ(window.title, "Other v.1.0.13");
}

// Each Blanks handler sets the value and both marks; only Blanks > 2 and New Game start a game.
TEST_F(Handlers, BlanksAndNewGameSetValuesAndMarksExplicitly)
{
    handlers.Form_Load();
    int blanksOfGame = 1;
    for (const BlanksStep& step : kBlanksSteps) {
        // A move and a refusal, so that a new game shows as a fresh count and status.
        handlers.game().state().moves = 7;
        screen.setCountText("7");
        screen.setStatusText("Try to move another number!");
        const Board before = state().board;
        const int marksBefore = window.markCalls;
        const auto drawsBefore = random.drawsTaken;

        ASSERT_TRUE(handlers.choose(step.item));

        EXPECT_EQ(state().blankcount, step.blankcount);
        EXPECT_EQ(window.marks[MenuItem::blanks1], step.blankcount == 1);
        EXPECT_EQ(window.marks[MenuItem::blanks2], step.blankcount == 2);
        EXPECT_EQ(window.markCalls - marksBefore, step.item == MenuItem::mnunewgame ? 0 : 2);
        if (step.newGame) {
            blanksOfGame = step.blankcount;
            EXPECT_GT(random.drawsTaken, drawsBefore);
            EXPECT_EQ(state().moves, 0);
            EXPECT_EQ(screen.count, "0");
            EXPECT_EQ(screen.status, "Good Job!");
        } else {
            EXPECT_EQ(random.drawsTaken, drawsBefore);
            EXPECT_EQ(state().board, before);
            EXPECT_EQ(state().moves, 7);
            EXPECT_EQ(screen.status, "Try to move another number!");
        }
        EXPECT_EQ(blanksOn(state().board), blanksOfGame);
    }
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(random.randomizeCalls, 1);
}

TEST_F(Handlers, ExitClosesTheWindowAndChangesNothingElse)
{
    handlers.Form_Load();
    const Board before = state().board;
    EXPECT_TRUE(handlers.choose(MenuItem::mnuExit));
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(state().board, before);
}

TEST_F(Handlers, MenusThatOnlyOpenRunNoHandler)
{
    handlers.Form_Load();
    const auto draws = random.drawsTaken;
    for (const MenuItem menu : {MenuItem::mnuGame, MenuItem::mnuoptions, MenuItem::mnublanks}) {
        EXPECT_FALSE(handlers.choose(menu));
    }
    EXPECT_EQ(random.drawsTaken, draws);
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(window.markCalls, 0);
}

TEST_F(Handlers, ClicksReachTheGameByIndexAndStrayIndexesAreIgnored)
{
    handlers.Form_Load();
    handlers.Image1_Click(1); // the 2 slides left into the blank of cell 1
    EXPECT_EQ(state().board[0], 2);
    EXPECT_EQ(state().board[1], 0);
    EXPECT_EQ(screen.count, "1");
    EXPECT_EQ(state().clickedcell, 2);

    handlers.Image1_Click(1); // the blank itself is refused
    EXPECT_EQ(screen.status, "Try to move another number!");

    const Board before = state().board;
    const auto frames = screen.frames.size();
    for (const int stray : {-1, 16, 1000}) {
        handlers.Image1_Click(stray);
    }
    EXPECT_EQ(state().board, before);
    EXPECT_EQ(screen.frames.size(), frames);
    EXPECT_EQ(state().clickedcell, 2);
}

} // namespace
