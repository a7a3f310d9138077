// The real window played by keyboard: Tab to the board, the arrows, Space and Enter, with key
// events sent through the window so that Qt's focus chain decides where they go; the focus ring
// as the window's surface shows it, and the board at rest after a mouse click as it was before
// the keyboard could play.
#include "boards.h"
#include "focusring.h"
#include "focuswalk.h"
#include "form1.h"
#include "form1controls.h"
#include "messageboxcloser.h"
#include "picturecell.h"
#include "pixeloracles.h"
#include "scriptedrandom.h"
#include "tilepictures.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

using Key = Qt::Key;

void press(Form1& form, Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

void pressAll(Form1& form, std::initializer_list<Key> keys)
{
    for (const Key key : keys) {
        press(form, key);
    }
}

void clickCell(Form1& form, int index)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {},
                      form1::Image1(form, index)->mapTo(&form, QPoint(25, 25)));
}

// The window's surface, as the screen shows it.
QImage surface(Form1& form)
{
    return form.screen()->grabWindow(form.winId()).toImage();
}

// What cell `index` shows today: its tile picture, or the panel's colour for a blank.
QImage cellAtRest(Form1& form, int index)
{
    const int tile = tileAt(form.game().state().board, index + 1);
    if (tile != 0) {
        return tilePicture(tile).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage blank(50, 50, QImage::Format_RGB32);
    blank.fill(form1::Picture1(form)->palette().color(form1::Picture1(form)->backgroundRole()));
    return blank;
}

QImage cellOnSurface(Form1& form, const QImage& shot, int index)
{
    const QPoint at = form1::Image1(form, index)->mapTo(&form, QPoint(0, 0));
    return shot.copy(QRect(at, QSize(50, 50))).convertToFormat(QImage::Format_RGB32);
}

// An empty string when the board on the window's surface is the board at rest in every cell,
// but for the cell `ringOn`, whose picture must show the focus ring over it; else what differs.
QString boardDifference(Form1& form, int ringOn = -1)
{
    const QImage shot = surface(form);
    for (int index = 0; index < 16; ++index) {
        const QImage shown = cellOnSurface(form, shot, index);
        const QImage rest = cellAtRest(form, index);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                if (index == ringOn && oracle::onRing(x, y)) {
                    continue;
                }
                if (shown.pixel(x, y) != rest.pixel(x, y)) {
                    return QStringLiteral("cell %1 differs at %2,%3").arg(index).arg(x).arg(y);
                }
            }
        }
    }
    if (ringOn < 0) {
        return {};
    }
    // The ring: its outer line black, its inner line white, all the way round.
    const QImage shown = cellOnSurface(form, shot, ringOn);
    const int outer = design::kFocusInset;
    const int inner = outer + design::kFocusOuterWidth;
    const int last = 49;
    for (int along = inner; along <= last - inner; ++along) {
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        for (const QPoint p : {QPoint(along, outer), QPoint(outer, along),
                               QPoint(along, last - outer), QPoint(last - outer, along),
                               QPoint(along, outer + 1), QPoint(last - outer - 1, along)}) {
            if (shown.pixel(p) != black) {
                return QStringLiteral("no black ring at %1,%2").arg(p.x()).arg(p.y());
            }
        }
        for (const QPoint p : {QPoint(along, inner), QPoint(inner, along),
                               QPoint(along, last - inner), QPoint(last - inner, along)}) {
            if (along > inner && along < last - inner && shown.pixel(p) != white) {
                return QStringLiteral("no white ring at %1,%2").arg(p.x()).arg(p.y());
            }
        }
    }
    return {};
}

// boardDifference() once the window has drawn what the events asked for: it waits up to five
// seconds for the board to match, processing events, and returns what still differs. (Not
// QTRY_COMPARE, whose Qt 6.8 version narrows its own timeout to int where -Wconversion sees it.)
QString settledBoardDifference(Form1& form, int ringOn = -1)
{
    QString difference;
    const bool settled = QTest::qWaitFor([&] {
        difference = boardDifference(form, ringOn);
        return difference.isEmpty();
    });
    return settled ? QString() : difference;
}

// boardDifference() once the events so far have been processed, the window's repaint among
// them: for a step that must leave the board as it was, where waiting for a match would pass on
// the surface of before the step.
QString drawnBoardDifference(Form1& form, int ringOn = -1)
{
    QCoreApplication::processEvents();
    return boardDifference(form, ringOn);
}

// Shows the all-zero game's window (its blank in cell index 0) and waits until it is active,
// so that key events reach it.
void showActive(Form1& form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabReachesTheBoardThenTheCountAndBack();
    void theFocusWalk();
    void spaceAndEnterClickTheFocusedCell();
    void aGameIsWonWithTheKeysAlone_data();
    void aGameIsWonWithTheKeysAlone();
    void theRingShowsOnATileAndOnTheBlank();
    void aMouseClickHidesTheRingAndLeavesTheBoardAsItWas();
    void theMenusStillOpenFromTheKeys();
    void theBoardHasTheFocusAgainWhenTheMenusClose();
};

void KeyboardTest::tabReachesTheBoardThenTheCountAndBack()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    // The board's focused cell has the focus from the start, but shows no ring until a key is
    // used.
    QCOMPARE(focused(), form1::Image1(form, 0));
    QVERIFY(!form1::Image1(form, 0)->focusShown());

    // Tab and Shift+Tab first show the ring where the focus is; then they go to the count
    // field, the window's other stop, and back to the board's focused cell.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        press(form, key, modifiers);
        QCOMPARE(focused(), form1::Image1(form, 0));
        QVERIFY(form1::Image1(form, 0)->focusShown());
        press(form, key, modifiers);
        QCOMPARE(focused(), form1::Text1(form));
        QVERIFY(!form1::Image1(form, 0)->focusShown());
        press(form, key, modifiers);
        QCOMPARE(focused(), form1::Image1(form, 0));
        QVERIFY(form1::Image1(form, 0)->focusShown());
        clickCell(form, 0); // hides the ring again
    }

    QCOMPARE(form.game().state().board, kAllZeroBoard);
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
}

// The one walk of the focus that every front end plays (focuswalk::kSteps), with Qt's own
// events: clicks and keys through the window, another window activated and this one again.
// After each step, the cell with the widget focus, the board's only Tab stop, and the ring as
// the window's surface shows it.
void KeyboardTest::theFocusWalk()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(80, 40);
    if (QTest::currentTestFailed()) {
        return;
    }
    for (const focuswalk::Step& step : focuswalk::kSteps) {
        switch (step.act) {
        case focuswalk::Act::Click:
            clickCell(form, step.cell);
            break;
        case focuswalk::Act::Left:
            press(form, Qt::Key_Left);
            break;
        case focuswalk::Act::Right:
            press(form, Qt::Key_Right);
            break;
        case focuswalk::Act::Up:
            press(form, Qt::Key_Up);
            break;
        case focuswalk::Act::Down:
            press(form, Qt::Key_Down);
            break;
        case focuswalk::Act::LeaveWindow:
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QVERIFY(QTest::qWaitFor([&form] { return !form.isActiveWindow(); }));
            break;
        case focuswalk::Act::ComeBack:
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            break;
        }
        const QString where = QStringLiteral("after %1 %2")
                                  .arg(QLatin1String(focuswalk::nameOf(step.act)))
                                  .arg(step.cell);
        QVERIFY2(form.focusWidget() == form1::Image1(form, step.focus), qPrintable(where));
        for (int index = 0; index < 16; ++index) {
            QVERIFY2(((form1::Image1(form, index)->focusPolicy() & Qt::TabFocus) != 0) ==
                         (index == step.focus),
                     qPrintable(where));
        }
        const QString difference = drawnBoardDifference(form, step.ring ? step.focus : -1);
        QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(": ") + difference));
    }
    QCOMPARE(form.game().state().board, kAllZeroBoard);
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
}

void KeyboardTest::spaceAndEnterClickTheFocusedCell()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    const Module1& state = form.game().state();
    pressAll(form, {Qt::Key_Tab, Qt::Key_Right});
    press(form, Qt::Key_Space); // the 2 slides left into the blank of cell index 0
    QCOMPARE(state.board[0], std::int16_t{2});
    QCOMPARE(state.board[1], std::int16_t{0});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));
    QCOMPARE(form1::Image1(form, 0)->picture().cacheKey(), tilePicture(2).cacheKey());
    QCOMPARE(focused(), form1::Image1(form, 1)); // the focus stays on the cell, now blank

    press(form, Qt::Key_Return); // the blank itself: refused
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Try to move another number!"));
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
    press(form, Qt::Key_Down);
    press(form, Qt::Key_Enter, Qt::KeypadModifier); // the 10 slides up into the blank
    QCOMPARE(state.board[1], std::int16_t{10});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("2"));
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));

    // A held Space clicks once: its repeats slide nothing back.
    press(form, Qt::Key_Up); // onto the 10
    QTest::simulateEvent(form.windowHandle(), true, Qt::Key_Space, {}, QStringLiteral(" "), false);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QTest::simulateEvent(form.windowHandle(), true, Qt::Key_Space, {}, QStringLiteral(" "),
                             true);
    }
    QTest::simulateEvent(form.windowHandle(), false, Qt::Key_Space, {}, QStringLiteral(" "), false);
    QCOMPARE(state.board[5], std::int16_t{10}); // slid back down, once
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("3"));
    // Not even a click on the blank it left: that would have been refused.
    QCOMPARE(form1::Label1(form)->text(), QStringLiteral("Good Job!"));

    // Space with a modifier is no click.
    press(form, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("3"));
}

void KeyboardTest::aGameIsWonWithTheKeysAlone_data()
{
    QTest::addColumn<int>("blanks");
    QTest::newRow("one blank") << 1;
    QTest::newRow("two blanks") << 2;
}

// A board one slide from completion, then only keys: Tab, the arrows to the cell whose slide
// completes it, and Space. The win message comes, and OK starts a new game.
void KeyboardTest::aGameIsWonWithTheKeysAlone()
{
    QFETCH(int, blanks);
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    if (blanks == 2) {
        form1::blanks2(form)->trigger();
    }
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    const NearWin near = nearWin(blanks);
    form.game().state().board = near.board;
    form.game().state().moves = 42;
    form.game().drawplinkets();
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("42"));

    press(form, Qt::Key_Tab);
    const int target = near.cell - 1;
    for (int column = 0; column < target % 4; ++column) {
        press(form, Qt::Key_Right);
    }
    for (int row = 0; row < target / 4; ++row) {
        press(form, Qt::Key_Down);
    }
    QCOMPARE(focused(), form1::Image1(form, target));
    const auto seen = closeNextMessageBox();
    press(form, Qt::Key_Space);
    QVERIFY(seen->shown);
    QCOMPARE(seen->text, QStringLiteral("You Won! Your score was 43"));
    QCOMPARE(form.game().state().moves, std::int64_t{0});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
    QVERIFY(holdsTilesOnce(form.game().state().board, blanks));
    // The new game is played from the keys as well: the window, active again (the offscreen
    // platform has no window manager to give it back), gives the focus back to the board.
    QCOMPARE(form.focusWidget(), form1::Image1(form, target));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    press(form, Qt::Key_Left);
    QCOMPARE(focused(), form1::Image1(form, target - 1));
    QVERIFY(form1::Image1(form, target - 1)->focusShown());
}

// On the window's surface, the ring is drawn over a tile and over the blank, with everything
// else of the board as it is at rest.
void KeyboardTest::theRingShowsOnATileAndOnTheBlank()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    press(form, Qt::Key_Tab); // on the blank, cell index 0
    QCOMPARE(settledBoardDifference(form, 0), QString());
    press(form, Qt::Key_Right); // on the 2
    QCOMPARE(settledBoardDifference(form, 1), QString());
    press(form, Qt::Key_Down); // on the 10, in the middle of the board
    QCOMPARE(settledBoardDifference(form, 5), QString());
}

// A mouse player sees the board as it always was: after a click no ring is drawn and every
// cell shows its tile picture or the panel, pixel for pixel, also when the keys were used first.
void KeyboardTest::aMouseClickHidesTheRingAndLeavesTheBoardAsItWas()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(settledBoardDifference(form), QString());
    clickCell(form, 1); // the 2 slides left
    QCOMPARE(form.game().state().board[0], std::int16_t{2});
    QCOMPARE(settledBoardDifference(form), QString());

    pressAll(form, {Qt::Key_Tab, Qt::Key_Down}); // from the clicked cell, down onto the 10
    QCOMPARE(settledBoardDifference(form, 5), QString());
    clickCell(form, 5); // the 10 slides up into the blank
    QCOMPARE(form.game().state().board[1], std::int16_t{10});
    QCOMPARE(settledBoardDifference(form), QString());
    for (int index = 0; index < 16; ++index) {
        QVERIFY(!form1::Image1(form, index)->focusShown());
    }
    // The click moved the focus to the clicked cell; the arrows go on from there.
    QCOMPARE(focused(), form1::Image1(form, 5));
    press(form, Qt::Key_Right);
    QCOMPARE(focused(), form1::Image1(form, 6));
    QVERIFY(form1::Image1(form, 6)->focusShown());
}

// With a cell focused, Alt+G still opens the Game menu, and N there starts a new game.
void KeyboardTest::theMenusStillOpenFromTheKeys()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    pressAll(form, {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Space});
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
    press(form, Qt::Key_G, Qt::AltModifier);
    QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_N);
    QVERIFY2(QTest::qWaitFor([&] { return form1::Text1(form)->text() == QStringLiteral("0"); }),
             qPrintable(form1::Text1(form)->text()));
}

// Alt+G, Escape, Alt+O, Escape, Escape: the menus open and close from the keys alone, and the
// board's focused cell has the focus again, with its ring, so that the arrows go on from where
// they were.
void KeyboardTest::theBoardHasTheFocusAgainWhenTheMenusClose()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    showActive(form);
    if (QTest::currentTestFailed()) {
        return;
    }
    pressAll(form, {Qt::Key_Right, Qt::Key_Down});
    QCOMPARE(focused(), form1::Image1(form, 5));
    const auto popupOpens = [] {
        return QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
    };
    const auto escape = [&form] {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick((popup != nullptr ? popup : &form)->windowHandle(), Qt::Key_Escape);
    };
    press(form, Qt::Key_G, Qt::AltModifier);
    QVERIFY(popupOpens());
    escape();
    QTest::keyClick(form.windowHandle(), Qt::Key_O, Qt::AltModifier);
    QVERIFY(popupOpens());
    escape();
    escape();
    QVERIFY(QTest::qWaitFor([] { return focused() != nullptr; }));
    QCOMPARE(focused(), form1::Image1(form, 5));
    // The ring the keys showed before the menus opened shows again.
    QCOMPARE(drawnBoardDifference(form, 5), QString());
    press(form, Qt::Key_Right);
    QCOMPARE(focused(), form1::Image1(form, 6));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_tests.moc"
