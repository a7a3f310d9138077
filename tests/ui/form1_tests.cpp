// The real window: start-up, clicks, menus, the win, the drawing and the fixed layout.
#include "boards.h"
#include "form1.h"
#include "messageboxcloser.h"
#include "picturecell.h"
#include "scriptedrandom.h"
#include "tilepictures.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

// Every draw 0: layout 1 mixed by 15 first choices, the blank ending in cell 1.
const Board kAllZeroBoard{0, 2, 4, 8, 1, 10, 6, 12, 5, 11, 3, 15, 13, 9, 7, 14};

int blanksOn(const Board& board)
{
    return static_cast<int>(std::count(board.begin(), board.end(), 0));
}

void clickCell(Form1& form, int cell)
{
    QTest::mouseClick(form.Image1(cell - 1), Qt::LeftButton, {}, QPoint(25, 25));
}

// Makes one counted move, then leaves "Try to move another number!" in the status line.
void slideATileThenClickTheBlank(Form1& form)
{
    const Board& board = form.game().state().board;
    const int blank = cellOfBlank(board);
    for (int cell = 1; cell <= 16; ++cell) {
        if (sharesSide(cell, blank) && board[static_cast<std::size_t>(cell - 1)] != 0) {
            clickCell(form, cell);
            break;
        }
    }
    clickCell(form, cellOfBlank(board));
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheCaptionTheMarksAndAMixedGame();
    void laysOutTheControlsAtTheirDesignPlaces();
    void offersTheMenusInTheirOrder();
    void clicksMoveTilesOrAreRefused();
    void blanksMarksFollowEveryChoice();
    void newGameResetsTheCount();
    void announcesTheWinAndStartsANewGame();
    void cellsShowTheTilePicturesAndBlanksShowThePanel();
    void statusLineStaysInsideTheWindow();
    void aResizeMovesNothing();
    void exitClosesTheWindow();
    void theRealProgramsWinMessageIsTitledPlinkets();
    void aWrappedStatusLineIsDrawnCentred();
};

void Form1Test::startsWithTheCaptionTheMarksAndAMixedGame()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    QCOMPARE(form.windowTitle(), QStringLiteral("Plinkets v.1.0.13"));
    QCOMPARE(random.randomizeCalls, 1);
    QCOMPARE(random.drawsBeforeRandomize, 0);
    QVERIFY(form.blanks1()->isChecked());
    QVERIFY(!form.blanks2()->isChecked());
    QCOMPARE(form.Text1()->text(), QStringLiteral("0"));
    QCOMPARE(form.Label1()->text(), QStringLiteral("Good Job!"));

    const Module1& state = form.game().state();
    QCOMPARE(state.board, kAllZeroBoard);
    QCOMPARE(state.moves, std::int64_t{0});
    QVERIFY(state.gameon);
    QCOMPARE(state.boardsize, std::int16_t{4});
    QCOMPARE(state.blankcount, std::int16_t{1});
    QCOMPARE(state.moved, std::int16_t{0});
    QVERIFY2(!form.isVisible(), "the first game is laid out before the window is shown");
}

void Form1Test::laysOutTheControlsAtTheirDesignPlaces()
{
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.centralWidget()->size(), QSize(222, 260));
    QCOMPARE(form.centralWidget()->y(), form.menuBar()->height());
    QCOMPARE(form.Label3()->pos(), QPoint(8, 0));
    QCOMPARE(form.Label3()->text(), QStringLiteral("Moves:"));
    QCOMPARE(form.Label3()->size(), form.Label3()->sizeHint());
    QCOMPARE(form.Text1()->geometry(), QRect(8, 16, 57, 27));
    QVERIFY(!form.Text1()->isEnabled());
    QCOMPARE(form.Text1()->alignment(), Qt::AlignCenter);
    QVERIFY(form.Text1()->font().bold());
    QCOMPARE(form.Text1()->font().pointSize(), 12);
    QCOMPARE(form.Label1()->pos(), QPoint(112, 16));
    QCOMPARE(form.Label1()->size(), form.Label1()->sizeHint());
    QCOMPARE(form.Picture1()->geometry(), QRect(8, 48, 205, 205));
    QVERIFY(form.Picture1()->frameWidth() > 0);

    const QPoint inner = form.Picture1()->contentsRect().topLeft();
    for (int index = 0; index < 16; ++index) {
        const QRect expected(inner.x() + 1 + 50 * (index % 4), inner.y() + 1 + 50 * (index / 4), 50,
                             50);
        QCOMPARE(form.Image1(index)->geometry(), expected);
        QVERIFY(form.Picture1()->contentsRect().contains(expected));
    }
}

void Form1Test::offersTheMenusInTheirOrder()
{
    ScriptedRandom random;
    Form1 form(random);
    const QList<QAction*> bar = form.menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&Game"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Options"));

    const QList<QAction*> game = bar[0]->menu()->actions();
    QCOMPARE(game.size(), 2);
    QCOMPARE(game[0], form.mnunewgame());
    QCOMPARE(game[0]->text(), QStringLiteral("&New Game"));
    QCOMPARE(game[1], form.mnuExit());
    QCOMPARE(game[1]->text(), QStringLiteral("Exit"));

    const QList<QAction*> options = bar[1]->menu()->actions();
    QCOMPARE(options.size(), 1);
    QCOMPARE(options[0]->text(), QStringLiteral("&Blanks"));
    const QList<QAction*> blanks = options[0]->menu()->actions();
    QCOMPARE(blanks.size(), 2);
    QCOMPARE(blanks[0], form.blanks1());
    QCOMPARE(blanks[0]->text(), QStringLiteral("1"));
    QCOMPARE(blanks[1], form.blanks2());
    QCOMPARE(blanks[1]->text(), QStringLiteral("2"));

    for (QAction* action : {form.mnunewgame(), form.mnuExit(), form.blanks1(), form.blanks2()}) {
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
    }
}

void Form1Test::clicksMoveTilesOrAreRefused()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    clickCell(form, 2); // the 2 slides left into the blank of cell 1
    QCOMPARE(form.game().state().board[0], std::int16_t{2});
    QCOMPARE(form.game().state().board[1], std::int16_t{0});
    QCOMPARE(form.Text1()->text(), QStringLiteral("1"));
    QCOMPARE(form.Label1()->text(), QStringLiteral("Good Job!"));
    QCOMPARE(form.Image1(0)->picture().cacheKey(), tilePicture(2).cacheKey());
    QVERIFY(form.Image1(1)->picture().isNull());

    const Board before = form.game().state().board;
    for (const int cell : {2, 5, 16}) { // the blank itself, a diagonal, a far cell
        clickCell(form, cell);
        QCOMPARE(form.Label1()->text(), QStringLiteral("Try to move another number!"));
    }
    QCOMPARE(form.game().state().board, before);
    QCOMPARE(form.Text1()->text(), QStringLiteral("1"));

    clickCell(form, 6); // the 10 slides up into cell 2
    QCOMPARE(form.game().state().board[1], std::int16_t{10});
    QCOMPARE(form.Text1()->text(), QStringLiteral("2"));
    QCOMPARE(form.Label1()->text(), QStringLiteral("Good Job!"));
    QCOMPARE(form.game().state().moved, std::int16_t{0});

    // A press on one cell released on another is no click.
    QTest::mousePress(form.Image1(1), Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mouseRelease(form.Image1(1), Qt::LeftButton, {}, QPoint(75, 25));
    QCOMPARE(form.Text1()->text(), QStringLiteral("2"));
}

void Form1Test::blanksMarksFollowEveryChoice()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    const Module1& state = form.game().state();
    clickCell(form, 2);

    struct Step {
        QAction* action;
        int blankcount;
        bool newGame;
    };
    const Step steps[] = {
        {form.blanks1(), 1, false}, // already checked: nothing visible changes
        {form.blanks2(), 2, true},    {form.blanks2(), 2, true}, {form.blanks1(), 1, false},
        {form.mnunewgame(), 1, true}, {form.blanks2(), 2, true}, {form.mnunewgame(), 2, true},
    };
    int blanksOfGame = 1;
    for (const Step& step : steps) {
        slideATileThenClickTheBlank(form);
        const Board before = state.board;
        const QString count = form.Text1()->text();
        const QString status = form.Label1()->text();
        step.action->trigger();
        QCOMPARE(state.blankcount, static_cast<std::int16_t>(step.blankcount));
        QCOMPARE(form.blanks1()->isChecked(), step.blankcount == 1);
        QCOMPARE(form.blanks2()->isChecked(), step.blankcount == 2);
        if (step.newGame) {
            blanksOfGame = step.blankcount;
            QCOMPARE(form.Text1()->text(), QStringLiteral("0"));
            QCOMPARE(form.Label1()->text(), QStringLiteral("Good Job!"));
        } else {
            QCOMPARE(state.board, before);
            QCOMPARE(form.Text1()->text(), count);
            QCOMPARE(form.Label1()->text(), status);
        }
        QVERIFY(holdsTilesOnce(state.board, blanksOfGame));
        QCOMPARE(blanksOn(state.board), blanksOfGame);
    }
}

void Form1Test::newGameResetsTheCount()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.game().state().moves = 36;
    clickCell(form, 2);
    QCOMPARE(form.Text1()->text(), QStringLiteral("37"));
    random.script({}, kJustBelowOne);
    form.mnunewgame()->trigger();
    QCOMPARE(form.Text1()->text(), QStringLiteral("0"));
    QCOMPARE(form.game().state().board,
             (Board{1, 10, 2, 4, 9, 5, 8, 15, 7, 14, 3, 6, 13, 11, 12, 0}));
}

void Form1Test::announcesTheWinAndStartsANewGame()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12};
    form.game().state().moves = 99;

    const auto seen = closeNextMessageBox();
    clickCell(form, 16); // the 12 slides up: the board is in order
    QCOMPARE(seen->text, QStringLiteral("You Won! Your score was 100"));
    QCOMPARE(seen->title, QCoreApplication::applicationName());
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, 1);
    QCOMPARE(form.game().state().board, kAllZeroBoard);
    QCOMPARE(form.Text1()->text(), QStringLiteral("0"));
    QCOMPARE(form.game().state().moves, std::int64_t{0});
}

void Form1Test::cellsShowTheTilePicturesAndBlanksShowThePanel()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 0};
    form.game().drawplinkets();

    const QImage shot = form.Picture1()->grab().toImage();
    const QColor panel = form.Picture1()->palette().color(form.Picture1()->backgroundRole());
    for (int index = 0; index < 16; ++index) {
        const QPoint at = form.Image1(index)->pos();
        const int value = form.game().state().board[static_cast<std::size_t>(index)];
        if (value == 0) {
            for (const QPoint p : {QPoint(0, 0), QPoint(25, 25), QPoint(49, 49)}) {
                QCOMPARE(shot.pixelColor(at + p), panel);
            }
            continue;
        }
        const QImage tile = tilePicture(value).toImage();
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                if (shot.pixel(at.x() + x, at.y() + y) != tile.pixel(x, y)) {
                    QFAIL(qPrintable(
                        QStringLiteral("cell %1 differs at %2,%3").arg(index).arg(x).arg(y)));
                }
            }
        }
    }
}

void Form1Test::statusLineStaysInsideTheWindow()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickCell(form, 16);
    QCOMPARE(form.Label1()->text(), QStringLiteral("Try to move another number!"));

    const QRect status = form.Label1()->geometry();
    QVERIFY(form.centralWidget()->rect().contains(status));
    QVERIFY(status.left() > form.Text1()->geometry().right());
    QVERIFY(status.bottom() < form.Picture1()->geometry().top());
    QVERIFY(form.Label1()->heightForWidth(status.width()) <= status.height());
    QCOMPARE(status.top(), form.Text1()->geometry().top());

    clickCell(form, 2);
    QCOMPARE(form.Label1()->geometry(), QRect(QPoint(112, 16), form.Label1()->sizeHint()));
}

void Form1Test::aResizeMovesNothing()
{
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize size = form.size();
    const QRect board = form.Picture1()->geometry();
    const QRect count = form.Text1()->geometry();
    form.resize(size * 2);
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), size);
    QCOMPARE(form.Picture1()->geometry(), board);
    QCOMPARE(form.Text1()->geometry(), count);
    QCOMPARE(form.minimumSize(), form.maximumSize());
}

void Form1Test::exitClosesTheWindow()
{
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Closing the only window ends the event loop: exec() returns 0. Should it not, the
    // guard ends the loop with 1 instead of letting the test hang.
    QTimer::singleShot(0, &form, [&form] { form.mnuExit()->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
}

// The win message's title is the application's name, which the program's main() gives; this
// test binary has a name of its own. So the real program is started as a player starts it,
// with a probe preloaded that wins a game in it and reports the message box it saw.
void Form1Test::theRealProgramsWinMessageIsTitledPlinkets()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PLINKETS_WINPROBE));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PLINKETS_PROGRAM), {});
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(errors));

    QString title;
    QString text;
    for (const QString& line :
         QString::fromLocal8Bit(program.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("title: "))) {
            title = line.mid(7);
        } else if (line.startsWith(QStringLiteral("text: "))) {
            text = line.mid(6);
        }
    }
    QCOMPARE(title, QStringLiteral("Plinkets"));
    QCOMPARE(text, QStringLiteral("You Won! Your score was 1"));
}

// A refusal is too long for one line at the status line's place, so it wraps in the strip
// beside the count field; each of its lines is drawn in the middle of that strip.
void Form1Test::aWrappedStatusLineIsDrawnCentred()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickCell(form, 16);
    QCOMPARE(form.Label1()->text(), QStringLiteral("Try to move another number!"));

    const QRect place = form.Label1()->geometry();
    const QImage drawn = form.centralWidget()->grab(place).toImage();
    const QRgb background = form.centralWidget()->palette().color(QPalette::Window).rgb();
    // The left and right ends of the ink of each drawn line; lines are runs of rows with ink.
    QList<QPair<int, int>> lines;
    bool inLine = false;
    for (int y = 0; y < drawn.height(); ++y) {
        int left = drawn.width();
        int right = -1;
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.append({left, right});
            inLine = true;
        }
        lines.last() = {std::min(lines.last().first, left), std::max(lines.last().second, right)};
    }
    QVERIFY2(lines.size() >= 2, "the refusal should wrap onto two lines");
    for (const auto& [left, right] : lines) {
        const int marginLeft = left;
        const int marginRight = drawn.width() - 1 - right;
        // Glyphs stand a pixel or two off their own edges, so the margins may differ that much.
        QVERIFY2(std::abs(marginLeft - marginRight) <= 2,
                 qPrintable(QStringLiteral("a line drawn from x %1 to %2 in a strip %3 wide")
                                .arg(left)
                                .arg(right)
                                .arg(drawn.width())));
    }
}

QTEST_MAIN(Form1Test)
#include "form1_tests.moc"
