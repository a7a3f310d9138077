// The real window: start-up, clicks, menus, the win, the drawing and the fixed layout.
#include "blankssteps.h"
#include "boards.h"
#include "design.h"
#include "form1.h"
#include "form1controls.h"
#include "messageboxcloser.h"
#include "picturecell.h"
#include "pixeloracles.h"
#include "scriptedrandom.h"
#include "tilepictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace {

void clickCell(Form1& form, int cell)
{
    QTest::mouseClick(form1::Image1(form, cell - 1), Qt::LeftButton, {}, QPoint(25, 25));
}

// Makes one counted move, then leaves "Try to move another number!" in the status line.
void slideATileThenClickTheBlank(Form1& form)
{
    const Board& board = form.game().state().board;
    const int blank = cellOfBlank(board);
    for (int cell = 1; cell <= 16; ++cell) {
        if (sharesSide(cell, blank) && tileAt(board, cell) != 0) {
            clickCell(form, cell);
            break;
        }
    }
    clickCell(form, cellOfBlank(board));
}

// Shows the window of the all-zero game and clicks cell 16, far from its blank in cell 1, so that
// the status line holds the refusal, its longest text. The caller stops if this failed.
void showARefusal(Form1& form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickCell(form, 16);
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Try to move another number!"));
}

// The labels' font that the window's design holds in to the pixel: the Debian desktop's default
// sans-serif at its default size. Every test starts in it, whatever the machine's default.
QFont designFont()
{
    return {QStringLiteral("DejaVu Sans"), 9};
}

// The machine's own default font, as the application had it before the tests set theirs.
QFont& desktopFont()
{
    static QFont font;
    return font;
}

// The families for the checks that hold in any font: the machine's default, and faces of other
// widths and heights (fonts-dejavu-core has them all).
QStringList anyFontFamilies()
{
    return {desktopFont().family(), QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
            QStringLiteral("DejaVu Sans Mono")};
}

// One row for each family of anyFontFamilies(), in a column "family".
void addFamilyRows()
{
    QTest::addColumn<QString>("family");
    for (const QString& family : anyFontFamilies()) {
        QTest::newRow(qPrintable(family)) << family;
    }
}

// Sets the application font to the design's size in `family`.
void useFamily(const QString& family)
{
    QFont font = designFont();
    font.setFamilies({family});
    QApplication::setFont(font);
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startsWithTheCaptionTheMarksAndAMixedGame();
    void laysOutTheControlsAtTheirDesignPlaces();
    void offersTheMenusInTheirOrder();
    void clicksMoveTilesOrAreRefused();
    void blanksMarksFollowEveryChoice();
    void newGameResetsTheCount();
    void announcesTheWinAndStartsANewGame();
    void cellsShowTheTilePicturesAndBlanksShowThePanel();
    void aResizeMovesNothing();
    void exitClosesTheWindow();
    void theRealProgramsWinMessageIsTitledPlinkets();
    void statusLineWrapsCentredInsideTheWindow_data();
    void statusLineWrapsCentredInsideTheWindow();
    void theScreenShowsWhatAFreshPaintDraws();
    void aDoubleClickIsOneClick();
    void theTitleBarOffersNoMaximise();
    void showsEveryCountWhole_data();
    void showsEveryCountWhole();
    void theCountIsReadableWhileDisabled_data();
    void theCountIsReadableWhileDisabled();
    void everySlidesCountIsDrawnAsALineEditDrawsIt_data();
    void everySlidesCountIsDrawnAsALineEditDrawsIt();
    void makesRoomForEveryFont_data();
    void makesRoomForEveryFont();
    void theDefaultFontKeepsTheDesignToThePixel();
};

void Form1Test::initTestCase()
{
    desktopFont() = QApplication::font();
    QVERIFY2(QFontInfo(designFont()).family() == designFont().family(),
             "the design's font, DejaVu Sans, is missing: bash tools/install-deps --all");
}

void Form1Test::init()
{
    QApplication::setFont(designFont());
}

void Form1Test::startsWithTheCaptionTheMarksAndAMixedGame()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    QCOMPARE(form.windowTitle(), QStringLiteral("Plinkets v.1.0.13"));
    QCOMPARE(random.randomizeCalls, 1);
    QCOMPARE(random.drawsBeforeRandomize, 0);
    QVERIFY(form1::blanks1(form)->isChecked());
    QVERIFY(!form1::blanks2(form)->isChecked());
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));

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
    QCOMPARE(form1::Label3(form)->pos(), QPoint(8, 0));
    QCOMPARE(form1::Label3(form)->text(), QStringLiteral("Moves:"));
    QCOMPARE(form1::Label3(form)->size(), form1::Label3(form)->sizeHint());
    QCOMPARE(form1::Text1(form)->geometry(), QRect(8, 16, 57, 27));
    QVERIFY(form1::Text1(form)->isReadOnly());
    QCOMPARE(form1::Text1(form)->alignment(), Qt::AlignCenter);
    QVERIFY(form1::Text1(form)->font().bold());
    QCOMPARE(form1::Text1(form)->font().pointSize(), 12);
    QCOMPARE(form1::Label1(form)->pos(), QPoint(112, 16));
    QCOMPARE(form1::Label1(form)->size(), form1::Label1(form)->sizeHint());
    QCOMPARE(form1::Picture1(form)->geometry(), QRect(8, 48, 205, 205));
    QVERIFY(form1::Picture1(form)->frameWidth() > 0);

    const QPoint inner = form1::Picture1(form)->contentsRect().topLeft();
    for (int index = 0; index < 16; ++index) {
        const QRect expected(inner.x() + 1 + 50 * (index % 4), inner.y() + 1 + 50 * (index / 4), 50,
                             50);
        QCOMPARE(form1::Image1(form, index)->geometry(), expected);
        QVERIFY(form1::Picture1(form)->contentsRect().contains(expected));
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
    QCOMPARE(game[0], form1::mnunewgame(form));
    QCOMPARE(game[0]->text(), QStringLiteral("&New Game"));
    QCOMPARE(game[1], form1::mnuExit(form));
    QCOMPARE(game[1]->text(), QStringLiteral("Exit"));

    const QList<QAction*> options = bar[1]->menu()->actions();
    QCOMPARE(options.size(), 1);
    QCOMPARE(options[0]->text(), QStringLiteral("&Blanks"));
    const QList<QAction*> blanks = options[0]->menu()->actions();
    QCOMPARE(blanks.size(), 2);
    QCOMPARE(blanks[0], form1::blanks1(form));
    QCOMPARE(blanks[0]->text(), QStringLiteral("1"));
    QCOMPARE(blanks[1], form1::blanks2(form));
    QCOMPARE(blanks[1]->text(), QStringLiteral("2"));

    for (QAction* action : {form1::mnunewgame(form), form1::mnuExit(form), form1::blanks1(form),
                            form1::blanks2(form)}) {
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
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));
    QCOMPARE(form1::Image1(form, 0)->picture().cacheKey(), tilePicture(2).cacheKey());
    QVERIFY(form1::Image1(form, 1)->picture().isNull());

    const Board before = form.game().state().board;
    for (const int cell : {2, 5, 16}) { // the blank itself, a diagonal, a far cell
        clickCell(form, cell);
        QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Try to move another number!"));
    }
    QCOMPARE(form.game().state().board, before);
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));

    clickCell(form, 6); // the 10 slides up into cell 2
    QCOMPARE(form.game().state().board[1], std::int16_t{10});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("2"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));
    QCOMPARE(form.game().state().moved, std::int16_t{0});

    // A press on one cell released on another is no click.
    QTest::mousePress(form1::Image1(form, 1), Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mouseRelease(form1::Image1(form, 1), Qt::LeftButton, {}, QPoint(75, 25));
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("2"));
}

void Form1Test::blanksMarksFollowEveryChoice()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    const Module1& state = form.game().state();
    clickCell(form, 2);

    int blanksOfGame = 1;
    for (const BlanksStep& step : kBlanksSteps) {
        slideATileThenClickTheBlank(form);
        const Board before = state.board;
        const QString count = form1::Text1(form)->text();
        const QString status = form1::Label1(form)->text();
        form1::command(form, step.item)->trigger();
        QCOMPARE(state.blankcount, static_cast<std::int16_t>(step.blankcount));
        QCOMPARE(form1::blanks1(form)->isChecked(), step.blankcount == 1);
        QCOMPARE(form1::blanks2(form)->isChecked(), step.blankcount == 2);
        if (step.newGame) {
            blanksOfGame = step.blankcount;
            QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
            QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));
        } else {
            QCOMPARE(state.board, before);
            QCOMPARE(form1::Text1(form)->text(), count);
            QCOMPARE(form1::Label1(form)->text(), status);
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
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("37"));
    random.script({}, kJustBelowOne);
    form1::mnunewgame(form)->trigger();
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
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
    QCOMPARE(seen->title, QStringLiteral("Plinkets"));
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, 1);
    QCOMPARE(form.game().state().board, kAllZeroBoard);
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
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

    const QImage shot = form1::Picture1(form)->grab().toImage();
    const QColor panel =
        form1::Picture1(form)->palette().color(form1::Picture1(form)->backgroundRole());
    for (int index = 0; index < 16; ++index) {
        const QPoint at = form1::Image1(form, index)->pos();
        const int value = tileAt(form.game().state().board, index + 1);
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

void Form1Test::aResizeMovesNothing()
{
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize size = form.size();
    const QRect board = form1::Picture1(form)->geometry();
    const QRect count = form1::Text1(form)->geometry();
    form.resize(size * 2);
    QCoreApplication::processEvents();
    QCOMPARE(form.size(), size);
    QCOMPARE(form1::Picture1(form)->geometry(), board);
    QCOMPARE(form1::Text1(form)->geometry(), count);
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
    QTimer::singleShot(0, &form, [&form] { form1::mnuExit(form)->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form.isVisible());
}

// Counts the double-click events that reach a widget, to prove Qt itself made one.
class DoubleClickCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

void Form1Test::aDoubleClickIsOneClick()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWindow* window = form.windowHandle();
    const auto inWindow = [&form](int cell, QPoint at) {
        return form1::Image1(form, cell - 1)->mapTo(&form, at);
    };

    // Through the window, so that Qt makes the second press a double-click event itself.
    DoubleClickCounter onCell2;
    form1::Image1(form, 1)->installEventFilter(&onCell2);
    QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow(2, QPoint(25, 25)));
    QCOMPARE(onCell2.count, 1);
    QCOMPARE(form.game().state().board[0], std::int16_t{2}); // the 2 slid left once
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));

    // A click right after a double-click is a click again: the 2 slides back.
    clickCell(form, 1);
    QCOMPARE(form.game().state().board[1], std::int16_t{2});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("2"));

    // Two quick clicks a few pixels apart across the edge of cells 2 and 1: Qt delivers the
    // second as a double-click to cell 1, and both count. QTest spaces its clicks past the
    // double-click interval; winding its clock back makes the pair quick.
    DoubleClickCounter onCell1;
    form1::Image1(form, 0)->installEventFilter(&onCell1);
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(2, QPoint(1, 25)));
    QCOMPARE(form.game().state().board[0], std::int16_t{2});
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(1, QPoint(48, 25)));
    QCOMPARE(onCell1.count, 1);
    QCOMPARE(form.game().state().board[1], std::int16_t{2});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("4"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));
}

// The window keeps its size, so its title bar has its caption, minimise and close, and no
// maximise button; X11 window managers read this from the window's hints.
void Form1Test::theTitleBarOffersNoMaximise()
{
    ScriptedRandom random;
    Form1 form(random);
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint}) {
        QVERIFY(flags.testFlag(hint));
    }
    QCOMPARE(form.windowType(), Qt::Window);
}

namespace {

// Sets the application font to `points` (or leaves its size alone for none), in `family` if one
// is given, for as long as it lives.
class ApplicationFont {
public:
    explicit ApplicationFont(std::optional<int> points, const QString& family = {})
        : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        if (points) {
            font.setPointSize(*points);
        }
        if (!family.isEmpty()) {
            font.setFamilies({family});
        }
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(m_saved); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont m_saved;
};

// Sets the application palette for as long as it lives.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette) : m_saved(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(m_saved); }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

private:
    QPalette m_saved;
};

// A dark desktop palette of the usual kind: light text on dark grey, disabled text mid-grey.
QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x7F, 0x7F, 0x7F));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x7F, 0x7F, 0x7F));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(0x35, 0x35, 0x35));
    return dark;
}

// A tinted desktop whose fields are lighter than its windows: a pale rose field in a dark red
// window, its disabled text a pink that reads badly on the field. The count must be measured
// against the field's own background, and red weighs three times as much as blue in its
// luminance: a rule that got either wrong leaves the digits too pale.
QPalette rosePalette()
{
    QPalette rose(QColor(0x40, 0x20, 0x20));
    rose.setColor(QPalette::WindowText, Qt::white);
    rose.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
    rose.setColor(QPalette::Text, QColor(0x40, 0x00, 0x00));
    rose.setColor(QPalette::Disabled, QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
    rose.setColor(QPalette::Disabled, QPalette::Text, QColor(0xC0, 0x50, 0x50));
    return rose;
}

double contrastRatio(const QColor& first, const QColor& second)
{
    return oracle::contrast(first.rgb() & 0xFFFFFFU, second.rgb() & 0xFFFFFFU);
}

// The count field as drawn: inside its frame, the background and the ink of the digits.
struct DrawnCount {
    QRect contents; // inside the frame and its shading, in the field's coordinates
    QColor background;
    QRect ink;        // the box of the pixels that the digits change
    QColor strongest; // the ink pixel that stands out most from the background
};

DrawnCount drawnCount(QLineEdit& field)
{
    // The digits' ink is what the count adds to the empty field's drawing.
    const QImage image = field.grab().toImage();
    const QString count = field.text();
    field.setText(QString());
    const QImage empty = field.grab().toImage();
    field.setText(count);

    // The contents rectangle as the style gives it to the field, inside its frame.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    option.state |= QStyle::State_Sunken;
    DrawnCount drawn;
    drawn.contents = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    drawn.background = empty.pixelColor(drawn.contents.center());
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == empty.pixel(x, y)) {
                continue;
            }
            const QColor pixel = image.pixelColor(x, y);
            drawn.ink = drawn.ink.united(QRect(x, y, 1, 1));
            if (const double ratio = contrastRatio(pixel, drawn.background); ratio > best) {
                best = ratio;
                drawn.strongest = pixel;
            }
        }
    }
    return drawn;
}

// The window's texts are whole and apart: each label shows all its text, "Moves:" stands above
// the count field, the status line beside it, the board below both, all inside the window.
void checkTheLayout(Form1& form)
{
    const QRect client = form.centralWidget()->rect();
    QLabel* label3 = form1::Label3(form);
    QLabel* label1 = form1::Label1(form);
    const QRect text1 = form1::Text1(form)->geometry();
    const QRect board = form1::Picture1(form)->geometry();
    const QRect moves = label3->geometry();
    const QRect status = label1->geometry();

    for (const QRect& control : {moves, text1, status, board}) {
        QVERIFY2(client.contains(control), "a control runs out of the window");
    }
    QVERIFY2(moves.bottom() < text1.top(), "\"Moves:\" runs into the count field");
    QVERIFY(moves.bottom() < board.top());
    QVERIFY(moves.right() < status.left() || moves.bottom() < status.top());
    QVERIFY2(!status.intersects(text1), "the status line runs into the count field");
    QVERIFY2(status.bottom() < board.top(), "the board frame cuts the status line");
    QVERIFY(text1.bottom() < board.top());
    QCOMPARE(status.top(), text1.top());

    QVERIFY(moves.size().expandedTo(label3->sizeHint()) == moves.size());
    if (label1->wordWrap()) {
        QVERIFY2(label1->heightForWidth(status.width()) <= status.height(),
                 "the status line is cut at the bottom");
        const QFontMetrics metrics(label1->font());
        for (const QString& word : label1->text().split(u' ')) {
            QVERIFY2(metrics.horizontalAdvance(word) <= status.width(), qPrintable(word));
        }
    } else {
        QVERIFY(status.size().expandedTo(label1->sizeHint()) == status.size());
    }

    // Every menu title is on the bar, none pushed into an overflow button, and the bar is as
    // tall as a line of its font.
    QMenuBar* bar = form.menuBar();
    for (QAction* action : bar->actions()) {
        QVERIFY(bar->actionGeometry(action).right() < bar->width());
    }
    QVERIFY(bar->height() >= QFontMetrics(bar->font()).height());
}

} // namespace

void Form1Test::showsEveryCountWhole_data()
{
    QTest::addColumn<qint64>("moves");
    for (const qint64 moves :
         {qint64{0}, qint64{7}, qint64{9999}, qint64{10000}, qint64{32767}, qint64{32768},
          qint64{99999}, qint64{100000}, qint64{1234567}, qint64{88888888}, qint64{4294967296},
          qint64{9999999999}, qint64{9223372036854775807}}) {
        QTest::newRow(qPrintable(QString::number(moves))) << moves;
    }
}

// The field shows the whole count: the drawn digits are as wide as the whole number is in the
// field's face, they lie inside the field's frame, and they are centred in it, so no digit is cut
// or scrolled away. Up to four digits the face is the design's; up to ten it stays legible.
void Form1Test::showsEveryCountWhole()
{
    QFETCH(qint64, moves);
    const ApplicationFont font(std::nullopt);
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.game().state().moves = moves;
    form.game().drawplinkets();

    QLineEdit* field = form1::Text1(form);
    const QString count = QString::number(moves);
    QCOMPARE(field->text(), count);
    const DrawnCount drawn = drawnCount(*field);
    const QRect whole = QFontMetrics(field->font()).tightBoundingRect(count);
    QVERIFY2(std::abs(drawn.ink.width() - whole.width()) <= 2,
             qPrintable(QStringLiteral("ink %1 wide, the number %2")
                            .arg(drawn.ink.width())
                            .arg(whole.width())));
    QVERIFY(drawn.contents.contains(drawn.ink));
    QVERIFY(drawn.ink.left() > drawn.contents.left());
    QVERIFY(drawn.ink.right() < drawn.contents.right());
    QVERIFY(std::abs(drawn.ink.center().x() - drawn.contents.center().x()) <= 2);

    if (count.size() <= 4) {
        QCOMPARE(field->font().pointSizeF(), 12.0);
        QCOMPARE(field->font().stretch(), int{QFont::AnyStretch});
    } else if (count.size() <= 10) {
        // Digits at least 6 pixels tall: the height of the smallest text a desktop shows.
        QVERIFY2(drawn.ink.height() >= 6, qPrintable(QString::number(drawn.ink.height())));
    }
}

void Form1Test::theCountIsReadableWhileDisabled_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("default palette") << QApplication::style()->standardPalette();
    QTest::newRow("dark palette") << darkPalette();
    QTest::newRow("rose palette, fields lighter than the window") << rosePalette();
}

// The field is read-only, for a screen reader, but drawn to the pixel as the disabled field it
// was, greyed; its digits stand out from its background by at least 4.5 to 1, measured on the
// pixels drawn.
void Form1Test::theCountIsReadableWhileDisabled()
{
    QFETCH(QPalette, desktop);
    const ApplicationPalette palette(desktop);
    ScriptedRandom random;
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.game().state().moves = 8888;
    form.game().drawplinkets();

    QLineEdit* field = form1::Text1(form);
    QVERIFY(field->isReadOnly());
    const QImage readOnly = field->grab().toImage();
    field->setEnabled(false);
    const QImage disabled = field->grab().toImage();
    field->setEnabled(true);
    QCOMPARE(readOnly, disabled);
    // The mouse does nothing on it: a drag across it neither selects the number nor takes the
    // focus.
    const QPoint left = field->mapTo(&form, QPoint(3, field->height() / 2));
    const QPoint right = field->mapTo(&form, QPoint(field->width() - 3, field->height() / 2));
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, left);
    QTest::mouseMove(form.windowHandle(), right);
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, right);
    QVERIFY(!field->hasSelectedText());
    QVERIFY(!field->hasFocus());
    const DrawnCount drawn = drawnCount(*field);
    QCOMPARE(drawn.background, form.palette().color(QPalette::Disabled, QPalette::Base));
    const double ratio = contrastRatio(drawn.strongest, drawn.background);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                          .arg(drawn.strongest.name(), drawn.background.name())
                                          .arg(ratio)));
    // Still greyed: not the colour of an enabled field's text.
    QVERIFY(drawn.strongest != form.palette().color(QPalette::Active, QPalette::Text));
}

void Form1Test::makesRoomForEveryFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    for (const QString& family : anyFontFamilies()) {
        for (int points = 6; points <= 16; ++points) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 pt").arg(family).arg(points)))
                << family << points;
        }
    }
}

// With any application font from 6 to 16 points, in faces of several widths, both status texts
// and "Moves:" are whole and touch nothing, whether the window was made in that font or the
// font changed under it.
void Form1Test::makesRoomForEveryFont()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    ScriptedRandom random({}, 0.0);
    std::optional<Form1> made;
    Form1 changed(random);
    changed.show();
    {
        const ApplicationFont font(points, family);
        made.emplace(random);
        made->show();
        QCoreApplication::processEvents();
        for (Form1* form : {&*made, &changed}) {
            QVERIFY(QTest::qWaitForWindowExposed(form));
            QCOMPARE(form1::Label1(*form)->font().pointSize(), points);
            checkTheLayout(*form);
            QCOMPARE(form1::Label1(*form)->text(), QStringLiteral("Good Job!"));
            clickCell(*form, 16); // far from the blank: refused
            QCOMPARE(form1::Label1(*form)->text(), QStringLiteral("Try to move another number!"));
            checkTheLayout(*form);
        }
        const QRect board = form1::Picture1(*made)->geometry();
        clickCell(*made, 2); // the status line changes, the board stays where it is
        QCOMPARE(form1::Label1(*made)->text(), QStringLiteral("Good Job!"));
        QCOMPARE(form1::Picture1(*made)->geometry(), board);
    }
}

// At the default font the window is the design to the pixel, also after the desktop font has
// been larger for a while and come back.
void Form1Test::theDefaultFontKeepsTheDesignToThePixel()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget()->size(), QSize(222, 260));
    QCOMPARE(form1::Text1(form)->geometry(), QRect(8, 16, 57, 27));
    QCOMPARE(form1::Label1(form)->pos(), QPoint(112, 16));
    QCOMPARE(form1::Picture1(form)->geometry(), QRect(8, 48, 205, 205));
    const QImage before = form.centralWidget()->grab().toImage();
    {
        const ApplicationFont font(16);
        QCoreApplication::processEvents();
        QVERIFY(form.centralWidget()->height() > 260);
    }
    QCoreApplication::processEvents();
    QCOMPARE(form.centralWidget()->size(), QSize(222, 260));
    QCOMPARE(form.centralWidget()->grab().toImage(), before);
}

// The real program, started as a player starts it, with a probe preloaded that wins a game in
// it and reports the message box it saw: the same title and text as in this test's process.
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

namespace {

// What the window shows on its screen once the events waiting have been handled: read back from
// the window's surface (on the offscreen platform, the backing store as last painted), not
// rendered anew.
QImage onScreen(Form1& form)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What a fresh paint of the whole window draws.
QImage freshPaint(Form1& form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The count field as the window shows it.
QImage countOnScreen(Form1& form)
{
    const QRect place = form1::Text1(form)->geometry().translated(form.centralWidget()->pos());
    return onScreen(form).copy(place);
}

// What a line edit of the count field's face, colours, style and size draws for its count.
QImage asALineEditDrawsIt(Form1& form)
{
    QLineEdit* field = form1::Text1(form);
    QLineEdit drawn(form.centralWidget());
    drawn.hide();
    drawn.setStyle(field->style());
    // The line edit shapes its text, as the field did before it knew its digits.
    QFont shaped = field->font();
    shaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() & ~QFont::PreferNoShaping));
    drawn.setFont(shaped);
    drawn.setPalette(field->palette());
    drawn.setAlignment(field->alignment());
    drawn.setReadOnly(true);
    drawn.setGeometry(field->geometry());
    drawn.setText(field->text());
    return drawn.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& seen, const QImage& fresh)
{
    if (seen.size() != fresh.size()) {
        return seen.width() * seen.height();
    }
    int count = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            count += seen.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

// The left and right ends of the ink of each line drawn in `image`, on `background`.
std::vector<std::pair<int, int>> inkOfLines(const QImage& image, QRgb background)
{
    return oracle::inkOfLines(
        image.width(), image.height(), [&image](int x, int y) { return image.pixel(x, y); },
        background);
}

} // namespace

void Form1Test::statusLineWrapsCentredInsideTheWindow_data()
{
    addFamilyRows();
}

// In any font the refusal stays inside the window, beside the count field and above the board:
// too long for one line at the status line's place, it wraps across the strip between the count
// field and the board's right edge. On the screen each of its lines stands where the same text,
// wrapped and centred in the status line's place, is drawn by Qt on its own: glyphs' side
// bearings differ from font to font, so the ink is compared with that drawing, not with the
// strip's middle. "Good Job!" stands at its place.
void Form1Test::statusLineWrapsCentredInsideTheWindow()
{
    QFETCH(QString, family);
    useFamily(family);
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showARefusal(form);
    if (QTest::currentTestFailed()) {
        return;
    }

    const QRect status = form1::Label1(form)->geometry();
    QVERIFY(form.centralWidget()->rect().contains(status));
    QVERIFY(status.left() > form1::Text1(form)->geometry().right());
    QVERIFY(status.bottom() < form1::Picture1(form)->geometry().top());
    QVERIFY(form1::Label1(form)->heightForWidth(status.width()) <= status.height());
    QCOMPARE(status.top(), form1::Text1(form)->geometry().top());
    // Where the refusal fits on one line at the status line's place it stays there; else it
    // spans the strip.
    const int oneLine =
        QFontMetrics(form1::Label1(form)->font()).horizontalAdvance(form1::Label1(form)->text());
    if (design::statusLineFitsOneLine(design::kLabel1At, design::kStatusStrip, oneLine)) {
        QCOMPARE(status.left(), design::kLabel1At.x);
    } else {
        QCOMPARE(status.left(), design::kStatusStrip.left);
        QCOMPARE(status.width(), design::kStatusStrip.width);
    }

    QLabel* label1 = form1::Label1(form);
    const QImage drawn = onScreen(form).copy(status.translated(form.centralWidget()->pos()));
    const QColor background = form.centralWidget()->palette().color(QPalette::Window);
    QImage reference(status.size(), QImage::Format_RGB32);
    reference.fill(background);
    {
        QPainter painter(&reference);
        painter.setFont(label1->font());
        painter.setPen(label1->palette().color(QPalette::WindowText));
        painter.drawText(reference.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         label1->text());
    }
    const auto lines = inkOfLines(drawn, background.rgb());
    const auto expected = inkOfLines(reference, background.rgb());
    QVERIFY2(!expected.empty(), "the refusal shows");
    QCOMPARE(lines.size(), expected.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        QVERIFY2(std::abs(lines[line].first - expected[line].first) <= 1 &&
                     std::abs(lines[line].second - expected[line].second) <= 1,
                 qPrintable(QStringLiteral("line %1 drawn from x %2 to %3, centred from %4 to %5")
                                .arg(line)
                                .arg(lines[line].first)
                                .arg(lines[line].second)
                                .arg(expected[line].first)
                                .arg(expected[line].second)));
    }

    clickCell(form, 2);
    QCOMPARE(
        form1::Label1(form)->geometry(),
        QRect(QPoint(112, form1::Text1(form)->geometry().top()), form1::Label1(form)->sizeHint()));
}

// After each step of play the window shows on its screen exactly what a fresh paint draws: the
// status line above all, whose place and size change with its text.
void Form1Test::theScreenShowsWhatAFreshPaintDraws()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLabel* label1 = form1::Label1(form);

    // The screen is read, not painted: a change the window is not told to show stays off it.
    const QImage shown = onScreen(form);
    label1->setUpdatesEnabled(false);
    label1->setText(QStringLiteral("--"));
    QCOMPARE(differingPixels(onScreen(form), shown), 0);
    QVERIFY(differingPixels(freshPaint(form), shown) > 0);
    label1->setText(QStringLiteral("Good Job!"));
    label1->setUpdatesEnabled(true);

    const Board& board = form.game().state().board;
    const auto refuse = [&] { clickCell(form, cellOfBlank(board)); };
    const auto slide = [&] {
        const int blank = cellOfBlank(board);
        clickCell(form, (blank - 1) % 4 == 0 ? blank + 1 : blank - 1);
    };
    const auto newGame = [&] { form1::mnunewgame(form)->trigger(); };
    const auto win = [&] {
        form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12};
        form.game().drawplinkets();
        refuse();
        onScreen(form);
        const auto seen = closeNextMessageBox();
        clickCell(form, 16);
        QVERIFY(seen->shown);
    };
    struct Step {
        const char* what;
        std::function<void()> play;
        QString status;
    };
    const Step steps[] = {
        {"a refusal", refuse, QStringLiteral("Try to move another number!")},
        {"a slide after a refusal", slide, QStringLiteral("Good Job!")},
        {"a second refusal", refuse, QStringLiteral("Try to move another number!")},
        {"New Game after a refusal", newGame, QStringLiteral("Good Job!")},
        {"a refusal in the new game", refuse, QStringLiteral("Try to move another number!")},
        {"the new game after a win", win, QStringLiteral("Good Job!")},
    };
    for (const Step& step : steps) {
        step.play();
        QCOMPARE(label1->text(), step.status);
        const QImage seen = onScreen(form);
        const QImage fresh = freshPaint(form);
        QVERIFY2(differingPixels(seen, fresh) == 0,
                 qPrintable(QStringLiteral("%1: %2 pixels differ")
                                .arg(QLatin1String(step.what))
                                .arg(differingPixels(seen, fresh))));
    }
}

void Form1Test::everySlidesCountIsDrawnAsALineEditDrawsIt_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<qint64>("moves");
    for (const int points : {9, 16}) {
        for (const qint64 moves : {qint64{0}, qint64{123440}, qint64{10987654300}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 pt, from %2").arg(points).arg(moves)))
                << points << moves;
        }
    }
}

// Thirty slides back and forth, every digit coming at the last place and most again where they
// stood before: after each, the count is to the pixel what a line edit of the same face,
// colours, style and size draws for it, at the design's size and with a larger desktop font, in
// the design's face and in the condensed one of a long count.
void Form1Test::everySlidesCountIsDrawnAsALineEditDrawsIt()
{
    QFETCH(int, points);
    QFETCH(qint64, moves);
    const ApplicationFont font(points);
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.game().state().moves = moves;
    const Board& board = form.game().state().board;
    const int blank = cellOfBlank(board);
    const int beside = blank <= 4 ? blank + 4 : blank - 4;
    // The line edits are drawn after the slides: they draw with the field's own style, whose
    // face they would change.
    std::vector<QImage> shown;
    for (int slide = 1; slide <= 30; ++slide) {
        clickCell(form, slide % 2 == 1 ? beside : blank);
        QCOMPARE(form1::Text1(form)->text(), QString::number(moves + slide));
        shown.push_back(countOnScreen(form));
    }
    for (int slide = 1; slide <= 30; ++slide) {
        form1::Text1(form)->setText(QString::number(moves + slide));
        QVERIFY2(shown.at(static_cast<std::size_t>(slide - 1)) == asALineEditDrawsIt(form),
                 qPrintable(QString::number(moves + slide)));
    }
}

QTEST_MAIN(Form1Test)
#include "form1_tests.moc"
