// The real window as a screen reader reads it, through Qt's accessibility interfaces (the tree
// that Qt hands to AT-SPI): the cells named by their tiles and places, their press action, the
// count named by its label, and the events that announce a change.
#include "boards.h"
#include "form1.h"
#include "form1controls.h"
#include "picturecell.h"
#include "pixeloracles.h"
#include "scriptedrandom.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <vector>

namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface under `root`, depth first, as a screen reader walks the tree.
void collect(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& found)
{
    for (int child = 0; child < root->childCount(); ++child) {
        if (QAccessibleInterface* next = root->child(child)) {
            found.push_back(next);
            collect(next, found);
        }
    }
}

// The buttons of the window's tree, in the order of the tree.
std::vector<QAccessibleInterface*> buttons(Form1& form)
{
    std::vector<QAccessibleInterface*> all;
    collect(accessibleOf(&form), all);
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* item : all) {
        if (item->role() == QAccessible::Button) {
            found.push_back(item);
        }
    }
    return found;
}

QString nameFor(int tile)
{
    return QString::fromStdString(oracle::cellName(tile));
}

// The tree's buttons are the sixteen cells, in their order, each named by the tile the board
// holds there and described by its row and column.
void expectCellsNamedAfter(Form1& form, const Board& board)
{
    const std::vector<QAccessibleInterface*> cells = buttons(form);
    QCOMPARE(cells.size(), std::size_t{16});
    for (int index = 0; index < 16; ++index) {
        QAccessibleInterface* cell = cells[static_cast<std::size_t>(index)];
        QCOMPARE(cell->object(), form1::Image1(form, index));
        QCOMPARE(cell->parent()->object(), form1::Picture1(form));
        QCOMPARE(cell->text(QAccessible::Name), nameFor(tileAt(board, index + 1)));
        QCOMPARE(cell->text(QAccessible::Description),
                 QStringLiteral("row %1, column %2").arg(index / 4 + 1).arg(index % 4 + 1));
        QVERIFY(cell->state().focusable);
        QVERIFY(cell->actionInterface() != nullptr);
        QVERIFY(cell->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
}

// The events the window raises, as a screen reader's bridge receives them.
struct Raised {
    QAccessible::Event type;
    QObject* object;
};
std::vector<Raised> g_raised;

void record(QAccessibleEvent* event)
{
    g_raised.push_back({event->type(), event->object()});
}

int count(QAccessible::Event type, QObject* object)
{
    int found = 0;
    for (const Raised& raised : g_raised) {
        found += raised.type == type && raised.object == object ? 1 : 0;
    }
    return found;
}

void clickCell(Form1& form, int index)
{
    QTest::mouseClick(form1::Image1(form, index), Qt::LeftButton, {}, QPoint(25, 25));
}

} // namespace

class AccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theTreeNamesEveryCellAfterAMoveAndWithTwoBlanks();
    void theCountIsReadWithItsLabel();
    void thePressActionClicksTheCell();
    void aChangeOfTheStatusAndOfTheCellsIsAnnounced();
    void theFocusedCellIsAnnounced();
};

void AccessibleTest::initTestCase()
{
    // As when a screen reader is running: the window's changes are raised as events.
    QAccessible::installUpdateHandler(&record);
    // (QTest::qWaitFor, not QTRY_VERIFY, in this file: Qt 6.8's QTRY macros narrow their own
    // timeout to int where -Wconversion sees it.)
    QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }), "no accessibility bus");
}

void AccessibleTest::theTreeNamesEveryCellAfterAMoveAndWithTwoBlanks()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    expectCellsNamedAfter(form, kAllZeroBoard);
    if (QTest::currentTestFailed()) {
        return;
    }
    clickCell(form, 1); // the 2 slides left
    Board moved = kAllZeroBoard;
    swapCells(moved, 1, 2);
    QCOMPARE(form.game().state().board, moved);
    expectCellsNamedAfter(form, moved);
    if (QTest::currentTestFailed()) {
        return;
    }

    form1::blanks2(form)->trigger();
    const Board twoBlanks = form.game().state().board;
    QCOMPARE(blanksOn(twoBlanks), 2);
    expectCellsNamedAfter(form, twoBlanks);
}

void AccessibleTest::theCountIsReadWithItsLabel()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickCell(form, 1);

    QAccessibleInterface* count = accessibleOf(form1::Text1(form));
    QCOMPARE(count->role(), QAccessible::EditableText);
    QCOMPARE(count->text(QAccessible::Name), QStringLiteral("Moves:"));
    QCOMPARE(count->text(QAccessible::Value), QStringLiteral("1"));
    // Read-only, not disabled: a screen reader reads it, and Tab reaches it.
    QVERIFY(count->state().readOnly);
    QVERIFY(count->state().focusable);
    QVERIFY(!count->state().disabled);
    // Labelled by "Moves:", the label above it.
    bool labelled = false;
    for (const auto& [other, relation] : count->relations(QAccessible::Label)) {
        labelled = labelled || other->object() == form1::Label3(form);
    }
    QVERIFY(labelled);

    QAccessibleInterface* status = accessibleOf(form1::Label1(form));
    QCOMPARE(status->role(), QAccessible::StaticText);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Good Job!"));

    // The board's panel is a plain panel inside the window, not a frame (which a screen reader
    // takes for a window of its own), and the count and status are the window's, beside it.
    QAccessibleInterface* panel = accessibleOf(form1::Picture1(form));
    QCOMPARE(panel->role(), QAccessible::Pane);
    for (QAccessibleInterface* control : {count, status}) {
        QAccessibleInterface* ancestor = control->parent();
        while (ancestor != nullptr && ancestor != panel) {
            ancestor = ancestor->parent();
        }
        QVERIFY(ancestor == nullptr);
    }
}

// The press action is a click under the same rule: a move, then a refusal, each taken through
// the event loop once the reader's call has returned.
void AccessibleTest::thePressActionClicksTheCell()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto pressCell = [&form](int index) {
        accessibleOf(form1::Image1(form, index))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    };

    pressCell(1);
    QCOMPARE(form.game().state().board, kAllZeroBoard); // not before the reader's call returned
    QVERIFY(QTest::qWaitFor([&] { return form.game().state().board[0] == 2; }));
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
    QCOMPARE(accessibleOf(form1::Image1(form, 0))->text(QAccessible::Name), QStringLiteral("2"));
    QCOMPARE(accessibleOf(form1::Image1(form, 1))->text(QAccessible::Name),
             QStringLiteral("Blank"));

    pressCell(15);
    const QString tryAnother = QStringLiteral("Try to move another number!");
    QVERIFY2(QTest::qWaitFor([&] { return form1::Label1(form)->text() == tryAnother; }),
             qPrintable(form1::Label1(form)->text()));
    QCOMPARE(form1::Text1(form)->text(), QStringLiteral("1"));
}

// A screen reader hears of a new status text, of the cells whose tile changed and of no other.
void AccessibleTest::aChangeOfTheStatusAndOfTheCellsIsAnnounced()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    g_raised.clear();
    clickCell(form, 15); // refused
    QCOMPARE(count(QAccessible::NameChanged, form1::Label1(form)), 1);
    g_raised.clear();
    clickCell(form, 15); // refused again: the status line does not change
    QCOMPARE(count(QAccessible::NameChanged, form1::Label1(form)), 0);

    g_raised.clear();
    clickCell(form, 1); // the 2 slides left, and the status line says "Good Job!" again
    QCOMPARE(count(QAccessible::NameChanged, form1::Label1(form)), 1);
    // The cells' new names are told once the drawing is over.
    QCoreApplication::sendPostedEvents();
    for (int index = 0; index < 16; ++index) {
        QCOMPARE(count(QAccessible::NameChanged, form1::Image1(form, index)), index <= 1 ? 1 : 0);
    }

    // A new game draws its shuffle many times over, but tells each cell's new name once: a
    // reader flooded with changes drops the news of the new game that comes after them.
    g_raised.clear();
    form1::mnunewgame(form)->trigger();
    QCoreApplication::sendPostedEvents();
    for (int index = 0; index < 16; ++index) {
        QVERIFY(count(QAccessible::NameChanged, form1::Image1(form, index)) <= 1);
    }
}

// Each cell the arrows reach is announced as the focus, and reports itself focused.
void AccessibleTest::theFocusedCellIsAnnounced()
{
    ScriptedRandom random({}, 0.0);
    Form1 form(random);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    g_raised.clear();
    QTest::keyClick(form.windowHandle(), Qt::Key_Right);
    QTest::keyClick(form.windowHandle(), Qt::Key_Down);
    QCOMPARE(count(QAccessible::Focus, form1::Image1(form, 1)), 1);
    QCOMPARE(count(QAccessible::Focus, form1::Image1(form, 5)), 1);
    QVERIFY(accessibleOf(form1::Image1(form, 5))->state().focused);
    QVERIFY(!accessibleOf(form1::Image1(form, 1))->state().focused);
}

QTEST_MAIN(AccessibleTest)
#include "accessible_tests.moc"
