// The real window under a long stream of the player's clicks and menu commands, wins among
// them; its memory over thousands of new games; and counts too large for 32 bits.
#include "boards.h"
#include "form1.h"
#include "form1controls.h"
#include "game.h"
#include "messageboxcloser.h"
#include "paintcounter.h"
#include "picturecell.h"
#include "scriptedrandom.h"
#include "tilepictures.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PLINKETS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLINKETS_ASAN 1
#endif
#endif

namespace {

#ifdef PLINKETS_ASAN
// The sanitizer's quarantine keeps freed memory resident, so the resident set tells nothing
// about the game's own use of memory there; leaks are the leak checker's business.
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

constexpr int kEvents = 100'000;
// Every so often the soak sets the board one move from completion and makes that move.
constexpr int kForcedWinEvery = 20'000;
// Paints are let through every few events, as the event loop would between clicks.
constexpr int kPaintEvery = 64;

const QString kGoodJobText = QString::fromLatin1(kGoodJob.data(), kGoodJob.size());
const QString kTryAnotherText = QString::fromLatin1(kTryAnother.data(), kTryAnother.size());

// A field of /proc/self/status in KiB, such as VmHWM (the peak resident set) or VmRSS.
std::optional<long> statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
        }
    }
    return std::nullopt;
}

void showAndWait(Form1& form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

// What the test expects the window to show, kept apart from the game's own state.
struct Expected {
    int blanks = 1; // of the game in progress, fixed when it was laid out
    std::int64_t moves = 0;
    QString status = kGoodJobText;
    // Tallies of the whole run.
    int wins = 0;
    int slides = 0;
    int refusals = 0;
    int newGames = 0;

    void newGame(const Form1& form)
    {
        blanks = form.game().state().blankcount;
        moves = 0;
        status = kGoodJobText;
        ++newGames;
    }
};

// Everything that must hold after any event; empty when it all does, else the first fault.
QString faultIn(const Form1& form, const Expected& expected)
{
    const Module1& state = form.game().state();
    if (!holdsTilesOnce(state.board, expected.blanks)) {
        return QStringLiteral("the board does not hold each tile once with %1 blank(s)")
            .arg(expected.blanks);
    }
    if (state.moves != expected.moves) {
        return QStringLiteral("moves is %1, expected %2").arg(state.moves).arg(expected.moves);
    }
    if (form1::Text1(form)->text() != QString::number(expected.moves)) {
        return QStringLiteral("the count shows %1, expected %2")
            .arg(form1::Text1(form)->text())
            .arg(expected.moves);
    }
    if (form1::Label1(form)->text() != expected.status) {
        return QStringLiteral("the status line reads \"%1\", expected \"%2\"")
            .arg(form1::Label1(form)->text(), expected.status);
    }
    if (state.moved != 0) {
        return QStringLiteral("moved is %1 after the event").arg(state.moved);
    }
    if (state.blankcount != 1 && state.blankcount != 2) {
        return QStringLiteral("blankcount is %1").arg(state.blankcount);
    }
    if (form1::blanks1(form)->isChecked() != (state.blankcount == 1) ||
        form1::blanks2(form)->isChecked() != (state.blankcount == 2)) {
        return QStringLiteral("the marks disagree with blankcount %1").arg(state.blankcount);
    }
    for (int cell = 1; cell <= 16; ++cell) {
        const int value = tileAt(state.board, cell);
        const QPixmap& shown = form1::Image1(form, cell - 1)->picture();
        const bool right =
            value == 0 ? shown.isNull() : shown.cacheKey() == tilePicture(value).cacheKey();
        if (!right) {
            return QStringLiteral("cell %1 does not show tile value %2").arg(cell).arg(value);
        }
    }
    return {};
}

// Clicks `cell` like the player and updates what the window must show afterwards; the fault
// found, if any. A click slides the tile into a blank neighbour (the board then differs by
// exactly that swap and the count rises by one), is refused (nothing but the status line
// changes), or completes the board, which announces the win and starts a new game.
QString click(Form1& form, int cell, Expected& expected)
{
    const Board before = form.game().state().board;
    const std::vector<Board> slides = slidesOf(before, cell);
    const bool canWin = std::any_of(slides.begin(), slides.end(), [&expected](const Board& slid) {
        return inOrder(slid, expected.blanks);
    });
    std::shared_ptr<SeenBox> closer;
    if (canWin) {
        closer = closeNextMessageBox();
    }
    QTest::mouseClick(form1::Image1(form, cell - 1), Qt::LeftButton, {}, QPoint(25, 25));
    if (closer) {
        // Without a message the closer is still waiting: let it run and find none.
        QCoreApplication::processEvents();
        if (closer->shown) {
            const QString score = QString::number(expected.moves + 1);
            if (closer->text != QStringLiteral("You Won! Your score was ") + score) {
                return QStringLiteral("the win message reads \"%1\"").arg(closer->text);
            }
            ++expected.wins;
            expected.newGame(form);
            return {};
        }
    }
    const Board& after = form.game().state().board;
    if (slides.empty()) {
        expected.status = kTryAnotherText;
        ++expected.refusals;
        return after == before ? QString() : QStringLiteral("a refused click changed the board");
    }
    if (std::find(slides.begin(), slides.end(), after) == slides.end()) {
        return QStringLiteral("cell %1 did not slide into a blank neighbour").arg(cell);
    }
    if (inOrder(after, expected.blanks)) {
        return QStringLiteral("the board was completed without a win message");
    }
    ++expected.moves;
    ++expected.slides;
    expected.status = kGoodJobText;
    return {};
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void survivesAHundredThousandRandomEvents();
    void memoryStaysFlatOverTenThousandNewGames();
    void showsCountsPastThirtyTwoBitsInFull_data();
    void showsCountsPastThirtyTwoBitsInFull();
    void aNewGamePaintsEachCellAtMostOnce();
};

void SoakTest::survivesAHundredThousandRandomEvents()
{
    SeededRandom gameRandom(1);
    Form1 form(gameRandom);
    showAndWait(form);
    SeededRandom events(2);
    Expected expected;
    expected.newGame(form);
    QCOMPARE(faultIn(form, expected), QString());

    for (int event = 1; event <= kEvents; ++event) {
        const double r = events.next();
        QString what;
        QString fault;
        if (event % kForcedWinEvery == 0) {
            const NearWin near = nearWin(expected.blanks);
            form.game().state().board = near.board;
            what = QStringLiteral("winning click on cell %1").arg(near.cell);
            fault = click(form, near.cell, expected);
            if (fault.isEmpty() && form.game().state().moves != 0) {
                fault = QStringLiteral("the win did not start a new game");
            }
        } else if (r < 0.45) {
            const int cell = randomChoice(16, events.next());
            what = QStringLiteral("click on cell %1").arg(cell);
            fault = click(form, cell, expected);
        } else if (r < 0.92) {
            // Mostly tiles that can move: a cell beside one of the blanks.
            const std::vector<int> beside = neighboursOf(cellOfBlank(form.game().state().board));
            const int cell = beside[static_cast<std::size_t>(
                randomChoice(static_cast<int>(beside.size()), events.next()) - 1)];
            what = QStringLiteral("click beside the blank, cell %1").arg(cell);
            fault = click(form, cell, expected);
        } else if (r < 0.95) {
            what = QStringLiteral("New Game");
            form1::mnunewgame(form)->trigger();
            expected.newGame(form);
        } else if (r < 0.975) {
            // Blanks > 1 records the choice; the game in progress keeps its blanks.
            what = QStringLiteral("Blanks > 1");
            form1::blanks1(form)->trigger();
            if (form.game().state().blankcount != 1) {
                fault = QStringLiteral("Blanks > 1 left blankcount at %1")
                            .arg(form.game().state().blankcount);
            }
        } else {
            what = QStringLiteral("Blanks > 2");
            form1::blanks2(form)->trigger();
            expected.newGame(form);
            if (expected.blanks != 2) {
                fault = QStringLiteral("Blanks > 2 left blankcount at %1").arg(expected.blanks);
            }
        }
        if (fault.isEmpty()) {
            fault = faultIn(form, expected);
        }
        QVERIFY2(fault.isEmpty(),
                 qPrintable(QStringLiteral("event %1 (%2): %3").arg(event).arg(what, fault)));
        if (event % kPaintEvery == 0) {
            QCoreApplication::processEvents();
        }
    }
    qInfo("%d events: %d slides, %d refused clicks, %d new games, %d wins", kEvents,
          expected.slides, expected.refusals, expected.newGames, expected.wins);
    QVERIFY(expected.wins >= kEvents / kForcedWinEvery);
    QVERIFY(expected.slides > kEvents / 4);
    QVERIFY(expected.refusals > kEvents / 10);
}

void SoakTest::memoryStaysFlatOverTenThousandNewGames()
{
    SeededRandom random(3);
    Form1 form(random);
    showAndWait(form);
    std::optional<long> peakAfter100;
    std::optional<long> residentAfter100;
    for (int game = 1; game <= 10'000; ++game) {
        form1::mnunewgame(form)->trigger();
        QCoreApplication::processEvents();
        if (game == 100) {
            peakAfter100 = statusKiB("VmHWM");
            residentAfter100 = statusKiB("VmRSS");
        }
    }
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("0"));
    QVERIFY(holdsTilesOnce(form.game().state().board, 1));
    const std::optional<long> peak = statusKiB("VmHWM");
    const std::optional<long> resident = statusKiB("VmRSS");
    if (!peakAfter100 || !residentAfter100 || !peak || !resident) {
        QFAIL("the peak and resident sizes cannot be read");
    }
    qInfo("peak RSS after 100 new games %ld KiB, after 10000 %ld KiB; RSS %ld KiB, then %ld KiB",
          *peakAfter100, *peak, *residentAfter100, *resident);
    if (!kMemoryIsMeasurable) {
        QSKIP("the address sanitizer keeps freed memory resident");
    }
    QVERIFY2(*peak - *peakAfter100 <= 1024,
             qPrintable(QStringLiteral("the peak grew by %1 KiB").arg(*peak - *peakAfter100)));
    QVERIFY2(*resident - *residentAfter100 <= 1024,
             qPrintable(QStringLiteral("RSS grew by %1 KiB").arg(*resident - *residentAfter100)));
}

void SoakTest::showsCountsPastThirtyTwoBitsInFull_data()
{
    QTest::addColumn<qint64>("preset");
    QTest::newRow("2^32 - 1") << qint64{4'294'967'295};
    QTest::newRow("2^32 + 41") << qint64{4'294'967'337};
    QTest::newRow("2^53") << qint64{9'007'199'254'740'992};
    QTest::newRow("largest but one") << std::numeric_limits<qint64>::max() - 1;
}

void SoakTest::showsCountsPastThirtyTwoBitsInFull()
{
    QFETCH(qint64, preset);
    SeededRandom random(4);
    Form1 form(random);
    form.game().state().moves = preset;
    form.game().drawplinkets(); // a drawing outside a click shows the count and adds nothing
    QCOMPARE(form1::Text1(form)->text(), QString::number(preset));

    const int blank = cellOfBlank(form.game().state().board);
    QTest::mouseClick(form1::Image1(form, neighboursOf(blank).front() - 1), Qt::LeftButton, {},
                      QPoint(25, 25));
    QCOMPARE(form.game().state().moves, preset + 1);
    QCOMPARE(form1::Text1(form)->text(), QString::number(preset + 1));
}

// The shuffle draws the board 15 to 35 times within one new game; none of those drawings may
// paint on its own. The window paints once, when the event loop next runs.
void SoakTest::aNewGamePaintsEachCellAtMostOnce()
{
    SeededRandom random(5);
    Form1 form(random);
    showAndWait(form);
    PaintCounter counter(form, form1::cellsThenPanel(form));
    for (int game = 0; game < 50; ++game) {
        counter.reset();
        form1::mnunewgame(form)->trigger();
        QCOMPARE(counter.mostPaints(), 0);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(counter.mostPaints() <= 1);
    }
}

QTEST_MAIN(SoakTest)
#include "soak_tests.moc"
