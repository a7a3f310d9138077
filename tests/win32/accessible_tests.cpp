// The real Win32 window as a screen reader reads it through Microsoft Active Accessibility, in
// this process, as far as Wine's oleacc carries it: the board's object reached from its window
// and from the window above it, its sixteen cells named, described, placed and pressed, the
// count named by its label, and the events that announce the focus and a change.
#include "boards.h"
#include "design.h"
#include "form1.h"
#include "menus.h"
#include "pixeloracles.h"
#include "scriptedrandom.h"
#include "text.h"
#include "win32window.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <string>
#include <vector>
#include <windows.h>
#include <wrl/client.h>

namespace {

using Microsoft::WRL::ComPtr;

VARIANT child(long id)
{
    VARIANT variant{};
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

// A text the object gives, freed as a client frees it; "(none)" when it gives none.
std::wstring taken(HRESULT result, BSTR text)
{
    if (FAILED(result)) {
        return L"(failed)";
    }
    std::wstring value = text != nullptr ? std::wstring(text) : L"(none)";
    SysFreeString(text);
    return value;
}

std::wstring nameOf(IAccessible& object, long id)
{
    BSTR name = nullptr;
    const HRESULT result = object.get_accName(child(id), &name);
    return taken(result, name);
}

std::wstring descriptionOf(IAccessible& object, long id)
{
    BSTR description = nullptr;
    const HRESULT result = object.get_accDescription(child(id), &description);
    return taken(result, description);
}

std::wstring defaultActionOf(IAccessible& object, long id)
{
    BSTR action = nullptr;
    const HRESULT result = object.get_accDefaultAction(child(id), &action);
    return taken(result, action);
}

long roleOf(IAccessible& object, long id)
{
    VARIANT role{};
    VariantInit(&role);
    return SUCCEEDED(object.get_accRole(child(id), &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

long stateOf(IAccessible& object, long id)
{
    VARIANT state{};
    VariantInit(&state);
    return SUCCEEDED(object.get_accState(child(id), &state)) && state.vt == VT_I4 ? state.lVal : -1;
}

ComPtr<IAccessible> objectOf(HWND window, LONG id = OBJID_CLIENT)
{
    ComPtr<IAccessible> object;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(id), __uuidof(IAccessible),
                               reinterpret_cast<void**>(object.GetAddressOf()));
    return object;
}

std::wstring nameFor(int tile)
{
    return widen(oracle::cellName(tile));
}

// The board's object lists sixteen simple children, child ids 1 to 16, each a push button
// named by the tile the board holds there, described by its row and column, placed over its
// cell on the screen, with the default action "Press".
void expectCellsNamedAfter(const Form1& form, const Board& board)
{
    HWND panel = control(form, Form1::kPicture1Id);
    const ComPtr<IAccessible> object = objectOf(panel);
    ASSERT_TRUE(object);
    long count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 16);
    std::vector<VARIANT> children(16);
    long obtained = 0;
    ASSERT_TRUE(SUCCEEDED(AccessibleChildren(object.Get(), 0, 16, children.data(), &obtained)));
    ASSERT_EQ(obtained, 16);
    for (int index = 0; index < 16; ++index) {
        const VARIANT& item = children[static_cast<std::size_t>(index)];
        ASSERT_EQ(item.vt, VT_I4) << "a cell is a simple element of the board";
        ASSERT_EQ(item.lVal, index + 1);
        EXPECT_EQ(nameOf(*object.Get(), index + 1), nameFor(tileAt(board, index + 1))) << index;
        EXPECT_EQ(descriptionOf(*object.Get(), index + 1),
                  L"row " + std::to_wstring(index / 4 + 1) + L", column " +
                      std::to_wstring(index % 4 + 1));
        EXPECT_EQ(roleOf(*object.Get(), index + 1), ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_NE(stateOf(*object.Get(), index + 1) & STATE_SYSTEM_FOCUSABLE, 0);
        EXPECT_EQ(defaultActionOf(*object.Get(), index + 1), L"Press");

        long left = 0;
        long top = 0;
        long width = 0;
        long height = 0;
        ASSERT_EQ(object->accLocation(&left, &top, &width, &height, child(index + 1)), S_OK);
        const design::Rect cell = design::cellRect(index);
        POINT corner{cell.left, cell.top};
        ClientToScreen(panel, &corner);
        EXPECT_EQ(left, corner.x) << index;
        EXPECT_EQ(top, corner.y) << index;
        EXPECT_EQ(width, 50);
        EXPECT_EQ(height, 50);
        // A point on the cell finds it.
        VARIANT hit{};
        VariantInit(&hit);
        ASSERT_EQ(object->accHitTest(left + 25, top + 25, &hit), S_OK);
        EXPECT_EQ(hit.vt, VT_I4);
        EXPECT_EQ(hit.lVal, index + 1);
    }
}

// What the window announces, as an out-of-context event hook of this thread receives it.
struct Announced {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
std::vector<Announced> g_announced;

void CALLBACK hear(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG childId,
                   DWORD /*thread*/, DWORD /*time*/)
{
    g_announced.push_back({event, window, object, childId});
}

int heard(DWORD event, HWND window, LONG object, LONG childId)
{
    int found = 0;
    for (const Announced& a : g_announced) {
        found += a.event == event && a.window == window && a.object == object && a.child == childId
                     ? 1
                     : 0;
    }
    return found;
}

class Accessible : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show(SW_SHOW);
        SetForegroundWindow(form.hwnd());
        runQueue();
        ASSERT_EQ(GetFocus(), panel()) << "the board takes the focus when the window gets it";
    }

    void clickCell(int index)
    {
        const design::Rect cell = design::cellRect(index);
        const LPARAM at = MAKELPARAM(cell.left + 25, cell.top + 25);
        SendMessageW(panel(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(panel(), WM_LBUTTONUP, 0, at);
    }

    HWND panel() const { return control(form, Form1::kPicture1Id); }

    ScriptedRandom random{{}, 0.0};
    Form1 form{thisProgram(), random};
};

TEST_F(Accessible, TheBoardNamesEveryCellAfterAMoveAndWithTwoBlanks)
{
    expectCellsNamedAfter(form, kAllZeroBoard);
    clickCell(1); // the 2 slides left
    Board moved = kAllZeroBoard;
    swapCells(moved, 1, 2);
    ASSERT_EQ(form.game().state().board, moved);
    expectCellsNamedAfter(form, moved);

    SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(MenuItem::blanks2), 0), 0);
    const Board twoBlanks = form.game().state().board;
    ASSERT_EQ(blanksOn(twoBlanks), 2);
    expectCellsNamedAfter(form, twoBlanks);
}

// A screen reader walks down from the window: the window's client lists its four controls and
// the alert that tells each result, one of them the panel, whose client is the board's object.
// (Wine's window objects answer almost nothing, so from the panel's window object the walk goes on
// through its window handle, where Windows would step to its client child.)
TEST_F(Accessible, TheBoardIsFoundUnderTheWindow)
{
    const ComPtr<IAccessible> window = objectOf(form.hwnd());
    ASSERT_TRUE(window);
    long count = 0;
    ASSERT_TRUE(SUCCEEDED(window->get_accChildCount(&count)));
    EXPECT_EQ(count, 5) << "Moves:, the count, the status line, the board and the alert";
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    ASSERT_TRUE(SUCCEEDED(AccessibleChildren(window.Get(), 0, count, children.data(), &obtained)));
    int panels = 0;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& item = children[static_cast<std::size_t>(i)];
        if (item.vt != VT_DISPATCH || item.pdispVal == nullptr) {
            continue;
        }
        ComPtr<IAccessible> control;
        item.pdispVal->QueryInterface(__uuidof(IAccessible),
                                      reinterpret_cast<void**>(control.GetAddressOf()));
        item.pdispVal->Release();
        HWND of = nullptr;
        if (control && SUCCEEDED(WindowFromAccessibleObject(control.Get(), &of)) && of == panel()) {
            ++panels;
        }
    }
    ASSERT_EQ(panels, 1);
    const ComPtr<IAccessible> board = objectOf(panel());
    ASSERT_TRUE(board);
    long cells = 0;
    ASSERT_EQ(board->get_accChildCount(&cells), S_OK);
    EXPECT_EQ(cells, 16);
    EXPECT_EQ(nameOf(*board.Get(), 1), L"Blank");
    // Up again: the board's parent is the panel's window object, as for any control.
    IDispatch* parent = nullptr;
    ASSERT_EQ(board->get_accParent(&parent), S_OK);
    ASSERT_NE(parent, nullptr);
    ComPtr<IAccessible> above;
    parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(above.GetAddressOf()));
    parent->Release();
    HWND of = nullptr;
    ASSERT_TRUE(above && SUCCEEDED(WindowFromAccessibleObject(above.Get(), &of)));
    EXPECT_EQ(of, panel());
}

// A screen reader steps from cell to cell by direction, as the arrows move the focus, and finds
// no cell past the board's edge; next and previous go in reading order.
TEST_F(Accessible, NavigationStepsBetweenCellsAndStopsAtTheEdges)
{
    const ComPtr<IAccessible> board = objectOf(panel());
    ASSERT_TRUE(board);
    struct Step {
        long from;
        long direction;
        long to; // 0: none there
    };
    const Step steps[] = {
        {1, NAVDIR_RIGHT, 2},    {1, NAVDIR_DOWN, 5},  {1, NAVDIR_LEFT, 0},  {1, NAVDIR_UP, 0},
        {1, NAVDIR_PREVIOUS, 0}, {4, NAVDIR_RIGHT, 0}, {5, NAVDIR_LEFT, 0},  {4, NAVDIR_NEXT, 5},
        {6, NAVDIR_UP, 2},       {6, NAVDIR_LEFT, 5},  {16, NAVDIR_DOWN, 0}, {16, NAVDIR_RIGHT, 0},
        {16, NAVDIR_NEXT, 0},    {16, NAVDIR_UP, 12},  {13, NAVDIR_DOWN, 0},
    };
    for (const Step& step : steps) {
        VARIANT end{};
        VariantInit(&end);
        const HRESULT result = board->accNavigate(step.direction, child(step.from), &end);
        if (step.to == 0) {
            EXPECT_EQ(result, S_FALSE) << step.from << " " << step.direction;
            EXPECT_EQ(end.vt, VT_EMPTY) << step.from << " " << step.direction;
        } else {
            ASSERT_EQ(result, S_OK) << step.from << " " << step.direction;
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, step.to) << step.from << " " << step.direction;
        }
    }
}

// The count field is named by "Moves:", the label just before it, and its value is the count.
TEST_F(Accessible, TheCountIsNamedByItsLabel)
{
    clickCell(1);
    const ComPtr<IAccessible> count = objectOf(control(form, Form1::kText1Id));
    ASSERT_TRUE(count);
    EXPECT_EQ(GetWindow(control(form, Form1::kText1Id), GW_HWNDPREV),
              control(form, Form1::kLabel3Id))
        << "the label stands just before the field";
    EXPECT_EQ(nameOf(*count.Get(), CHILDID_SELF), L"Moves:");
    BSTR value = nullptr;
    const HRESULT result = count->get_accValue(child(CHILDID_SELF), &value);
    EXPECT_EQ(taken(result, value), L"1");
    EXPECT_EQ(roleOf(*count.Get(), CHILDID_SELF), ROLE_SYSTEM_TEXT);
}

// "Press" is a click under the same rule, taken once the reader's call has returned: a move,
// then a refusal.
TEST_F(Accessible, PressClicksTheCell)
{
    const ComPtr<IAccessible> board = objectOf(panel());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->accDoDefaultAction(child(2)), S_OK);
    EXPECT_EQ(form.game().state().board, kAllZeroBoard) << "not before the call returned";
    runQueue();
    EXPECT_EQ(form.game().state().board[0], 2);
    EXPECT_EQ(text1(form), L"1");
    EXPECT_EQ(nameOf(*board.Get(), 1), L"2");
    EXPECT_EQ(nameOf(*board.Get(), 2), L"Blank");

    EXPECT_EQ(board->accDoDefaultAction(child(16)), S_OK);
    runQueue();
    EXPECT_EQ(label1(form), L"Try to move another number!");
    EXPECT_EQ(text1(form), L"1");
    EXPECT_EQ(board->accDoDefaultAction(child(17)), E_INVALIDARG);
}

// The focused cell is the board's focus for a reader, and each move of it is announced; so is
// a new status text, a new count and each cell whose tile changed, and nothing for a cell that
// kept its tile.
TEST_F(Accessible, TheFocusAndTheChangesAreAnnounced)
{
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &hear, GetCurrentProcessId(),
                        GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const ComPtr<IAccessible> board = objectOf(panel());
    ASSERT_TRUE(board);
    HWND status = control(form, Form1::kLabel1Id);

    g_announced.clear();
    SendMessageW(panel(), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageW(panel(), WM_KEYDOWN, VK_DOWN, 0);
    runQueue();
    EXPECT_EQ(heard(EVENT_OBJECT_FOCUS, panel(), OBJID_CLIENT, 2), 1);
    EXPECT_EQ(heard(EVENT_OBJECT_FOCUS, panel(), OBJID_CLIENT, 6), 1);
    VARIANT focused{};
    VariantInit(&focused);
    ASSERT_EQ(board->get_accFocus(&focused), S_OK);
    EXPECT_EQ(focused.vt, VT_I4);
    EXPECT_EQ(focused.lVal, 6);
    EXPECT_NE(stateOf(*board.Get(), 6) & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(stateOf(*board.Get(), 2) & STATE_SYSTEM_FOCUSED, 0);

    g_announced.clear();
    clickCell(15); // refused
    runQueue();
    EXPECT_EQ(heard(EVENT_OBJECT_NAMECHANGE, status, OBJID_CLIENT, CHILDID_SELF), 1);
    g_announced.clear();
    clickCell(15); // refused again: the status line does not change
    runQueue();
    EXPECT_EQ(heard(EVENT_OBJECT_NAMECHANGE, status, OBJID_CLIENT, CHILDID_SELF), 0);

    g_announced.clear();
    clickCell(1); // the 2 slides left
    runQueue();
    EXPECT_EQ(heard(EVENT_OBJECT_NAMECHANGE, status, OBJID_CLIENT, CHILDID_SELF), 1);
    for (long id = 1; id <= 16; ++id) {
        EXPECT_EQ(heard(EVENT_OBJECT_NAMECHANGE, panel(), OBJID_CLIENT, id), id <= 2 ? 1 : 0) << id;
    }
    EXPECT_EQ(
        heard(EVENT_OBJECT_VALUECHANGE, control(form, Form1::kText1Id), OBJID_CLIENT, CHILDID_SELF),
        1)
        << "the count's new value";
    UnhookWinEvent(hook);
}

// What a screen reader hears of each alert, read through the object of its event as the event
// comes: the alert's role and its name.
struct Alert {
    long role;
    std::wstring text;
};
std::vector<Alert> g_alerts;
int g_liveRegionChanges = 0;

void CALLBACK hearAlert(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG childId,
                        DWORD /*thread*/, DWORD /*time*/)
{
    if (event == EVENT_OBJECT_LIVEREGIONCHANGED) {
        ++g_liveRegionChanges;
        return;
    }
    ComPtr<IAccessible> said;
    VARIANT which{};
    VariantInit(&which);
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                         static_cast<DWORD>(childId), said.GetAddressOf(),
                                         &which))) {
        g_alerts.push_back({-1, L"(no object)"});
        return;
    }
    VARIANT role{};
    VariantInit(&role);
    said->get_accRole(which, &role);
    BSTR name = nullptr;
    const HRESULT result = said->get_accName(which, &name);
    g_alerts.push_back({role.vt == VT_I4 ? role.lVal : -1, taken(result, name)});
}

// Each result of the player's action is raised as an alert named by its words, as Wine's oleacc
// hands them to a reader: the board's edge, a slide with its tile and the count, a refusal each
// time, also when the status line's text stays the same, and a new game.
TEST_F(Accessible, EveryResultIsRaisedAsAnAlert)
{
    const HWINEVENTHOOK alerts =
        SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &hearAlert,
                        GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    const HWINEVENTHOOK live = SetWinEventHook(
        EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, &hearAlert,
        GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(alerts, nullptr);
    ASSERT_NE(live, nullptr);
    g_alerts.clear();
    g_liveRegionChanges = 0;

    // The hooks' events come through the thread's message queue, from the Wine server, a moment
    // after each result: each action's alert and live-region change are taken before the next,
    // so that each alert's object is read while it still holds its own words.
    std::size_t results = 0;
    const auto heard = [&results] {
        ++results;
        runQueueUntil([&results] {
            return g_alerts.size() >= results && g_liveRegionChanges >= static_cast<int>(results);
        });
    };
    SendMessageW(panel(), WM_KEYDOWN, VK_UP, 0); // the focus is on cell 0, in the top row
    heard();
    clickCell(1); // the 2 slides left
    heard();
    clickCell(15); // refused, and again
    heard();
    clickCell(15);
    heard();
    SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(MenuItem::mnunewgame), 0),
                 0);
    heard();
    runQueue(); // and nothing more
    UnhookWinEvent(alerts);
    UnhookWinEvent(live);

    const std::vector<std::wstring> expected{L"Edge of the board", L"2 moved. Moves: 1",
                                             L"Try to move another number!",
                                             L"Try to move another number!", L"New game. Moves: 0"};
    std::wstring heardAll;
    for (const Alert& alert : g_alerts) {
        heardAll += L"[" + alert.text + L"] ";
    }
    ASSERT_EQ(g_alerts.size(), expected.size()) << narrow(heardAll);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_alerts[i].text, expected[i]) << i;
        EXPECT_EQ(g_alerts[i].role, ROLE_SYSTEM_ALERT) << i;
    }
    EXPECT_EQ(g_liveRegionChanges, static_cast<int>(expected.size()));
}

// A reader that holds the board's object after the window has gone gets an error, not a crash.
TEST_F(Accessible, TheObjectOutlivesTheWindowDisconnected)
{
    ComPtr<IAccessible> board = objectOf(panel());
    ASSERT_TRUE(board);
    DestroyWindow(form.hwnd());
    long count = 0;
    EXPECT_EQ(board->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(board->get_accName(child(1), &name), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(board->accDoDefaultAction(child(1)), CO_E_OBJNOTCONNECTED);
}

} // namespace
