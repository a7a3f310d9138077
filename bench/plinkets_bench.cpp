// How long the game takes to answer a click and to lay out a new game, on the rules alone and
// on the real window, and how often one new game paints the board.
//
// Run from the build folder:  bench/plinkets_bench
// The window runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "form1.h"
#include "form1controls.h"
#include "game.h"
#include "picturecell.h"
#include "screen.h"
#include "scriptedrandom.h"
#include "tilepictures.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QWindow>

namespace {

constexpr std::uint64_t kSeed = 20240613;

// The rules without a window: every call lands nowhere.
class NullScreen final : public Screen {
public:
    void setCellPicture(int /*index*/, int /*tile*/) override {}
    void clearCellPicture(int /*index*/) override {}
    void setStatusText(std::string_view /*text*/) override {}
    void setCountText(std::string_view /*text*/) override {}
    void showWinMessage(std::string_view /*text*/) override {}
};

int cellOfBlank(const Module1& state)
{
    const auto& board = state.board;
    return 1 + static_cast<int>(std::find(board.begin(), board.end(), 0) - board.begin());
}

// A tile beside the blank (it moves) and a tile two rows away from it (it is refused).
int movableCell(const Module1& state)
{
    const int blank = cellOfBlank(state);
    return blank <= 4 ? blank + 4 : blank - 4;
}

int refusedCell(const Module1& state)
{
    const int blank = cellOfBlank(state);
    return blank <= 8 ? blank + 8 : blank - 8;
}

// Lets the window paint what the last handler changed, outside the measured time.
void paintPending()
{
    QCoreApplication::processEvents();
}

void showAndWait(Form1& form)
{
    form.show();
    const QDeadlineTimer deadline(5000);
    while (!(form.windowHandle() != nullptr && form.windowHandle()->isExposed()) &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    paintPending();
}

// One player's click that slides a tile, then the click that slides it back: every call moves.
void clickBackAndForth(benchmark::State& run, Game& game, const auto& click)
{
    int from = movableCell(game.state());
    int to = cellOfBlank(game.state());
    for (auto _ : run) {
        click(from);
        std::swap(from, to);
    }
}

// The rules alone, drawing to a screen that shows nothing, with the window's start values.
struct CoreGame {
    CoreGame()
    {
        game.state().boardsize = 4;
        game.state().blankcount = 1;
    }

    NullScreen screen;
    SeededRandom random{kSeed};
    Game game{screen, random};
};

void Core_ClickThatMoves(benchmark::State& run)
{
    CoreGame core;
    Game& game = core.game;
    game.newgame();
    clickBackAndForth(run, game, [&game](int cell) {
        game.Image1_Click(static_cast<std::int16_t>(cell - 1));
        benchmark::DoNotOptimize(game.state().moves);
    });
}

void Core_RefusedClick(benchmark::State& run)
{
    CoreGame core;
    Game& game = core.game;
    game.newgame();
    const auto index = static_cast<std::int16_t>(refusedCell(game.state()) - 1);
    for (auto _ : run) {
        game.Image1_Click(index);
        benchmark::ClobberMemory();
    }
}

void Core_NewGame(benchmark::State& run)
{
    CoreGame core;
    Game& game = core.game;
    for (auto _ : run) {
        game.newgame();
        benchmark::ClobberMemory();
    }
}

// The real window, shown: from the call of Image1_Click until all sixteen cells are set, the
// count and the status line written. The paint that follows is let through between calls.
void Form1_ClickThatMoves(benchmark::State& run)
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    clickBackAndForth(run, form.game(), [&form, &run](int cell) {
        form.game().Image1_Click(static_cast<std::int16_t>(cell - 1));
        run.PauseTiming();
        paintPending();
        run.ResumeTiming();
    });
}

void Form1_RefusedClick(benchmark::State& run)
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    const int index = refusedCell(form.game().state()) - 1;
    for (auto _ : run) {
        form.game().Image1_Click(static_cast<std::int16_t>(index));
        run.PauseTiming();
        paintPending();
        run.ResumeTiming();
    }
}

void Form1_NewGame(benchmark::State& run)
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    for (auto _ : run) {
        form1::mnunewgame(form)->trigger();
        run.PauseTiming();
        paintPending();
        run.ResumeTiming();
    }
}

// The same two, with the paint of the board they cause counted in.
void Form1_ClickThatMovesThenPaint(benchmark::State& run)
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    clickBackAndForth(run, form.game(), [&form](int cell) {
        form.game().Image1_Click(static_cast<std::int16_t>(cell - 1));
        paintPending();
    });
}

void Form1_NewGameThenPaint(benchmark::State& run)
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    for (auto _ : run) {
        form1::mnunewgame(form)->trigger();
        paintPending();
    }
}

// What the pictures of one new game cost on their own: 36 drawings (35 slides of the longest
// shuffle and the final one) of fifteen numbered cells, each picture asked for by its id.
void Pictures_OneNewGameWorth(benchmark::State& run)
{
    for (auto _ : run) {
        for (int drawing = 0; drawing < 36; ++drawing) {
            for (int id = 1; id <= 15; ++id) {
                benchmark::DoNotOptimize(tilePicture(id));
            }
        }
    }
}

// Ten runs of each, reported as mean, median and spread.
void tenRuns(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Core_ClickThatMoves)->Apply(tenRuns);
BENCHMARK(Core_RefusedClick)->Apply(tenRuns);
BENCHMARK(Core_NewGame)->Apply(tenRuns);
BENCHMARK(Form1_ClickThatMoves)->Apply(tenRuns);
BENCHMARK(Form1_RefusedClick)->Apply(tenRuns);
BENCHMARK(Form1_NewGame)->Apply(tenRuns);
BENCHMARK(Form1_ClickThatMovesThenPaint)->Apply(tenRuns);
BENCHMARK(Form1_NewGameThenPaint)->Apply(tenRuns);
BENCHMARK(Pictures_OneNewGameWorth)->Apply(tenRuns);

// Counts the paint events of the board panel and its cells, and the window's repaints (each
// flush of the window's backing store is one update request).
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(Form1& form) : m_form(form)
    {
        form.installEventFilter(this);
        form1::Picture1(form)->installEventFilter(this);
        for (int index = 0; index < 16; ++index) {
            form1::Image1(form, index)->installEventFilter(this);
        }
    }

    std::array<int, 16> cells{};
    int panel = 0;
    int windowRepaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == &m_form) {
            ++windowRepaints;
        }
        if (event->type() == QEvent::Paint) {
            if (watched == form1::Picture1(m_form)) {
                ++panel;
            }
            for (int index = 0; index < 16; ++index) {
                if (watched == form1::Image1(m_form, index)) {
                    ++cells[static_cast<std::size_t>(index)];
                }
            }
        }
        return false;
    }

private:
    Form1& m_form;
};

// One new game on the shown window, from the menu command until everything it changed has
// been painted: the shuffle's drawings must reach the screen as one paint of the board.
void reportPaintsOfOneNewGame()
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    PaintCounter counter(form);
    constexpr int games = 100;
    int mostForACell = 0;
    int mostForThePanel = 0;
    int mostRepaints = 0;
    long cellPaints = 0;
    for (int game = 0; game < games; ++game) {
        counter.cells.fill(0);
        counter.panel = 0;
        counter.windowRepaints = 0;
        form1::mnunewgame(form)->trigger();
        paintPending();
        paintPending();
        mostForACell =
            std::max(mostForACell, *std::max_element(counter.cells.begin(), counter.cells.end()));
        mostForThePanel = std::max(mostForThePanel, counter.panel);
        mostRepaints = std::max(mostRepaints, counter.windowRepaints);
        for (const int paints : counter.cells) {
            cellPaints += paints;
        }
    }
    std::printf("Paints caused by one new game on the shown window (%d games, 15 to 35 "
                "drawings each):\n"
                "  window repaints (backing-store flushes), most in one game: %d\n"
                "  paint events of one cell, most in one game:                %d\n"
                "  paint events of the board panel, most in one game:         %d\n"
                "  paint events of all cells, mean per game:                  %.1f\n\n",
                games, mostRepaints, mostForACell, mostForThePanel,
                static_cast<double>(cellPaints) / games);
    std::fflush(stdout);
}

} // namespace

// The offscreen platform says on every show that it cannot pass size hints on; that is no news.
void quietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QStringLiteral("propagateSizeHints"))) {
        std::fputs(qPrintable(qFormatLogMessage(type, context, text) + u'\n'), stderr);
    }
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietOffscreenNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    reportPaintsOfOneNewGame();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
