// Picture1, the sunken board panel of the Windows window.
#include "boardpanel.h"

#include "boardpanelaccessible.h"
#include "focusring.h"

#include <array>
#include <windowsx.h>

namespace {

// The message a screen reader's press posts to the panel: a click on the cell whose index is
// its wParam.
constexpr UINT kClickMessage = WM_APP + 1;

// Fills the frame between `outer` and `inner` in `colour`.
void fillFrame(HDC dc, const design::Rect& outer, const design::Rect& inner,
               contrast::Colour colour)
{
    const RECT out = toRect(outer);
    const RECT in = toRect(inner);
    SetDCBrushColor(dc, RGB(colour.red, colour.green, colour.blue));
    auto* brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    const std::array<RECT, 4> sides{RECT{out.left, out.top, out.right, in.top},
                                    RECT{out.left, in.bottom, out.right, out.bottom},
                                    RECT{out.left, in.top, in.left, in.bottom},
                                    RECT{in.right, in.top, out.right, in.bottom}};
    for (const RECT& side : sides) {
        FillRect(dc, &side, brush);
    }
}

} // namespace

bool BoardPanel::registerClass(HINSTANCE instance)
{
    // A second window in the same process (the tests make many) finds the class registered.
    WNDCLASSEXW panel{};
    if (GetClassInfoExW(instance, kClassName, &panel) != FALSE) {
        return true;
    }
    panel.cbSize = sizeof panel;
    // Double-clicks come as messages of their own, which are not clicks on the cell the first
    // press clicked: the second press of a double-click on a tile must not slide it back.
    panel.style = CS_DBLCLKS;
    panel.lpfnWndProc = &windowProcOf<BoardPanel>;
    panel.hInstance = instance;
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    panel.lpszClassName = kClassName;
    return RegisterClassExW(&panel) != 0;
}

BoardPanel::BoardPanel(HINSTANCE instance, HWND parent, int id, midend::MidEnd& midEnd)
    : m_instance(instance), m_midEnd(midEnd)
{
    // Sunken, placed by the mid-end's layout.
    CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0,
                    0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

BoardPanel::~BoardPanel() = default;

void BoardPanel::drawCell(int index)
{
    if (m_hwnd == nullptr) {
        return;
    }
    const RECT cell = toRect(m_midEnd.cellRect(index));
    // Painted when the mid-end's call has returned: a new game's shuffle shows as one painting.
    InvalidateRect(m_hwnd, &cell, FALSE);
}

void BoardPanel::nameCell(int index)
{
    if (m_hwnd != nullptr) {
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hwnd, OBJID_CLIENT, index + 1);
    }
}

void BoardPanel::focusCell(int index, bool boardHasFocus)
{
    if (m_hwnd != nullptr && boardHasFocus) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hwnd, OBJID_CLIENT, index + 1);
    }
}

void BoardPanel::postClick(int index)
{
    PostMessageW(m_hwnd, kClickMessage, static_cast<WPARAM>(index), 0);
}

LRESULT BoardPanel::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const design::Point at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click gives the board the focus, as it does a button.
        if (GetFocus() != m_hwnd) {
            m_pressing = true;
            SetFocus(m_hwnd);
            m_pressing = false;
        }
        if (message == WM_LBUTTONDOWN) {
            m_midEnd.press(at);
        } else {
            m_midEnd.doublePress(at);
        }
        // The release comes here wherever the pointer then is.
        SetCapture(m_hwnd);
        return 0;
    case WM_LBUTTONUP:
        // The mouse is let go first, so that a winning click's message box finds it free.
        m_releasing = true;
        if (GetCapture() == m_hwnd) {
            ReleaseCapture();
        }
        m_releasing = false;
        m_midEnd.release(at);
        return 0;
    case WM_CAPTURECHANGED:
        if (!m_releasing) {
            m_midEnd.cancelPress();
        }
        return 0;
    case WM_SETFOCUS:
        // From a press on the board or from the window's activation: Tab never brings it, the
        // board being the only stop.
        m_midEnd.focusIn(m_pressing ? BoardInput::FocusCause::Pointer
                                    : BoardInput::FocusCause::Activation);
        return 0;
    case WM_KILLFOCUS:
        m_midEnd.focusOut();
        return 0;
    case WM_KEYDOWN:
        if (key(wParam, lParam)) {
            return 0;
        }
        break;
    case kClickMessage:
        if (wParam < 16) {
            m_midEnd.click(static_cast<int>(wParam));
        }
        return 0;
    case WM_GETOBJECT:
        if (readerlibraries::forClientArea(lParam)) {
            return m_accessible.answer(*this, wParam);
        }
        break;
    case WM_ERASEBKGND:
        // The painting covers what it paints.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT painting{};
        HDC dc = BeginPaint(m_hwnd, &painting);
        RECT area{};
        GetClipBox(dc, &area);
        paint(dc, area);
        EndPaint(m_hwnd, &painting);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT area{};
        GetClientRect(m_hwnd, &area);
        paint(reinterpret_cast<HDC>(wParam), area);
        return 0;
    }
    case WM_NCDESTROY:
        m_accessible.disconnect();
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

// The arrows, Space and Enter go to the mid-end, which takes them when they are pressed alone;
// Tab and Shift+Tab find no other stop and show the focus where it is (Ctrl+Tab is not the
// board's).
bool BoardPanel::key(WPARAM key, LPARAM flags)
{
    const auto down = [](int virtualKey) { return GetKeyState(virtualKey) < 0; };
    if (key == VK_TAB && !down(VK_CONTROL)) {
        m_midEnd.tabbedInPlace();
        return true;
    }
    BoardInput::Key boardKey = BoardInput::Key::Activate;
    switch (key) {
    case VK_LEFT:
        boardKey = BoardInput::Key::Left;
        break;
    case VK_RIGHT:
        boardKey = BoardInput::Key::Right;
        break;
    case VK_UP:
        boardKey = BoardInput::Key::Up;
        break;
    case VK_DOWN:
        boardKey = BoardInput::Key::Down;
        break;
    case VK_SPACE:
    case VK_RETURN:
        break;
    default:
        return false;
    }
    // Bit 30: the key was down already, a repeat of a held key.
    const bool repeat = (static_cast<DWORD>(flags) & (1U << 30U)) != 0;
    return m_midEnd.key(
        boardKey, {down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU), down(VK_LWIN) || down(VK_RWIN)},
        repeat);
}

void BoardPanel::paint(HDC dc, const RECT& area)
{
    auto* face = GetSysColorBrush(COLOR_BTNFACE);
    // The one-pixel inset and the far edge, where no cell lies, show the panel's face.
    const RECT first = toRect(m_midEnd.cellRect(0));
    const RECT last = toRect(m_midEnd.cellRect(15));
    const RECT cells{first.left, first.top, last.right, last.bottom};
    RECT inCells{};
    if (IntersectRect(&inCells, &area, &cells) == FALSE || EqualRect(&inCells, &area) == FALSE) {
        FillRect(dc, &area, face);
    }
    if (!m_source) {
        m_source.reset(CreateCompatibleDC(dc));
    }
    HDC source = m_source.get();
    for (int index = 0; index < 16; ++index) {
        const RECT cell = toRect(m_midEnd.cellRect(index));
        RECT painted{};
        if (IntersectRect(&painted, &cell, &area) == FALSE) {
            continue;
        }
        const midend::CellLook& look = m_midEnd.cell(index);
        const int width = cell.right - cell.left;
        const int height = cell.bottom - cell.top;
        HBITMAP tile = look.tile > 0 ? picture(dc, look.tile, width, height) : nullptr;
        if (tile != nullptr) {
            const Selection selected(source, tile);
            BitBlt(dc, cell.left, cell.top, width, height, source, 0, 0, SRCCOPY);
        } else {
            // A blank, where the panel shows through.
            FillRect(dc, &cell, face);
        }
        if (look.ring) {
            const midend::MidEnd::RingEdges ring = m_midEnd.ringEdges(index);
            fillFrame(dc, ring.outer, ring.between, design::kFocusOuter);
            fillFrame(dc, ring.between, ring.hole, design::kFocusInner);
        }
    }
}

HBITMAP BoardPanel::picture(HDC dc, int tile, int width, int height)
{
    if (m_picturesDpi != m_midEnd.dpi()) {
        m_pictures.clear();
        m_picturesDpi = m_midEnd.dpi();
    }
    const auto key = std::make_tuple(tile, width, height);
    if (const auto found = m_pictures.find(key); found != m_pictures.end()) {
        return found->second.get();
    }
    // The picture as the program carries it, 50 by 50, each pixel repeated to the cell's size.
    BitmapHandle carried(static_cast<HBITMAP>(
        LoadImageW(m_instance, MAKEINTRESOURCEW(tile), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (!carried) {
        return nullptr;
    }
    if (width == design::kCellSize && height == design::kCellSize) {
        return m_pictures.emplace(key, std::move(carried)).first->second.get();
    }
    BitmapHandle scaled(CreateCompatibleBitmap(dc, width, height));
    if (!m_target) {
        m_target.reset(CreateCompatibleDC(dc));
    }
    {
        const Selection source(m_source.get(), carried.get());
        const Selection target(m_target.get(), scaled.get());
        SetStretchBltMode(m_target.get(), COLORONCOLOR);
        StretchBlt(m_target.get(), 0, 0, width, height, m_source.get(), 0, 0, design::kCellSize,
                   design::kCellSize, SRCCOPY);
    }
    return m_pictures.emplace(key, std::move(scaled)).first->second.get();
}
