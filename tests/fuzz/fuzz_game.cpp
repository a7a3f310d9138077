// libFuzzer target for the rules: the input bytes become a game's random draws and a run of
// clicks, menu commands and odd boards, and every step is checked against what the game must
// keep true. A violation aborts, which libFuzzer reports with the input that caused it.
//
// Each step takes one command byte, then what that command needs:
//   0-15  a click on picture cell 0-15
//   16    a click with any 16-bit cell index (only 0-15 are cells; others must do nothing)
//   17    Game > New Game, after a count byte and that many draws
//   18    Options > Blanks > 1
//   19    Options > Blanks > 2 (starts a new game), after its draws like 17
//   20    the board set one slide from completion
//   21    the board set to a permutation of itself, taken from the input
// A draw is two bytes read as k / 65536; 65535 stands for the largest double below 1.
#include "boards.h"
#include "game.h"
#include "module1.h"
#include "recordingscreen.h"
#include "scriptedrandom.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

// Aborts with the condition that failed: the fuzzer keeps the input as a crash.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "violated: %s (%s:%d)\n", #condition, __FILE__, __LINE__);        \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace {

std::vector<double> draws(FuzzedDataProvider& input)
{
    std::vector<double> values(input.ConsumeIntegralInRange<std::size_t>(0, 40));
    for (double& value : values) {
        const auto k = input.ConsumeIntegral<std::uint16_t>();
        value = k == 0xFFFF ? kJustBelowOne : k / 65536.0;
    }
    return values;
}

// The game under test beside what it must show; the model knows nothing of the game's tables.
struct Run {
    RecordingScreen screen;
    ScriptedRandom random;
    Game game{screen, random};
    Module1& state = game.state();

    int blanks = 1;         // of the game in progress
    std::int64_t moves = 0; // the player's slides since the last new game
    std::string status;     // what the status line must read
    Board drawn{};          // the board as the last drawing showed it
    std::size_t wins = 0;

    void newGame(FuzzedDataProvider& input)
    {
        random.script(draws(input), 0.0);
        const std::size_t framesBefore = screen.frames.size();
        game.newgame();
        laidOut(framesBefore, std::to_string(moves));
    }

    // After a new game: one drawing per slide of the shuffle, each still showing the count of
    // the game before (`countBefore`), none of them counted, then the final drawing with 0.
    void laidOut(std::size_t framesBefore, const std::string& countBefore)
    {
        const std::size_t drawings = screen.frames.size() - framesBefore;
        CHECK(drawings >= 16 && drawings <= 36);
        for (std::size_t frame = framesBefore; frame + 1 < screen.frames.size(); ++frame) {
            CHECK(screen.frames[frame].count == countBefore);
        }
        CHECK(screen.frames.back().count == "0");
        CHECK(state.gameon);
        blanks = state.blankcount;
        moves = 0;
        status = kGoodJob;
        drawn = state.board;
    }

    void click(std::int16_t index)
    {
        const Board before = state.board;
        const std::size_t winsBefore = screen.winMessages.size();
        const std::size_t framesBefore = screen.frames.size();
        const std::string countBefore = screen.count;
        game.Image1_Click(index);

        const int cell = index + 1;
        const std::vector<Board> slides = slidesOf(before, cell);
        if (screen.winMessages.size() != winsBefore) {
            // The winning slide was drawn and counted, then the message, then a new game.
            CHECK(screen.winMessages.size() == winsBefore + 1);
            CHECK(screen.winMessages.back() == std::string(kWinPrefix) + std::to_string(moves + 1));
            CHECK(std::any_of(slides.begin(), slides.end(),
                              [this](const Board& b) { return inOrder(b, blanks); }));
            CHECK(screen.frames[framesBefore].count == std::to_string(moves + 1));
            ++wins;
            laidOut(framesBefore + 1, std::to_string(moves + 1));
            return;
        }
        if (slides.empty()) {
            CHECK(state.board == before);
            CHECK(screen.frames.size() == framesBefore);
            CHECK(screen.count == countBefore);
            if (cell >= 1 && cell <= 16) {
                status = kTryAnother;
            }
            return;
        }
        CHECK(std::find(slides.begin(), slides.end(), state.board) != slides.end());
        CHECK(!inOrder(state.board, blanks));
        CHECK(screen.frames.size() == framesBefore + 1);
        ++moves;
        status = kGoodJob;
        drawn = state.board;
    }

    void check() const
    {
        CHECK(holdsTilesOnce(state.board, blanks));
        CHECK(state.moved == 0);
        CHECK(state.boardsize == 4);
        CHECK(state.blankcount == 1 || state.blankcount == 2);
        CHECK(state.moves == moves);
        CHECK(screen.count == std::to_string(moves));
        CHECK(screen.status == status);
        for (std::size_t index = 0; index < 16; ++index) {
            const int value = drawn[index];
            CHECK(screen.pictures[index] == (value == 0 ? RecordingScreen::kCleared : value));
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Run run;
    // Start-up, as the window's load handler does it.
    run.game.loadStartValues();
    run.newGame(input);
    run.check();

    while (input.remaining_bytes() > 0) {
        const auto command = input.ConsumeIntegralInRange<int>(0, 21);
        if (command <= 15) {
            run.click(static_cast<std::int16_t>(command));
        } else if (command == 16) {
            run.click(input.ConsumeIntegral<std::int16_t>());
        } else if (command == 17) {
            run.newGame(input);
        } else if (command == 18) {
            run.game.setBlankCount(1);
        } else if (command == 19) {
            run.game.setBlankCount(2);
            run.newGame(input);
        } else if (command == 20) {
            run.state.board = nearWin(run.blanks).board;
        } else {
            Board& board = run.state.board;
            for (std::size_t i = 15; i > 0; --i) {
                std::swap(board[i], board[input.ConsumeIntegralInRange<std::size_t>(0, i)]);
            }
        }
        run.check();
    }
    return 0;
}
