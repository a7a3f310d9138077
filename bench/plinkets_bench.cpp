// How long the game takes to answer a click and to lay out a new game, on the rules alone and
// on the real window, how often one new game paints the board, and what one moving click costs
// on the window against the floor of drawing one cell on the same toolkit.
//
// Run from the build folder:  bench/plinkets_bench
// The window runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "boards.h"
#include "form1.h"
#include "form1controls.h"
#include "game.h"
#include "paintcounter.h"
#include "picturecell.h"
#include "screen.h"
#include "scriptedrandom.h"
#include "tilepictures.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <vector>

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

// A tile beside the blank (it moves) and a tile two rows away from it (it is refused).
int movableCell(const Module1& state)
{
    const int blank = cellOfBlank(state.board);
    return blank <= 4 ? blank + 4 : blank - 4;
}

int refusedCell(const Module1& state)
{
    const int blank = cellOfBlank(state.board);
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
    while ((form.windowHandle() == nullptr || !form.windowHandle()->isExposed()) &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    paintPending();
}

// One player's click that slides a tile, then the click that slides it back: every call moves.
void clickBackAndForth(benchmark::State& run, Game& game, const auto& click)
{
    int from = movableCell(game.state());
    int to = cellOfBlank(game.state().board);
    for (auto _ : run) {
        click(from);
        std::swap(from, to);
    }
}

// The rules alone, drawing to a screen that shows nothing, with the window's start values.
struct CoreGame {
    CoreGame() { game.loadStartValues(); }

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

// One new game on the shown window, from the menu command until everything it changed has
// been painted: the shuffle's drawings must reach the screen as one paint of the board.
void reportPaintsOfOneNewGame()
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    PaintCounter counter(form, form1::cellsThenPanel(form));
    constexpr int games = 100;
    int mostForACell = 0;
    int mostForThePanel = 0;
    int mostRepaints = 0;
    long cellPaints = 0;
    for (int game = 0; game < games; ++game) {
        counter.reset();
        form1::mnunewgame(form)->trigger();
        paintPending();
        paintPending();
        const std::vector<int>& paints = counter.paints();
        mostForACell = std::max(mostForACell, *std::max_element(paints.begin(), paints.end() - 1));
        mostForThePanel = std::max(mostForThePanel, paints.back());
        mostRepaints = std::max(mostRepaints, counter.windowRepaints());
        for (auto cell = paints.begin(); cell != paints.end() - 1; ++cell) {
            cellPaints += *cell;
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

// The floor of a click: one 50 by 50 cell, a window of its own, showing a tile picture and then
// another, each drawn by Qt's raster engine through the same repaint and flush as the game's.
class OneCell final : public QWidget {
public:
    OneCell()
    {
        setFixedSize(50, 50);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void next()
    {
        m_tile = m_tile == 1 ? 2 : 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, tilePicture(m_tile));
    }

private:
    int m_tile = 1;
};

// A press and a release of the left button in the middle of `cell`, given to the cell as Qt
// gives them once it has found the widget under the pointer: from there on, the game's own work,
// as the page's benchmark times a click from its first listener on.
void clickOn(QWidget* cell)
{
    const QPointF middle(25, 25);
    const QPointF global = cell->mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(cell, &release);
}

// The middle of `cell` in its window.
QPoint middleOf(const QWidget* cell)
{
    return cell->mapTo(cell->window(), cell->rect().center());
}

// The same click as the window system brings it: to the window, which makes its events, finds
// the widget under the pointer and gives it the focus, as for a player's click.
void clickAt(QWindow* window, QPoint at)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One moving click on the shown window, from the press until its drawing is on the window's
// surface (the event loop has run the repaint), against the floor: one cell drawn on the same
// toolkit, from update() until it is on its surface. Interleaved rounds of each, so that the
// machine's load falls on both alike; medians of the rounds.
void reportClickAgainstOneCell()
{
    SeededRandom random(kSeed);
    Form1 form(random);
    showAndWait(form);
    OneCell floor;
    floor.show();
    QCoreApplication::processEvents();

    // PLINKETS_CLICK_ROUNDS runs more rounds, for a profiler to see enough of them.
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("PLINKETS_CLICK_ROUNDS", &given);
    const int rounds = given && asked > 0 ? asked : 31;
    constexpr int perRound = 200;
    std::vector<double> clicks;
    std::vector<double> windowClicks;
    std::vector<double> cells;
    // The tile beside the blank slides into it and back (an even number of clicks a round, so
    // that each round starts from the same board). The two cells are found before the clock runs.
    QWidget* from = form1::Image1(form, movableCell(form.game().state()) - 1);
    QWidget* to = form1::Image1(form, cellOfBlank(form.game().state().board) - 1);
    QWindow* window = form.windowHandle();
    const std::int64_t movesBefore = form.game().state().moves;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        clock.start();
        for (int click = 0; click < perRound; ++click) {
            clickOn(from);
            QCoreApplication::processEvents();
            std::swap(from, to);
        }
        clicks.push_back(static_cast<double>(clock.nsecsElapsed()) / perRound / 1000.0);
        // Through the window: before each click the pointer is moved onto the cell, untimed, as
        // the player's hand moves it there.
        std::int64_t clicking = 0;
        QPoint fromAt = middleOf(from);
        QPoint toAt = middleOf(to);
        for (int click = 0; click < perRound; ++click) {
            QTest::mouseMove(window, fromAt);
            QCoreApplication::processEvents();
            clock.start();
            clickAt(window, fromAt);
            QCoreApplication::processEvents();
            clicking += clock.nsecsElapsed();
            std::swap(fromAt, toAt);
        }
        windowClicks.push_back(static_cast<double>(clicking) / perRound / 1000.0);
        clock.start();
        for (int draw = 0; draw < perRound; ++draw) {
            floor.next();
            QCoreApplication::processEvents();
        }
        cells.push_back(static_cast<double>(clock.nsecsElapsed()) / perRound / 1000.0);
    }
    const std::int64_t moved = form.game().state().moves - movesBefore;
    const double click = median(clicks);
    const double windowClick = median(windowClicks);
    const double cell = median(cells);
    std::printf("One moving click on the shown window against one cell drawn (%d rounds of 2 x %d, "
                "medians; %lld of %d clicks moved):\n"
                "  per moving click, to its drawing on the surface: %8.2f us\n"
                "  floor, one 50x50 cell drawn on Qt raster:        %8.2f us\n"
                "  ratio (target at most 3):                        %8.2f\n"
                "  the click with Qt's delivery through the window: %8.2f us, ratio %.2f\n\n",
                rounds, perRound, static_cast<long long>(moved), rounds * perRound * 2, click, cell,
                click / cell, windowClick, windowClick / cell);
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
    reportClickAgainstOneCell();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
