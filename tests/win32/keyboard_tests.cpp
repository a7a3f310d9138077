// The real Win32 window played by keyboard: keys typed through the system's input queue
// (SendInput) to the window that has the focus, taken from the queue and dispatched by the
// message loop as the program's loop does; the focus ring and the board at rest read from the
// window's surface, the focused cell as a screen reader reads it.
#include "boards.h"
#include "design.h"
#include "focusring.h"
#include "focuswalk.h"
#include "form1.h"
#include "pixeloracles.h"
#include "scriptedrandom.h"
#include "win32messagebox.h"
#include "win32window.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <oleacc.h>
#include <string>
#include <vector>
#include <windows.h>
#include <wrl/client.h>

namespace {

INPUT keyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // The arrows are extended keys, as on a real keyboard.
    if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    return input;
}

// Types each key, pressed and released, with `held` down around it, then lets the window take
// them all.
void type(std::initializer_list<WORD> keys, WORD held = 0)
{
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        if (held != 0) {
            inputs.push_back(keyInput(held, false));
        }
        inputs.push_back(keyInput(key, false));
        inputs.push_back(keyInput(key, true));
        if (held != 0) {
            inputs.push_back(keyInput(held, true));
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    runQueue();
}

// Empty when the panel's surface shows the board at rest in every cell (the tile's picture, or
// the panel's face for a blank), but for cell `ringOn`, which must show the focus ring, black
// outside and white inside, over its picture; else what differs.
std::string boardDifference(const Form1& form, int ringOn = -1)
{
    const Capture shot = onScreen(control(form, Form1::kPicture1Id));
    const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
    for (int index = 0; index < 16; ++index) {
        const design::Rect cell = design::cellRect(index);
        const int tile = tileAt(form.game().state().board, index + 1);
        const Capture picture = tile != 0 ? tilePicture(tile) : Capture{};
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                const std::uint32_t shown = shot.at(cell.left + x, cell.top + y);
                std::uint32_t expected = tile != 0 ? picture.at(x, y) : face;
                if (index == ringOn && oracle::onRing(x, y)) {
                    expected = oracle::ringColour(x, y);
                }
                if (shown != expected) {
                    return "cell " + std::to_string(index) + " differs at " + std::to_string(x) +
                           "," + std::to_string(y);
                }
            }
        }
    }
    return {};
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show(SW_SHOW);
        SetForegroundWindow(form.hwnd());
        runQueue();
        ASSERT_EQ(GetFocus(), control(form, Form1::kPicture1Id))
            << "the board takes the focus when the window gets it";
    }

    void clickCell(int index)
    {
        const design::Rect cell = design::cellRect(index);
        const LPARAM at = MAKELPARAM(cell.left + 25, cell.top + 25);
        HWND panel = control(form, Form1::kPicture1Id);
        PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(panel, WM_LBUTTONUP, 0, at);
        runQueue();
    }

    ScriptedRandom random{{}, 0.0};
    Form1 form{thisProgram(), random};
};

// The board's focused cell as a screen reader asks for it, 0 to 15, or -1 while the board has
// not the keyboard focus.
int focusedCellOf(HWND panel)
{
    Microsoft::WRL::ComPtr<IAccessible> board;
    AccessibleObjectFromWindow(panel, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(board.GetAddressOf()));
    VARIANT focused{};
    VariantInit(&focused);
    if (!board || board->get_accFocus(&focused) != S_OK || focused.vt != VT_I4) {
        return -1;
    }
    return static_cast<int>(focused.lVal) - 1;
}

// Tab and Shift+Tab find no other stop and show the focus on the board; then the one walk of
// the focus every front end plays, with the window's real messages: clicks from the mouse, keys
// through the input queue, and another window activated and this one again. After each step
// the ring shows on the surface where the walk says, or nowhere, and the focused cell is where
// it says.
TEST_F(Keyboard, TheFocusWalk)
{
    HWND panel = control(form, Form1::kPicture1Id);
    EXPECT_EQ(boardDifference(form), "") << "no ring before a key is used";
    type({VK_TAB});
    EXPECT_EQ(GetFocus(), panel);
    EXPECT_EQ(boardDifference(form, 0), "");
    type({VK_TAB}, VK_SHIFT);
    EXPECT_EQ(GetFocus(), panel);
    EXPECT_EQ(boardDifference(form, 0), "");

    // Another window of this program, which takes the keyboard when it is activated.
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 100, 100, nullptr, nullptr, thisProgram(), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(form.hwnd());
    runQueue();
    for (const focuswalk::Step& step : focuswalk::kSteps) {
        switch (step.act) {
        case focuswalk::Act::Click:
            clickCell(step.cell);
            break;
        case focuswalk::Act::Left:
            type({VK_LEFT});
            break;
        case focuswalk::Act::Right:
            type({VK_RIGHT});
            break;
        case focuswalk::Act::Up:
            type({VK_UP});
            break;
        case focuswalk::Act::Down:
            type({VK_DOWN});
            break;
        case focuswalk::Act::LeaveWindow:
            SetForegroundWindow(other);
            break;
        case focuswalk::Act::ComeBack:
            SetForegroundWindow(form.hwnd());
            break;
        }
        runQueue();
        SCOPED_TRACE(std::string(focuswalk::nameOf(step.act)) + " " + std::to_string(step.cell));
        const bool away = step.act == focuswalk::Act::LeaveWindow;
        EXPECT_EQ(GetFocus() == panel, !away);
        EXPECT_EQ(focusedCellOf(panel), away ? -1 : step.focus);
        EXPECT_EQ(boardDifference(form, step.ring ? step.focus : -1), "");
    }
    DestroyWindow(other);
    EXPECT_EQ(form.game().state().board, kAllZeroBoard) << "every click was refused";
    EXPECT_EQ(text1(form), L"0");
}

TEST_F(Keyboard, SpaceAndEnterClickTheFocusedCell)
{
    const Module1& state = form.game().state();
    type({VK_TAB, VK_RIGHT, VK_SPACE}); // the 2 slides left into the blank of cell index 0
    EXPECT_EQ(state.board[0], 2);
    EXPECT_EQ(state.board[1], 0);
    EXPECT_EQ(text1(form), L"1");
    EXPECT_EQ(label1(form), L"Good Job!");
    EXPECT_EQ(boardDifference(form, 1), "") << "the ring stays, now on the blank";

    type({VK_RETURN}); // the blank itself: refused
    EXPECT_EQ(label1(form), L"Try to move another number!");
    EXPECT_EQ(text1(form), L"1");
    type({VK_DOWN, VK_RETURN}); // the 10 slides up into the blank
    EXPECT_EQ(state.board[1], 10);
    EXPECT_EQ(text1(form), L"2");
    EXPECT_EQ(label1(form), L"Good Job!");

    // A held Space clicks once: its repeats slide nothing back.
    type({VK_UP});
    std::vector<INPUT> held(4, keyInput(VK_SPACE, false));
    held.push_back(keyInput(VK_SPACE, true));
    SendInput(static_cast<UINT>(held.size()), held.data(), sizeof(INPUT));
    runQueue();
    EXPECT_EQ(state.board[5], 10) << "slid back down once";
    EXPECT_EQ(text1(form), L"3");
    EXPECT_EQ(label1(form), L"Good Job!") << "not even a click on the blank it left";

    // Ctrl+Space is not the board's: not even a click on the blank the focus is on.
    type({VK_SPACE}, VK_CONTROL);
    EXPECT_EQ(text1(form), L"3");
    EXPECT_EQ(label1(form), L"Good Job!");
}

// A board one slide from completion, then only keys; the win message comes and OK starts a new
// game, for one blank and for two.
TEST_F(Keyboard, AGameIsWonWithTheKeysAlone)
{
    for (const int blanks : {1, 2}) {
        if (blanks == 2) {
            SendMessageW(form.hwnd(), WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(MenuItem::blanks2), 0), 0);
        }
        const NearWin almost = nearWin(blanks);
        form.game().state().board = almost.board;
        form.game().state().moves = 42;
        form.game().drawplinkets();
        // From wherever the focus is: to the top left first, then to the cell.
        type({VK_TAB, VK_UP, VK_UP, VK_UP, VK_LEFT, VK_LEFT, VK_LEFT});
        const int target = almost.cell - 1;
        for (int column = 0; column < target % 4; ++column) {
            type({VK_RIGHT});
        }
        for (int row = 0; row < target / 4; ++row) {
            type({VK_DOWN});
        }
        EXPECT_EQ(boardDifference(form, target), "") << blanks;
        MessageBoxCloser closer;
        type({VK_SPACE});
        ASSERT_TRUE(closer.seen.shown) << blanks;
        EXPECT_EQ(closer.seen.text, L"You Won! Your score was 43") << blanks;
        EXPECT_EQ(text1(form), L"0") << blanks;
        EXPECT_TRUE(holdsTilesOnce(form.game().state().board, blanks)) << blanks;
        EXPECT_EQ(GetFocus(), control(form, Form1::kPicture1Id)) << "the focus is back";
    }
}

// A mouse player sees the board as it always was: after a click no ring is drawn, also when the
// keys were used first, and every cell shows its picture or the panel, pixel for pixel.
TEST_F(Keyboard, AMouseClickHidesTheRingAndLeavesTheBoardAsItWas)
{
    clickCell(1); // the 2 slides left
    EXPECT_EQ(form.game().state().board[0], 2);
    EXPECT_EQ(boardDifference(form), "");
    type({VK_TAB, VK_DOWN}); // from the clicked cell down onto the 10
    EXPECT_EQ(boardDifference(form, 5), "");
    clickCell(5); // the 10 slides up into the blank
    EXPECT_EQ(form.game().state().board[1], 10);
    EXPECT_EQ(boardDifference(form), "");
    type({VK_RIGHT}); // the arrows go on from the clicked cell
    EXPECT_EQ(boardDifference(form, 6), "");
}

// With the board focused, Alt+G still opens the Game menu and N there starts a new game.
TEST_F(Keyboard, TheMenusStillOpenFromTheKeys)
{
    type({VK_TAB, VK_RIGHT, VK_SPACE});
    ASSERT_EQ(text1(form), L"1");
    // All at once: the menu's own loop takes the N.
    std::vector<INPUT> keys{keyInput(VK_MENU, false), keyInput('G', false), keyInput('G', true),
                            keyInput(VK_MENU, true),  keyInput('N', false), keyInput('N', true)};
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    runQueue();
    EXPECT_EQ(text1(form), L"0");
}

} // namespace
