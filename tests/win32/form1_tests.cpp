// The real Win32 window, in this process: start-up, clicks, menus, the win, the drawing, the
// layout at 96 dpi and when the dpi changes, the count in full and the command-line answers.
#include "blankssteps.h"
#include "boards.h"
#include "commandlinebox.h"
#include "design.h"
#include "digitglyphs.h"
#include "form1.h"
#include "menus.h"
#include "pixeloracles.h"
#include "scriptedrandom.h"
#include "text.h"
#include "win32messagebox.h"
#include "win32window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include <windows.h>

namespace {

bool checked(const Form1& form, MenuItem item)
{
    const UINT state = GetMenuState(GetMenu(form.hwnd()), static_cast<UINT>(item), MF_BYCOMMAND);
    return (state & MF_CHECKED) != 0;
}

void choose(Form1& form, MenuItem item)
{
    SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(item), 0), 0);
}

// The caption of a menu's item, by its position.
std::wstring captionOf(HMENU menu, UINT position)
{
    wchar_t caption[64] = {};
    GetMenuStringW(menu, position, caption, 64, MF_BYPOSITION);
    return {caption};
}

// A menu item that runs a command: its caption and the command it sends.
struct Command {
    const wchar_t* caption;
    MenuItem item;
};

// The menu holds exactly these commands, in this order.
void expectCommands(HMENU menu, std::initializer_list<Command> commands)
{
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(commands.size()));
    UINT position = 0;
    for (const Command& command : commands) {
        EXPECT_EQ(captionOf(menu, position), command.caption);
        EXPECT_EQ(GetMenuItemID(menu, static_cast<int>(position)), static_cast<UINT>(command.item))
            << "the command of " << command.caption;
        ++position;
    }
}

// A control's place in its parent's client area.
RECT placeOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT rectOf(const design::Rect& rect, int dpi = 96)
{
    const auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    return {scale(rect.left), scale(rect.top), scale(rect.left + rect.width),
            scale(rect.top + rect.height)};
}

void expectRect(const RECT& actual, const RECT& expected, const char* what)
{
    EXPECT_EQ(actual.left, expected.left) << what;
    EXPECT_EQ(actual.top, expected.top) << what;
    EXPECT_EQ(actual.right, expected.right) << what;
    EXPECT_EQ(actual.bottom, expected.bottom) << what;
}

// Mouse messages on the board panel at a point of its client area.
void mouse(const Form1& form, UINT message, POINT at)
{
    SendMessageW(control(form, Form1::kPicture1Id), message,
                 message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

POINT centreOf(const Form1& form, int cell)
{
    const RECT rect = rectOf(design::cellRect(cell - 1), static_cast<int>(form.dpi()));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void clickCell(const Form1& form, int cell)
{
    mouse(form, WM_LBUTTONDOWN, centreOf(form, cell));
    mouse(form, WM_LBUTTONUP, centreOf(form, cell));
}

// The two colours of every tile picture: the blue field and the white numeral.
constexpr std::uint32_t kField = 0x3333FF;
constexpr std::uint32_t kNumeral = 0xFFFFFF;

class Window : public ::testing::Test {
protected:
    ScriptedRandom random{{}, 0.0};
};

TEST_F(Window, StartsWithTheCaptionTheMarksAndAMixedGame)
{
    Form1 form(thisProgram(), random);
    EXPECT_EQ(windowText(form.hwnd()), L"Plinkets v.1.0.13");
    EXPECT_EQ(random.randomizeCalls, 1);
    EXPECT_EQ(random.drawsBeforeRandomize, 0);
    EXPECT_TRUE(checked(form, MenuItem::blanks1));
    EXPECT_FALSE(checked(form, MenuItem::blanks2));
    EXPECT_EQ(text1(form), L"0");
    EXPECT_EQ(label1(form), L"Good Job!");
    EXPECT_EQ(windowText(control(form, Form1::kLabel3Id)), L"Moves:");
    EXPECT_EQ(form.game().state().board, kAllZeroBoard);
    EXPECT_EQ(form.game().state().blankcount, 1);
    EXPECT_FALSE(IsWindowVisible(form.hwnd())) << "the first game is laid out before showing";
}

// The window's small icon, which the title bar, the task bar and Alt+Tab show, is the 16 by 16
// image drawn for that size: its digits, white on blue, pixel for pixel.
TEST_F(Window, TakesTheSmallIconDrawnForItsSize)
{
    Form1 form(thisProgram(), random);
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(form.hwnd(), GCLP_HICONSM));
    ASSERT_NE(small, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    const std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> colour(
        info.hbmColor, &DeleteObject);
    const std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> mask(
        info.hbmMask, &DeleteObject);
    BITMAP bitmap{};
    ASSERT_NE(GetObjectW(colour.get(), sizeof bitmap, &bitmap), 0);
    ASSERT_EQ(bitmap.bmWidth, 16);
    ASSERT_EQ(bitmap.bmHeight, 16);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = 16;
    format.bmiHeader.biHeight = -16; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(std::size_t{16} * 16);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, colour.get(), 0, 16, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(rows, 16);

    namespace g = plinkets::glyphs;
    const std::vector<std::string> expected = g::iconRows(g::icon16Layout, g::icon16Digits);
    std::vector<std::string> shown(16, std::string(16, '?'));
    for (std::size_t y = 0; y < 16; ++y) {
        for (std::size_t x = 0; x < 16; ++x) {
            const std::uint32_t rgb = pixels[y * 16 + x] & 0xFFFFFFU;
            shown[y][x] = rgb == 0xFFFFFFU ? '#' : rgb == 0x0000FFU ? '.' : '?';
        }
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(Window, LaysOutTheControlsAtTheirDesignPlaces)
{
    Form1 form(thisProgram(), random);
    form.show(SW_SHOWNOACTIVATE);
    ASSERT_EQ(form.dpi(), 96U) << "the suite runs at 100%";

    RECT client{};
    GetClientRect(form.hwnd(), &client);
    EXPECT_EQ(client.right, 222);
    EXPECT_EQ(client.bottom, 260);

    HWND label3 = control(form, Form1::kLabel3Id);
    HWND text1 = control(form, Form1::kText1Id);
    HWND label1 = control(form, Form1::kLabel1Id);
    HWND picture1 = control(form, Form1::kPicture1Id);
    EXPECT_EQ(placeOf(label3).left, 8);
    EXPECT_EQ(placeOf(label3).top, 0);
    expectRect(placeOf(text1), {8, 16, 65, 43}, "Text1");
    EXPECT_EQ(placeOf(label1).left, 112);
    EXPECT_EQ(placeOf(label1).top, 16);
    expectRect(placeOf(picture1), {8, 48, 213, 253}, "Picture1");

    const auto style = [](HWND window) {
        return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    };
    const auto exStyle = [](HWND window) {
        return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    };
    wchar_t name[16] = {};
    GetClassNameW(text1, name, 16);
    EXPECT_EQ(std::wstring_view(name), L"Edit");
    EXPECT_FALSE(IsWindowEnabled(text1));
    EXPECT_EQ(style(text1) & ES_CENTER, DWORD{ES_CENTER});
    EXPECT_EQ(style(label1) & SS_TYPEMASK, DWORD{SS_CENTER});
    EXPECT_NE(exStyle(picture1) & WS_EX_CLIENTEDGE, 0U) << "the board panel is sunken";
    EXPECT_EQ(style(form.hwnd()) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0U) << "a fixed size";

    LOGFONTW count{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(text1, WM_GETFONT, 0, 0)), sizeof count,
               &count);
    EXPECT_EQ(std::wstring_view(count.lfFaceName), L"MS Sans Serif");
    EXPECT_EQ(count.lfHeight, -16) << "12 points at 96 dpi";
    EXPECT_GE(count.lfWeight, FW_BOLD);

    // The cells fill the panel's inner area edge to edge, one pixel in from its edges.
    RECT inner{};
    GetClientRect(picture1, &inner);
    EXPECT_GE(inner.right, 201);
    EXPECT_GE(inner.bottom, 201);

    // Nothing moves when the window's size is changed.
    RECT frame{};
    GetWindowRect(form.hwnd(), &frame);
    SetWindowPos(form.hwnd(), nullptr, 0, 0, 2 * (frame.right - frame.left),
                 2 * (frame.bottom - frame.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    expectRect(placeOf(picture1), {8, 48, 213, 253}, "Picture1 after a resize");
    expectRect(placeOf(text1), {8, 16, 65, 43}, "Text1 after a resize");
}

TEST_F(Window, OffersTheMenusInTheirOrder)
{
    Form1 form(thisProgram(), random);
    HMENU bar = GetMenu(form.hwnd());
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(captionOf(bar, 0), L"&Game");
    EXPECT_EQ(captionOf(bar, 1), L"&Options");

    HMENU game = GetSubMenu(bar, 0);
    ASSERT_NO_FATAL_FAILURE(
        expectCommands(game, {{L"&New Game", MenuItem::mnunewgame}, {L"Exit", MenuItem::mnuExit}}));

    HMENU options = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(options), 1);
    EXPECT_EQ(captionOf(options, 0), L"&Blanks");
    HMENU blanks = GetSubMenu(options, 0);
    ASSERT_NO_FATAL_FAILURE(
        expectCommands(blanks, {{L"1", MenuItem::blanks1}, {L"2", MenuItem::blanks2}}));

    for (HMENU menu : {game, blanks}) {
        for (UINT position = 0; position < 2; ++position) {
            const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
            EXPECT_EQ(state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR), 0U);
            EXPECT_EQ(captionOf(menu, position).find(L'\t'), std::wstring::npos)
                << "no shortcut key";
        }
    }
}

TEST_F(Window, ClicksMoveTilesOrAreRefused)
{
    Form1 form(thisProgram(), random);
    const Module1& state = form.game().state();

    clickCell(form, 2); // the 2 slides left into the blank of cell 1
    EXPECT_EQ(state.board[0], 2);
    EXPECT_EQ(state.board[1], 0);
    EXPECT_EQ(text1(form), L"1");
    EXPECT_EQ(label1(form), L"Good Job!");

    const Board before = state.board;
    for (const int cell : {2, 5, 16}) { // the blank itself, a diagonal, a far cell
        clickCell(form, cell);
        EXPECT_EQ(label1(form), L"Try to move another number!");
    }
    EXPECT_EQ(state.board, before);
    EXPECT_EQ(text1(form), L"1");

    clickCell(form, 6); // the 10 slides up into cell 2
    EXPECT_EQ(state.board[1], 10);
    EXPECT_EQ(text1(form), L"2");
    EXPECT_EQ(label1(form), L"Good Job!");
    EXPECT_EQ(state.moved, 0);

    // A press on one cell released on another is no click; neither is a release alone.
    mouse(form, WM_LBUTTONDOWN, centreOf(form, 2));
    mouse(form, WM_LBUTTONUP, centreOf(form, 3));
    mouse(form, WM_LBUTTONUP, centreOf(form, 2));
    EXPECT_EQ(text1(form), L"2");
    EXPECT_EQ(label1(form), L"Good Job!");
    // Nor is a press whose capture was taken away before its release (the 10 could move).
    mouse(form, WM_LBUTTONDOWN, centreOf(form, 2));
    SendMessageW(control(form, Form1::kPicture1Id), WM_CAPTURECHANGED, 0, 0);
    mouse(form, WM_LBUTTONUP, centreOf(form, 2));
    EXPECT_EQ(text1(form), L"2");
    // The panel's inset edge belongs to no cell.
    mouse(form, WM_LBUTTONDOWN, {0, 0});
    mouse(form, WM_LBUTTONUP, {0, 0});
    EXPECT_EQ(label1(form), L"Good Job!");
}

// Windows turns the second press of a quick double-click into WM_LBUTTONDBLCLK, since the
// panel's class asks for that; on the same cell it is no click, on another cell it is one.
TEST_F(Window, ADoubleClickIsOneClick)
{
    Form1 form(thisProgram(), random);
    const Module1& state = form.game().state();
    const auto classStyle =
        static_cast<UINT>(GetClassLongPtrW(control(form, Form1::kPicture1Id), GCL_STYLE));
    EXPECT_NE(classStyle & CS_DBLCLKS, 0U);

    const POINT two = centreOf(form, 2);
    mouse(form, WM_LBUTTONDOWN, two);
    mouse(form, WM_LBUTTONUP, two);
    mouse(form, WM_LBUTTONDBLCLK, two);
    mouse(form, WM_LBUTTONUP, two);
    EXPECT_EQ(state.board[0], 2) << "the 2 slid once, not back";
    EXPECT_EQ(text1(form), L"1");
    EXPECT_EQ(label1(form), L"Good Job!");

    // Two quick clicks on either side of the edge between cells 5 and 1 (the blank is in 2):
    // the 5 is refused, then the 2... is in cell 1 and slides right back into cell 2.
    const RECT one = rectOf(design::cellRect(0));
    const POINT aboveEdge{(one.left + one.right) / 2, one.bottom - 1};
    const POINT belowEdge{aboveEdge.x, one.bottom + 1};
    mouse(form, WM_LBUTTONDOWN, belowEdge);
    mouse(form, WM_LBUTTONUP, belowEdge);
    EXPECT_EQ(label1(form), L"Try to move another number!");
    mouse(form, WM_LBUTTONDBLCLK, aboveEdge);
    mouse(form, WM_LBUTTONUP, aboveEdge);
    EXPECT_EQ(state.board[0], 0);
    EXPECT_EQ(state.board[1], 2);
    EXPECT_EQ(text1(form), L"2");
}

TEST_F(Window, BlanksMarksFollowEveryChoice)
{
    Form1 form(thisProgram(), random);
    const Module1& state = form.game().state();
    int blanksOfGame = 1;
    for (const BlanksStep& step : kBlanksSteps) {
        // A move, then a refusal, so that a new game shows in the count and the status line.
        const auto blank = static_cast<int>(std::find(state.board.begin(), state.board.end(), 0) -
                                            state.board.begin());
        clickCell(form, blank % 4 == 0 ? blank + 2 : blank);
        clickCell(form, 1 + static_cast<int>(std::find(state.board.begin(), state.board.end(), 0) -
                                             state.board.begin()));
        const Board before = state.board;
        const std::wstring count = text1(form);
        const std::wstring status = label1(form);

        choose(form, step.item);

        EXPECT_EQ(state.blankcount, step.blankcount);
        EXPECT_EQ(checked(form, MenuItem::blanks1), step.blankcount == 1);
        EXPECT_EQ(checked(form, MenuItem::blanks2), step.blankcount == 2);
        if (step.newGame) {
            blanksOfGame = step.blankcount;
            EXPECT_EQ(text1(form), L"0");
            EXPECT_EQ(label1(form), L"Good Job!");
        } else {
            EXPECT_EQ(state.board, before);
            EXPECT_EQ(text1(form), count);
            EXPECT_EQ(label1(form), status);
        }
        EXPECT_TRUE(holdsTilesOnce(state.board, blanksOfGame));
    }
}

TEST_F(Window, AnnouncesTheWinAndStartsANewGame)
{
    Form1 form(thisProgram(), random);
    form.show(SW_SHOWNOACTIVATE);
    form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12};
    form.game().state().moves = 99;

    MessageBoxCloser closer;
    clickCell(form, 16); // the 12 slides up: the board is in order
    ASSERT_TRUE(closer.seen.shown);
    EXPECT_EQ(closer.seen.owner, form.hwnd()) << "modal to the window";
    EXPECT_EQ(closer.seen.title, L"Plinkets");
    EXPECT_EQ(closer.seen.text, L"You Won! Your score was 100");
    EXPECT_EQ(closer.seen.buttons, 1);
    EXPECT_FALSE(closer.seen.icon);
    EXPECT_EQ(form.game().state().board, kAllZeroBoard);
    EXPECT_EQ(text1(form), L"0");
    EXPECT_EQ(form.game().state().moves, 0);
}

// Every cell shows its tile picture pixel for pixel; a blank shows the panel's face colour.
TEST_F(Window, CellsShowTheTilePicturesAndBlanksShowThePanel)
{
    Form1 form(thisProgram(), random);
    form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 0};
    form.game().drawplinkets();

    const Capture shot = capture(control(form, Form1::kPicture1Id));
    const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
    for (int index = 0; index < 16; ++index) {
        const RECT cell = rectOf(design::cellRect(index));
        const int value = tileAt(form.game().state().board, index + 1);
        if (value == 0) {
            for (const POINT p : {POINT{0, 0}, POINT{25, 25}, POINT{49, 49}}) {
                EXPECT_EQ(shot.at(cell.left + p.x, cell.top + p.y), face) << "cell " << index;
            }
            continue;
        }
        const Capture tile = tilePicture(value);
        ASSERT_EQ(tile.at(0, 0), kField);
        int differing = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                differing += shot.at(cell.left + x, cell.top + y) != tile.at(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "cell " << index << " shows tile " << value;
    }
    // The inset row and column around the cells show the panel.
    EXPECT_EQ(shot.at(0, 0), face);
    EXPECT_EQ(shot.at(100, 0), face);
}

// What a full repaint of the window and all its controls puts on its surface.
Capture repainted(HWND window)
{
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return onScreen(window);
}

// The pixels of `rect` in which two pictures of one window differ.
int differing(const Capture& seen, const Capture& fresh, const RECT& rect)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count += seen.at(x, y) != fresh.at(x, y) ? 1 : 0;
        }
    }
    return count;
}

// Sets the desktop's message font, which the window's labels take, to `points` in `face` for as
// long as it lives; windows made meanwhile are laid out for it.
class MessageFont {
public:
    MessageFont(const wchar_t* face, int points)
    {
        m_saved.cbSize = sizeof m_saved;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m_saved, &m_saved, 0);
        NONCLIENTMETRICSW metrics = m_saved;
        LOGFONTW& font = metrics.lfMessageFont;
        font.lfHeight = -MulDiv(points, 96, 72);
        font.lfWidth = 0;
        font.lfWeight = FW_NORMAL;
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
        std::wstring(face).copy(font.lfFaceName, LF_FACESIZE - 1);
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    ~MessageFont() { SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof m_saved, &m_saved, 0); }
    MessageFont(const MessageFont&) = delete;
    MessageFont& operator=(const MessageFont&) = delete;

private:
    NONCLIENTMETRICSW m_saved{};
};

// Faces for the checks that hold in any font: Wine's own Tahoma (the desktop's default, which the
// tests' prefix holds), its "MS Sans Serif" and its Courier (monospaced, wide), and DejaVu Sans
// from the machine's fonts.
constexpr const wchar_t* kAnyFontFaces[] = {L"Tahoma", L"MS Sans Serif", L"Courier",
                                            L"DejaVu Sans"};

// A label's text and font as the label draws them.
struct LabelText {
    std::wstring text;
    HFONT font;
};

LabelText labelText(HWND label)
{
    return {windowText(label), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0))};
}

// The size `text` takes in `font`: on one line, or wrapped to `width` when one is given.
SIZE textSize(const LabelText& label, int width = 0)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, label.font);
    RECT rect{0, 0, width, 0};
    const UINT wrap = width > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, label.text.c_str(), static_cast<int>(label.text.size()), &rect,
              DT_CALCRECT | DT_NOPREFIX | DT_CENTER | wrap);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// `text` drawn on its own in `font` into `rect` of a canvas `size` large filled with the
// desktop's face colour, as DrawText lays it out with `format`: where a control's text should
// stand.
Capture textDrawing(HFONT font, SIZE size, const std::wstring& text, RECT rect, UINT format)
{
    return drawnInMemory(size.cx, size.cy, [&](HDC dc) {
        HGDIOBJ old = SelectObject(dc, font);
        const RECT canvas{0, 0, size.cx, size.cy};
        FillRect(dc, &canvas, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_NOPREFIX);
        SelectObject(dc, old);
    });
}

// The status line's text drawn on its own, centred and wrapped in a rectangle of the status
// line's size, in its font: what the status line should show.
Capture referenceDrawing(HWND label)
{
    const LabelText text = labelText(label);
    const RECT place = placeOf(label);
    const SIZE size{place.right - place.left, place.bottom - place.top};
    return textDrawing(text.font, size, text.text, {0, 0, size.cx, size.cy},
                       DT_CENTER | DT_WORDBREAK);
}

// The part `rect` of a picture.
Capture cropped(const Capture& shot, const RECT& rect)
{
    Capture part;
    part.width = rect.right - rect.left;
    part.height = rect.bottom - rect.top;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            part.pixels.push_back(shot.at(x, y));
        }
    }
    return part;
}

// The left and right ends of the ink of each line of text in a picture on `background`.
std::vector<std::pair<int, int>> inkOfLines(const Capture& shot, std::uint32_t background)
{
    return oracle::inkOfLines(
        shot.width, shot.height, [&shot](int x, int y) { return shot.at(x, y); }, background);
}

// The status line on screen shows its whole text where a centred drawing of it stands, to a
// pixel: the same lines, each beginning and ending where the drawing's does.
void expectStatusLineDrawnCentred(const Form1& form, const char* what)
{
    HWND label1 = control(form, Form1::kLabel1Id);
    const Capture shown = cropped(onScreen(form.hwnd()), placeOf(label1));
    const Capture expected = referenceDrawing(label1);
    const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
    const auto lines = inkOfLines(shown, face);
    const auto expectedLines = inkOfLines(expected, face);
    ASSERT_FALSE(expectedLines.empty()) << what << ": the status line has a text to show";
    ASSERT_EQ(lines.size(), expectedLines.size()) << what << ": lines on screen";
    for (std::size_t line = 0; line < lines.size(); ++line) {
        EXPECT_LE(std::abs(lines[line].first - expectedLines[line].first), 1)
            << what << ": line " << line << " begins at " << lines[line].first << ", not "
            << expectedLines[line].first;
        EXPECT_LE(std::abs(lines[line].second - expectedLines[line].second), 1)
            << what << ": line " << line << " ends at " << lines[line].second << ", not "
            << expectedLines[line].second;
    }
}

// In any font, a status text too long for one line at the status line's place wraps, centred,
// in the strip between the count field and the board's right edge, above the board and not cut;
// one that fits stands at the place, as large as its text.
TEST_F(Window, StatusLineWrapsCentredInsideTheWindow)
{
    for (const wchar_t* face : kAnyFontFaces) {
        const MessageFont font(face, 8);
        const std::string what = narrow(face);
        Form1 form(thisProgram(), random);
        form.show(SW_SHOWNOACTIVATE);
        HWND label1 = control(form, Form1::kLabel1Id);
        const RECT text1 = placeOf(control(form, Form1::kText1Id));
        const RECT board = placeOf(control(form, Form1::kPicture1Id));
        for (const bool refused : {true, false}) {
            clickCell(form, refused ? 16 : 2);
            ASSERT_EQ(windowText(label1), refused ? L"Try to move another number!" : L"Good Job!");
            const LabelText text = labelText(label1);
            const SIZE oneLine = textSize(text);
            const RECT status = placeOf(label1);
            EXPECT_EQ(status.top, text1.top) << what << ": level with the count field";
            EXPECT_LE(status.bottom, board.top) << what << ": above the board";
            if (design::statusLineFitsOneLine(design::kLabel1At, design::kStatusStrip,
                                              oneLine.cx)) {
                expectRect(status,
                           {design::kLabel1At.x, text1.top, design::kLabel1At.x + oneLine.cx,
                            text1.top + oneLine.cy},
                           what.c_str());
            } else {
                EXPECT_EQ(status.left, text1.right + design::kStatusGap) << what;
                EXPECT_EQ(status.right, board.right) << what << ": to the board's right edge";
                EXPECT_LE(textSize(text, status.right - status.left).cy, status.bottom - status.top)
                    << what << ": the last line is not cut";
            }
            expectStatusLineDrawnCentred(form, what.c_str());
        }
    }
}

// The window's texts are whole and apart, on screen: "Moves:" above the count field, the status
// line beside it, the board below both, all inside the window, each label as large as its text
// needs, and the screen showing what a full repaint draws.
void expectWholeAndApart(const Form1& form, const std::string& what)
{
    RECT client{};
    GetClientRect(form.hwnd(), &client);
    HWND label3 = control(form, Form1::kLabel3Id);
    HWND label1 = control(form, Form1::kLabel1Id);
    const RECT moves = placeOf(label3);
    const RECT text1 = placeOf(control(form, Form1::kText1Id));
    const RECT status = placeOf(label1);
    const RECT board = placeOf(control(form, Form1::kPicture1Id));
    for (const RECT& place : {moves, text1, status, board}) {
        RECT inside{};
        IntersectRect(&inside, &place, &client);
        EXPECT_TRUE(EqualRect(&inside, &place) != FALSE) << what << ": a control runs out";
    }
    RECT overlap{};
    EXPECT_LE(moves.bottom, text1.top) << what << ": \"Moves:\" runs into the count field";
    EXPECT_TRUE(moves.right <= status.left || moves.bottom <= status.top) << what;
    EXPECT_FALSE(IntersectRect(&overlap, &status, &text1) != FALSE)
        << what << ": the status line runs into the count field";
    EXPECT_LE(status.bottom, board.top) << what << ": the board cuts the status line";
    EXPECT_LE(text1.bottom, board.top) << what;
    EXPECT_EQ(status.top, text1.top) << what;

    const SIZE movesText = textSize(labelText(label3));
    EXPECT_GE(moves.right - moves.left, movesText.cx) << what << ": \"Moves:\" is cut";
    EXPECT_GE(moves.bottom - moves.top, movesText.cy) << what << ": \"Moves:\" is cut";
    const LabelText statusText = labelText(label1);
    const int width = status.right - status.left;
    EXPECT_GE(status.bottom - status.top, textSize(statusText, width).cy)
        << what << ": the status line is cut at the bottom";
    std::wstring::size_type start = 0;
    while (start < statusText.text.size()) {
        const auto end = std::min(statusText.text.find(L' ', start), statusText.text.size());
        const LabelText word{statusText.text.substr(start, end - start), statusText.font};
        EXPECT_LE(textSize(word).cx, width) << what << ": a word is wider than the status line";
        start = end + 1;
    }

    const Capture seen = onScreen(form.hwnd());
    const Capture fresh = repainted(form.hwnd());
    EXPECT_EQ(differing(seen, fresh, {0, 0, seen.width, seen.height}), 0)
        << what << ": the screen differs from a full repaint";
    expectStatusLineDrawnCentred(form, what.c_str());
}

// With any message font from 8 to 20 points, in faces of several widths, both status texts and
// "Moves:" are whole and touch nothing on screen; the board keeps its place when the status line
// changes.
TEST_F(Window, MakesRoomForEveryMessageFont)
{
    for (const wchar_t* face : kAnyFontFaces) {
        for (int points = 8; points <= 20; ++points) {
            const MessageFont font(face, points);
            const std::string what = narrow(face) + " " + std::to_string(points) + " pt";
            Form1 form(thisProgram(), random);
            form.show(SW_SHOWNOACTIVATE);
            LOGFONTW labels{};
            GetObjectW(labelText(control(form, Form1::kLabel1Id)).font, sizeof labels, &labels);
            ASSERT_EQ(labels.lfHeight, -MulDiv(points, 96, 72)) << what << ": the labels' font";
            ASSERT_EQ(label1(form), L"Good Job!");
            expectWholeAndApart(form, what + ", Good Job!");
            clickCell(form, 16); // far from the blank: refused
            ASSERT_EQ(label1(form), L"Try to move another number!");
            expectWholeAndApart(form, what + ", the refusal");
            const RECT board = placeOf(control(form, Form1::kPicture1Id));
            clickCell(form, 2);
            ASSERT_EQ(label1(form), L"Good Job!");
            expectRect(placeOf(control(form, Form1::kPicture1Id)), board, what.c_str());
            expectWholeAndApart(form, what + ", Good Job! again");
        }
    }
}

// The least contrast of text that reads: 4.5 to 1.
constexpr double kLegible = 4.5;

// Counts of up to four digits keep the design's font; longer ones shrink until they fit the
// field whole, up to the largest a game can reach in practice and beyond.
TEST_F(Window, TheCountIsShownInFull)
{
    Form1 form(thisProgram(), random);
    HWND text1 = control(form, Form1::kText1Id);
    double lastPoints = 12;
    for (const std::int64_t moves :
         {std::int64_t{9999}, std::int64_t{10000}, std::int64_t{32768}, std::int64_t{100000},
          std::int64_t{4294967296}, std::int64_t{9999999999}}) {
        form.game().state().moves = moves;
        form.game().drawplinkets();
        const std::wstring shown = windowText(text1);
        EXPECT_EQ(shown, std::to_wstring(moves));
        RECT inside{};
        SendMessageW(text1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
        if (moves <= 9999) {
            EXPECT_EQ(form.countFace(), design::CountFace{}) << "the design's face";
        }
        EXPECT_LE(form.countFace().points, lastPoints) << moves;
        lastPoints = form.countFace().points;
        HDC dc = GetDC(text1);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text1, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(text1, dc);
        EXPECT_LE(size.cx, inside.right - inside.left) << moves << " fits the field";

        // As drawn: whole inside the field's room, centred, and dark enough to read.
        const Capture shot = capture(text1);
        const std::uint32_t face = shot.at(0, 0);
        int left = shot.width;
        int right = -1;
        double best = 1.0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                const std::uint32_t pixel = shot.at(x, y);
                if (pixel != face) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    best = std::max(best, oracle::contrast(pixel, face));
                }
            }
        }
        ASSERT_GE(right, left) << moves << " shows";
        EXPECT_GE(left, inside.left) << moves;
        EXPECT_LT(right, inside.right) << moves;
        // Centred in the field's room: where DrawText centres the number in it on its own. (The
        // digits' side bearings differ, so the ink's margins may differ by a pixel or more.)
        RECT room = inside;
        room.top = 0;
        room.bottom = shot.height;
        const auto expected =
            inkOfLines(textDrawing(labelText(text1).font, {shot.width, shot.height}, shown, room,
                                   DT_CENTER | DT_VCENTER | DT_SINGLELINE),
                       rgb(GetSysColor(COLOR_BTNFACE)));
        ASSERT_EQ(expected.size(), 1U) << moves;
        EXPECT_LE(std::abs(left - expected[0].first), 1) << moves << " centred";
        EXPECT_LE(std::abs(right - expected[0].second), 1) << moves << " centred";
        EXPECT_GE(best, kLegible) << moves;
    }
    EXPECT_GE(lastPoints, 7) << "ten digits still legible";
    form.game().state().moves = 12;
    form.game().drawplinkets();
    EXPECT_EQ(form.countFace(), design::CountFace{});
}

// Sets some of the desktop's colours for as long as it lives.
class SystemColours {
public:
    SystemColours(std::initializer_list<std::pair<int, COLORREF>> colours)
    {
        for (const auto& [element, colour] : colours) {
            m_elements.push_back(element);
            m_saved.push_back(GetSysColor(element));
            m_colours.push_back(colour);
        }
        SetSysColors(static_cast<int>(m_elements.size()), m_elements.data(), m_colours.data());
    }
    ~SystemColours()
    {
        SetSysColors(static_cast<int>(m_elements.size()), m_elements.data(), m_saved.data());
    }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    std::vector<int> m_elements;
    std::vector<COLORREF> m_saved;
    std::vector<COLORREF> m_colours;
};

// On a tinted desktop (a pale rose face, a pink greyed text that reads badly on it, dark red
// text) the count on screen still reads at 4.5 to 1 and keeps its greyed look. Red weighs three
// times as much as blue in the luminance: a rule that weighed them the other way round would
// leave the digits too pale here, where on grey desktops it cannot show.
TEST_F(Window, TheCountReadsOnATintedDesktop)
{
    const SystemColours rose{{COLOR_BTNFACE, RGB(0xFF, 0xD8, 0xD8)},
                             {COLOR_GRAYTEXT, RGB(0xC0, 0x50, 0x50)},
                             {COLOR_BTNTEXT, RGB(0x40, 0x00, 0x00)}};
    Form1 form(thisProgram(), random);
    form.show(SW_SHOWNOACTIVATE);
    form.game().state().moves = 8888;
    form.game().drawplinkets();
    HWND text1 = control(form, Form1::kText1Id);
    const Capture window = onScreen(form.hwnd());
    RECT inside{};
    SendMessageW(text1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    const RECT field = placeOf(text1);
    RECT room = inside;
    OffsetRect(&room, field.left + GetSystemMetrics(SM_CXEDGE),
               field.top + GetSystemMetrics(SM_CYEDGE));
    const Capture shot = cropped(window, room);
    const std::uint32_t face = rgb(RGB(0xFF, 0xD8, 0xD8));
    ASSERT_EQ(shot.at(0, 0), face) << "the field shows the desktop's face";
    std::uint32_t strongest = face;
    for (const std::uint32_t pixel : shot.pixels) {
        if (oracle::contrast(pixel, face) > oracle::contrast(strongest, face)) {
            strongest = pixel;
        }
    }
    EXPECT_GE(oracle::contrast(strongest, face), kLegible);
    EXPECT_NE(strongest, rgb(RGB(0x40, 0x00, 0x00))) << "still greyed, not the text colour";
}

// After each step of play the window shows on screen exactly what a full repaint draws: the
// status line above all, whose place and size change with its text.
TEST_F(Window, TheScreenShowsWhatAFullRepaintDraws)
{
    Form1 form(thisProgram(), random);
    form.show(SW_SHOWNOACTIVATE);
    const Module1& state = form.game().state();
    HWND label1 = control(form, Form1::kLabel1Id);
    const auto blankCell = [&state] {
        return 1 + static_cast<int>(std::find(state.board.begin(), state.board.end(), 0) -
                                    state.board.begin());
    };
    // A cell beside the blank, whose tile slides.
    const auto besideBlank = [&] {
        const int blank = blankCell();
        return (blank - 1) % 4 == 0 ? blank + 1 : blank - 1;
    };
    const auto refuse = [&] { clickCell(form, blankCell()); };
    const auto slide = [&] { clickCell(form, besideBlank()); };
    const auto newGame = [&] { choose(form, MenuItem::mnunewgame); };
    const auto win = [&] {
        form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12};
        form.game().drawplinkets();
        refuse();
        runQueue();
        const MessageBoxCloser closer;
        clickCell(form, 16);
        EXPECT_TRUE(closer.seen.shown);
    };
    struct Step {
        const char* what;
        std::function<void()> play;
        const wchar_t* status;
    };
    const Step steps[] = {
        {"the first showing", [] {}, L"Good Job!"},
        {"a refusal", refuse, L"Try to move another number!"},
        {"a slide after a refusal", slide, L"Good Job!"},
        {"a second refusal", refuse, L"Try to move another number!"},
        {"New Game after a refusal", newGame, L"Good Job!"},
        {"a refusal in the new game", refuse, L"Try to move another number!"},
        {"the new game after a win", win, L"Good Job!"},
    };
    for (const Step& step : steps) {
        step.play();
        ASSERT_EQ(windowText(label1), step.status) << step.what;
        const Capture seen = onScreen(form.hwnd());
        const Capture fresh = repainted(form.hwnd());
        ASSERT_EQ(seen.width, fresh.width);
        // The status line's whole strip, wherever its text stood before, and the count field.
        const RECT status = rectOf({0, 0, design::kClientSize.width, design::kPicture1.top});
        EXPECT_EQ(differing(seen, fresh, status), 0) << step.what << ": the status line";
        EXPECT_EQ(differing(seen, fresh, {0, 0, seen.width, seen.height}), 0)
            << step.what << ": the window";
        // The fresh paint shows the text: the comparison is not of two empty pictures.
        const RECT place = placeOf(label1);
        const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
        int ink = 0;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x) {
                ink += fresh.at(x, y) != face ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 20) << step.what << ": the status line shows its text";
    }
}

// At 150% and 200% everything is scaled, whole, and the tiles are enlarged without smoothing.
TEST_F(Window, ScalesWithTheDpiAndKeepsTheTilesSharp)
{
    for (const int dpi : {144, 192}) {
        Form1 form(thisProgram(), random);
        form.game().state().board = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 13, 14, 15};
        form.game().drawplinkets();
        RECT suggested{};
        GetWindowRect(form.hwnd(), &suggested);
        SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(form.dpi(), static_cast<unsigned>(dpi));

        RECT client{};
        GetClientRect(form.hwnd(), &client);
        EXPECT_EQ(client.right, MulDiv(222, dpi, 96)) << dpi;
        EXPECT_EQ(client.bottom, MulDiv(260, dpi, 96)) << dpi;
        HWND picture1 = control(form, Form1::kPicture1Id);
        expectRect(placeOf(picture1), rectOf(design::kPicture1, dpi), "Picture1");
        expectRect(placeOf(control(form, Form1::kText1Id)), rectOf(design::kText1, dpi), "Text1");
        RECT inner{};
        GetClientRect(picture1, &inner);
        const RECT lastCell = rectOf(design::cellRect(15), dpi);
        EXPECT_LE(lastCell.right, inner.right) << "the board is whole at " << dpi;
        EXPECT_LE(lastCell.bottom, inner.bottom);

        LOGFONTW count{};
        GetObjectW(
            reinterpret_cast<HFONT>(SendMessageW(control(form, Form1::kText1Id), WM_GETFONT, 0, 0)),
            sizeof count, &count);
        EXPECT_EQ(count.lfHeight, -MulDiv(12, dpi, 72));

        // The status line still wraps inside its strip, above the board.
        clickCell(form, 1);
        ASSERT_EQ(label1(form), L"Try to move another number!");
        const RECT status = placeOf(control(form, Form1::kLabel1Id));
        EXPECT_LE(status.right, rectOf(design::kPicture1, dpi).right);
        EXPECT_LE(status.bottom, rectOf(design::kPicture1, dpi).top);

        const Capture shot = capture(picture1);
        for (int index = 0; index < 12; ++index) {
            const RECT cell = rectOf(design::cellRect(index), dpi);
            const Capture tile = tilePicture(index + 1);
            int numeral = 0;
            for (int y = 0; y < 50; ++y) {
                for (int x = 0; x < 50; ++x) {
                    numeral += tile.at(x, y) == kNumeral ? 1 : 0;
                }
            }
            int shownNumeral = 0;
            int otherColours = 0;
            for (int y = cell.top; y < cell.bottom; ++y) {
                for (int x = cell.left; x < cell.right; ++x) {
                    const std::uint32_t pixel = shot.at(x, y);
                    shownNumeral += pixel == kNumeral ? 1 : 0;
                    otherColours += pixel != kNumeral && pixel != kField ? 1 : 0;
                    if (dpi == 192) {
                        // Twice the size: every picture pixel is a block of two by two.
                        EXPECT_EQ(pixel, tile.at((x - cell.left) / 2, (y - cell.top) / 2));
                    }
                }
            }
            EXPECT_EQ(otherColours, 0) << "no smoothing in cell " << index << " at " << dpi;
            const double scale = dpi / 96.0;
            EXPECT_NEAR(shownNumeral, numeral * scale * scale, numeral * scale * scale * 0.1)
                << "cell " << index << " at " << dpi;
        }
    }
}

// Tile picture `tile` enlarged to `width` by `height` by repeating its pixels, as Windows
// enlarges a picture without smoothing.
Capture enlarged(int tile, int width, int height)
{
    const Capture picture = tilePicture(tile);
    return drawnInMemory(width, height, [&](HDC dc) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = picture.width;
        info.bmiHeader.biHeight = -picture.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, width, height, 0, 0, picture.width, picture.height,
                      picture.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    });
}

// Cell `index` on the panel's surface shows tile `tile` enlarged to the cell's size, or for 0
// the panel's face, to the pixel.
void expectCellShows(const Form1& form, int index, int tile)
{
    const Capture shot = onScreen(control(form, Form1::kPicture1Id));
    const RECT cell = rectOf(design::cellRect(index), static_cast<int>(form.dpi()));
    const int width = cell.right - cell.left;
    const int height = cell.bottom - cell.top;
    const Capture expected = tile != 0 ? enlarged(tile, width, height) : Capture{};
    const std::uint32_t face = rgb(GetSysColor(COLOR_BTNFACE));
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t want = tile != 0 ? expected.at(x, y) : face;
            differing += shot.at(cell.left + x, cell.top + y) != want ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "cell " << index << " at " << form.dpi() << " dpi";
}

// At every scale a click lands in the cell drawn under it, to the pixel: at 125% and 175% the
// scaled edges fall on rounded pixels, and the hit test must round as the drawing does. The
// tile drawn there fills the cell it slid to, whatever that cell's width.
TEST_F(Window, AClickHitsTheCellDrawnUnderItAtEveryScale)
{
    for (const int dpi : {120, 144, 168, 192}) {
        Form1 form(thisProgram(), random);
        form.show(SW_SHOWNOACTIVATE);
        // The blank at row 2, column 2 (cell 6), tile 7 beside it on its right (cell 7).
        form.game().state().board = {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6};
        form.game().drawplinkets();
        RECT suggested{};
        GetWindowRect(form.hwnd(), &suggested);
        SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        ASSERT_EQ(form.dpi(), static_cast<unsigned>(dpi));
        const RECT blank = rectOf(design::cellRect(5), dpi);
        const RECT tile = rectOf(design::cellRect(6), dpi);
        ASSERT_EQ(blank.right, tile.left);

        // The last pixel before the tile's edge is the blank's: a press there released on the
        // tile clicks nothing.
        mouse(form, WM_LBUTTONDOWN, {tile.left - 1, tile.top});
        mouse(form, WM_LBUTTONUP, {tile.left, tile.top});
        EXPECT_EQ(text1(form), L"0") << dpi;
        EXPECT_EQ(label1(form), L"Good Job!") << dpi;

        // The tile's first and last pixels are both the tile's: it slides.
        mouse(form, WM_LBUTTONDOWN, {tile.left, tile.top});
        mouse(form, WM_LBUTTONUP, {tile.right - 1, tile.bottom - 1});
        EXPECT_EQ(text1(form), L"1") << dpi;
        EXPECT_EQ(form.game().state().board[5], 7) << dpi;

        // The 7 is drawn whole in the cell it went to, which at 125% is a pixel narrower than
        // the one it left, and the cell it left shows the panel.
        expectCellShows(form, 5, 7);
        expectCellShows(form, 6, 0);

        // And back, by the last pixel of the cell it went to.
        mouse(form, WM_LBUTTONDOWN, {blank.right - 1, blank.bottom - 1});
        mouse(form, WM_LBUTTONUP, {blank.right - 1, blank.bottom - 1});
        EXPECT_EQ(text1(form), L"2") << dpi;
        EXPECT_EQ(form.game().state().board[6], 7) << dpi;
        expectCellShows(form, 5, 0);
        expectCellShows(form, 6, 7);
    }
}

// Runs the thread's message loop as the program does, until a quit message ends it, and returns
// that message's exit code. Should the window never post it, a guard ends the loop with 1
// instead of letting the test hang.
WPARAM runMessageLoop()
{
    const UINT_PTR guard =
        SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); });
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, guard);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    return message.wParam;
}

// Exit, from the menu or by the close box, destroys the window and ends the program's message
// loop with exit code 0.
TEST_F(Window, ExitAndTheCloseBoxEndTheProgram)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {"Game > Exit", WM_COMMAND, MAKEWPARAM(static_cast<WORD>(MenuItem::mnuExit), 0)},
        {"the close box", WM_SYSCOMMAND, SC_CLOSE},
    };
    for (const Case& c : cases) {
        Form1 form(thisProgram(), random);
        form.show(SW_SHOWNOACTIVATE);
        PostMessageW(form.hwnd(), c.message, c.wParam, 0);
        EXPECT_EQ(runMessageLoop(), 0U) << c.what;
        EXPECT_EQ(form.hwnd(), nullptr) << c.what;
    }
}

// The answers of the command line come in message boxes; only no arguments plays the game.
TEST(CommandLineBox, AnswersHelpVersionAndRefusalsInAMessageBox)
{
    struct Case {
        std::vector<std::wstring> arguments;
        int status;
        std::wstring text;
    };
    const Case cases[] = {
        {{L"--version"}, 0, L"plinkets 1.0.13"},
        {{L"--bogus"}, 2, L"plinkets: unknown argument '--bogus' (try --help)"},
        {{L"--help"}, 0, L""},
        {{L"/?"}, 0, L""},
        {{L"--version", L"/?"}, 0, L"plinkets 1.0.13"},
        {{L"/h"}, 2, L"plinkets: unknown argument '/h' (try --help)"},
    };
    for (const Case& c : cases) {
        MessageBoxCloser closer;
        const std::optional<int> status = answerCommandLine(c.arguments);
        EXPECT_EQ(status, std::optional<int>{c.status});
        ASSERT_TRUE(closer.seen.shown);
        EXPECT_EQ(closer.seen.title, L"Plinkets");
        EXPECT_EQ(closer.seen.buttons, 1);
        if (!c.text.empty()) {
            EXPECT_EQ(closer.seen.text, c.text);
        } else {
            EXPECT_EQ(closer.seen.text.rfind(L"Usage: plinkets [--help | --version]", 0), 0U);
        }
        EXPECT_TRUE(closer.seen.icon);
    }
    EXPECT_FALSE(answerCommandLine({}).has_value());
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
