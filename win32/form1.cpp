// Form1, the game's only window on Windows.
#include "form1.h"

#include "contrast.h"
#include "design.h"
#include "focusring.h"
#include "menus.h"
#include "resource.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <windowsx.h>

namespace {

// Owns a memory device context and deletes it when it goes.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using DcHandle = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using BrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

// Selects an object into a device context for as long as it lives, then puts the old one back.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(m_dc, m_old); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// The window's frame: a caption with the system menu and a minimise box, but no sizing border
// and no maximise box, since nothing in the window follows a change of its size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The message a screen reader's press action posts to the board panel: a click on the cell
// whose index is its wParam.
constexpr UINT kClickMessage = WM_APP + 1;

// The condensed cut of the count's face, for counts too long for the design's.
constexpr const wchar_t* kCondensedCountFace = L"Microsoft Sans Serif";

// The menu's command ids are the values of MenuItem.
UINT_PTR commandId(MenuItem item)
{
    return static_cast<UINT_PTR>(item);
}

void appendItems(HMENU menu, std::span<const MenuNode> items)
{
    for (const MenuNode& node : items) {
        const std::wstring caption = widen(node.caption);
        if (node.items.empty()) {
            UINT flags = MF_STRING;
            if (node.checkable && node.checkedAtStart) {
                flags |= MF_CHECKED;
            }
            AppendMenuW(menu, flags, commandId(node.item), caption.c_str());
            continue;
        }
        HMENU submenu = CreatePopupMenu();
        appendItems(submenu, node.items);
        // The menu bar owns its submenus and destroys them with the window.
        AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu),
                    caption.c_str());
    }
}

// The width and height of `text` on one line in `font`.
SIZE textExtent(HWND control, HFONT font, const std::wstring& text)
{
    SIZE size{};
    HDC dc = GetDC(control);
    {
        const Selection selected(dc, font);
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    }
    ReleaseDC(control, dc);
    return size;
}

// Ends the program when its window cannot be made, with a message box that names the call
// that failed and the system's reason: without the window there is nothing to play in.
[[noreturn]] void cannotStart(const std::wstring& what)
{
    const DWORD error = GetLastError();
    std::array<wchar_t, 512> reason{};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, reason.data(), static_cast<DWORD>(reason.size()), nullptr);
    std::wstring text = widen(design::kCaption) + L" cannot start: " + what + L" failed";
    text += L" (error " + std::to_wstring(error) + L")";
    // The system's text ends in a line break.
    const std::wstring_view said(reason.data(), length);
    if (const auto end = said.find_last_not_of(L" \r\n"); end != std::wstring_view::npos) {
        text += L": " + std::wstring(said.substr(0, end + 1));
    }
    MessageBoxW(nullptr, text.c_str(), widen(design::kCaption).c_str(), MB_OK | MB_ICONERROR);
    std::exit(EXIT_FAILURE);
}

void place(HWND control, const RECT& rect)
{
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

Form1::ComApartment::ComApartment()
    : joined(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

Form1::ComApartment::~ComApartment()
{
    if (joined) {
        CoUninitialize();
    }
}

Form1::Form1(HINSTANCE instance, RandomSource& random)
    : m_instance(instance), m_handlers(*this, *this, random)
{
    registerClasses();
    const std::wstring caption = widen(design::kCaption);
    // The size is set for the window's dpi once it exists.
    if (CreateWindowExW(0, kClassName, caption.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        design::kClientSize.width, design::kClientSize.height, nullptr,
                        createMenuBar(), instance, this) == nullptr) {
        cannotStart(L"CreateWindowExW for the window Form1");
    }
    createControls();
    applyDpi(GetDpiForWindow(m_hwnd));
    m_handlers.Form_Load();
}

Form1::~Form1()
{
    if (m_hwnd != nullptr) {
        m_destroying = true;
        DestroyWindow(m_hwnd);
    }
}

void Form1::show(int showCommand)
{
    ShowWindow(m_hwnd, showCommand);
    UpdateWindow(m_hwnd);
}

void Form1::registerClasses() const
{
    // A second window in the same process (the tests make many) finds the classes registered.
    WNDCLASSEXW form{};
    if (GetClassInfoExW(m_instance, kClassName, &form) == FALSE) {
        form.cbSize = sizeof form;
        form.lpfnWndProc = &Form1::windowProc;
        form.hInstance = m_instance;
        form.hIcon = LoadIconW(m_instance, MAKEINTRESOURCEW(PLINKETS_ICON));
        // The title bar, the task bar and Alt+Tab take the small icon: the icon's image drawn
        // for the small size, not the large one scaled down.
        form.hIconSm = static_cast<HICON>(LoadImageW(
            m_instance, MAKEINTRESOURCEW(PLINKETS_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
            GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
        form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        form.lpszClassName = kClassName;
        if (RegisterClassExW(&form) == 0) {
            cannotStart(L"RegisterClassExW for the window's class " + std::wstring(kClassName));
        }
    }
    // The board panel takes double-clicks as messages of their own, which it does not answer
    // as clicks: the second press of a double-click on a tile must not slide it back.
    WNDCLASSEXW panel{};
    if (GetClassInfoExW(m_instance, kPanelClassName, &panel) == FALSE) {
        panel.cbSize = sizeof panel;
        panel.style = CS_DBLCLKS;
        panel.lpfnWndProc = &Form1::panelProc;
        panel.hInstance = m_instance;
        panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        panel.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        panel.lpszClassName = kPanelClassName;
        if (RegisterClassExW(&panel) == 0) {
            cannotStart(L"RegisterClassExW for the board panel's class " +
                        std::wstring(kPanelClassName));
        }
    }
}

HMENU Form1::createMenuBar()
{
    HMENU bar = CreateMenu();
    appendItems(bar, menus::kMenuBar);
    return bar;
}

void Form1::createControls()
{
    const auto child = [this](const wchar_t* name, DWORD exStyle, const wchar_t* className,
                              const std::wstring& text, DWORD style, int id) {
        HWND control = CreateWindowExW(
            exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hwnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance, this);
        if (control == nullptr) {
            cannotStart(L"CreateWindowExW for the control " + std::wstring(name));
        }
        return control;
    };
    m_label3 = child(L"Label3", 0, L"STATIC", widen(design::kLabel3Caption), SS_LEFT | SS_NOPREFIX,
                     kLabel3Id);
    // Disabled, so the player can neither focus the count nor type into it.
    m_text1 = child(L"Text1", WS_EX_CLIENTEDGE, L"EDIT", widen(design::kText1Caption),
                    ES_CENTER | WS_DISABLED, kText1Id);
    // The field draws its digits itself: a disabled edit control writes them in the desktop's
    // grey, which on a light face reads badly.
    SetWindowLongPtrW(m_text1, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_text1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form1::countProc)));
    m_label1 = child(L"Label1", 0, L"STATIC", widen(kGoodJob), SS_CENTER | SS_NOPREFIX, kLabel1Id);
    // The sunken board panel: its client area is the inner area the cells are placed in.
    m_picture1 =
        child(L"Picture1", WS_EX_CLIENTEDGE, kPanelClassName, L"", WS_TABSTOP, kPicture1Id);
    m_accessible.Attach(new BoardAccessible(m_picture1, *this));
}

int Form1::scaled(int pixels) const
{
    return MulDiv(pixels, static_cast<int>(m_dpi), USER_DEFAULT_SCREEN_DPI);
}

RECT Form1::scaledRect(const design::Rect& rect) const
{
    // Each edge is scaled on its own, so that rectangles that abut at 96 dpi still abut.
    return {scaled(rect.left), scaled(rect.top), scaled(rect.left + rect.width),
            scaled(rect.top + rect.height)};
}

RECT Form1::cellRect(int index) const
{
    return scaledRect(design::cellRect(index));
}

// The point taken back to the design's pixels, where the shared rule finds the cell; the cells
// are drawn at their scaled places, so it lands in the cell drawn under it.
int Form1::cellAt(POINT at) const
{
    const auto dpi = static_cast<int>(m_dpi);
    return design::cellAt(design::designPixel(at.x, dpi), design::designPixel(at.y, dpi));
}

// Lays the window out for `dpi`: the labels' font, every control's place, the window's size
// and the count's face. The design's places hold at the default font; a larger message font
// moves the count field, the status line and the board down as far as the labels need, by the
// rule the front ends share.
void Form1::applyDpi(unsigned dpi)
{
    m_dpi = dpi == 0 ? USER_DEFAULT_SCREEN_DPI : dpi;

    // The labels take the desktop's message font, as the user has set it, at this dpi.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, m_dpi);
    m_labelFont.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    SendMessageW(m_label3, WM_SETFONT, reinterpret_cast<WPARAM>(m_labelFont.get()), FALSE);
    SendMessageW(m_label1, WM_SETFONT, reinterpret_cast<WPARAM>(m_labelFont.get()), FALSE);

    // The layout works in the design's pixels; heights measured at this dpi are taken back to
    // them rounded up, so that scaling the layout again leaves every text its room.
    const auto unscaled = [this](int pixels) {
        const auto dots = static_cast<int>(m_dpi);
        return (pixels * USER_DEFAULT_SCREEN_DPI + dots - 1) / dots;
    };
    const int label3Height = textExtent(m_label3, m_labelFont.get(), windowText(m_label3)).cy;
    const int statusHeight =
        design::statusHeight({scaled(design::kLabel1At.x), scaled(design::kLabel1At.y)},
                             scaledDesignRect(design::kStatusStrip), statusMeasure());
    m_layout = design::layoutFor(unscaled(label3Height), unscaled(statusHeight));

    const SIZE client{scaled(m_layout.client.width), scaled(m_layout.client.height)};
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, kStyle, TRUE, 0, m_dpi);
    SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame differs from the computed one (a menu bar on two lines, or a system that
    // draws the frame at another dpi), the client area is made right by the difference.
    RECT got{};
    GetClientRect(m_hwnd, &got);
    if (got.right != client.cx || got.bottom != client.cy) {
        SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left + client.cx - got.right,
                     frame.bottom - frame.top + client.cy - got.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    place(m_text1, scaledRect(m_layout.text1));
    place(m_picture1, scaledRect(m_layout.picture1));
    // "Moves:" sizes itself to its caption at its place.
    const SIZE label3 = textExtent(m_label3, m_labelFont.get(), windowText(m_label3));
    SetWindowPos(m_label3, nullptr, scaled(m_layout.label3At.x), scaled(m_layout.label3At.y),
                 label3.cx, label3.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    placeStatusLine();
    m_countFit.reset();
    fitCount();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The height of `text` in the labels' font when wrapped, centred, to `width`.
int Form1::wrappedHeight(const std::wstring& text, int width) const
{
    RECT wrapped{0, 0, width, 0};
    HDC dc = GetDC(m_label1);
    {
        const Selection selected(dc, m_labelFont.get());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &wrapped,
                  DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
    }
    ReleaseDC(m_label1, dc);
    return wrapped.bottom;
}

// The design's rectangle `rect` scaled to the window's dpi, as a rectangle of the design's kind.
design::Rect Form1::scaledDesignRect(const design::Rect& rect) const
{
    const RECT area = scaledRect(rect);
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

design::StatusMeasure Form1::statusMeasure() const
{
    return {[this](std::string_view text) {
                const SIZE size = textExtent(m_label1, m_labelFont.get(), widen(text));
                return design::Size{size.cx, size.cy};
            },
            [this](std::string_view text, int width) { return wrappedHeight(widen(text), width); }};
}

// The status line sizes itself to its caption, growing right from its place; a caption that
// would run past the board's right edge wraps, centred, in the strip beside the count field.
void Form1::placeStatusLine()
{
    const design::Rect place =
        design::placeStatusLine(narrow(windowText(m_label1)),
                                {scaled(m_layout.label1At.x), scaled(m_layout.label1At.y)},
                                scaledDesignRect(m_layout.statusStrip), statusMeasure())
            .rect;
    // A static control keeps the pixels it has when it is moved or resized and paints only what
    // is newly exposed, which would leave the old text's pieces in the new place: its content is
    // dropped and it paints itself whole.
    SetWindowPos(m_label1, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    InvalidateRect(m_label1, nullptr, TRUE);
}

// The count field's font for `face`. The design's face is "MS Sans Serif" itself; the condensed
// cut is Windows' outline face of the same design with its characters three quarters as wide,
// since "MS Sans Serif" is a bitmap face made in a few sizes only.
FontHandle Form1::countFont(const design::CountFace& face) const
{
    LOGFONTW font{};
    font.lfHeight = -static_cast<int>(std::lround(face.points * m_dpi / 72.0));
    font.lfWeight = design::kCountFontBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    if (!face.condensed) {
        widen(design::kCountFontFamily).copy(font.lfFaceName, LF_FACESIZE - 1);
        return FontHandle(CreateFontIndirectW(&font));
    }
    std::wstring(kCondensedCountFace).copy(font.lfFaceName, LF_FACESIZE - 1);
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    TEXTMETRICW metrics{};
    {
        const FontHandle natural(CreateFontIndirectW(&font));
        HDC dc = GetDC(m_text1);
        {
            const Selection selected(dc, natural.get());
            GetTextMetricsW(dc, &metrics);
        }
        ReleaseDC(m_text1, dc);
    }
    font.lfWidth = std::max(1, static_cast<int>(metrics.tmAveCharWidth) * 3 / 4);
    return FontHandle(CreateFontIndirectW(&font));
}

// The count field shows its count in full, in the face the shared rule picks for it: the
// design's face for every count it holds, else the largest condensed face that fits.
void Form1::fitCount()
{
    const std::wstring text = windowText(m_text1);
    if (!m_countFit.mustChoose(text.size())) {
        return;
    }
    // Narrow margins leave the count the whole field; a new font resets them, so they are set
    // again below.
    const LPARAM margins = MAKELPARAM(scaled(1), scaled(1));
    SendMessageW(m_text1, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, margins);
    RECT inside{};
    SendMessageW(m_text1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    if (!m_countFit.choose(
            text.size(), inside.right - inside.left, [&](const design::CountFace& candidate) {
                return static_cast<int>(textExtent(m_text1, countFont(candidate).get(), text).cx);
            })) {
        return;
    }
    FontHandle font = countFont(m_countFit.face());
    SendMessageW(m_text1, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    SendMessageW(m_text1, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, margins);
    // The field now uses the new font; the old one can go.
    m_countFont = std::move(font);
}

// Paints the panel's inner area: every cell that shows a tile gets its picture, loaded by id
// from the program's resources for this painting, enlarged without smoothing above 96 dpi; the
// rest shows the panel's face colour. Painted off screen first, so the board never flickers.
void Form1::paintBoard(HDC dc) const
{
    RECT area{};
    GetClientRect(m_picture1, &area);
    const DcHandle buffer(CreateCompatibleDC(dc));
    const BitmapHandle canvas(CreateCompatibleBitmap(dc, area.right, area.bottom));
    const Selection onCanvas(buffer.get(), canvas.get());
    FillRect(buffer.get(), &area, GetSysColorBrush(COLOR_BTNFACE));
    SetStretchBltMode(buffer.get(), COLORONCOLOR);

    const DcHandle source(CreateCompatibleDC(dc));
    for (int index = 0; index < 16; ++index) {
        const int tile = m_cells.at(static_cast<std::size_t>(index));
        if (tile < 1 || tile > 15) {
            continue;
        }
        const BitmapHandle picture(static_cast<HBITMAP>(
            LoadImageW(m_instance, MAKEINTRESOURCEW(tile), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
        if (!picture) {
            continue;
        }
        const Selection selected(source.get(), picture.get());
        const RECT cell = cellRect(index);
        StretchBlt(buffer.get(), cell.left, cell.top, cell.right - cell.left,
                   cell.bottom - cell.top, source.get(), 0, 0, design::kCellSize, design::kCellSize,
                   SRCCOPY);
    }
    paintFocus(buffer.get());
    BitBlt(dc, 0, 0, area.right, area.bottom, buffer.get(), 0, 0, SRCCOPY);
}

// The ring of design::focusRingRect on the focused cell, while it is shown: its two lines
// scaled with the window, each edge on its own, as the cells are.
void Form1::paintFocus(HDC dc) const
{
    if (m_ringCell < 0) {
        return;
    }
    const design::Rect ring = design::focusRingRect(m_ringCell);
    const auto inset = [](const design::Rect& rect, int by) {
        return design::Rect{rect.left + by, rect.top + by, rect.width - 2 * by,
                            rect.height - 2 * by};
    };
    // Fills the frame between the outer and the inner rectangle.
    const auto frame = [dc](const RECT& outer, const RECT& inner, contrast::Colour colour) {
        const BrushHandle brush(CreateSolidBrush(RGB(colour.red, colour.green, colour.blue)));
        const std::array<RECT, 4> sides{RECT{outer.left, outer.top, outer.right, inner.top},
                                        RECT{outer.left, inner.bottom, outer.right, outer.bottom},
                                        RECT{outer.left, inner.top, inner.left, inner.bottom},
                                        RECT{inner.right, inner.top, outer.right, inner.bottom}};
        for (const RECT& side : sides) {
            FillRect(dc, &side, static_cast<HBRUSH>(brush.get()));
        }
    };
    const design::Rect between = inset(ring, design::kFocusOuterWidth);
    const design::Rect hole = inset(between, design::kFocusInnerWidth);
    frame(scaledRect(ring), scaledRect(between), design::kFocusOuter);
    frame(scaledRect(between), scaledRect(hole), design::kFocusInner);
}

LRESULT CALLBACK Form1::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->handle(message, wParam, lParam);
}

LRESULT Form1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        // Menu commands only: the controls send no commands the window answers.
        const auto command = menus::commandFor(LOWORD(wParam));
        if (HIWORD(wParam) == 0 && lParam == 0 && command) {
            m_handlers.choose(*command);
            return 0;
        }
        break;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        applyDpi(HIWORD(wParam));
        return 0;
    }
    case WM_SETFOCUS:
        // The board is the window's one stop: it takes the focus whenever the window gets it.
        SetFocus(m_picture1);
        return 0;
    case WM_DESTROY:
        if (!m_destroying) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_NCDESTROY: {
        HWND closed = m_hwnd;
        SetWindowLongPtrW(closed, GWLP_USERDATA, 0);
        m_hwnd = nullptr;
        return DefWindowProcW(closed, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Form1::countProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd, &paint);
        form->paintCount(dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        form->paintCount(reinterpret_cast<HDC>(wParam));
        return 0;
    default:
        return CallWindowProcW(form->m_editProc, hwnd, message, wParam, lParam);
    }
}

// The count on the face colour of a disabled field, centred in the field's room, in a grey that
// keeps the disabled look where the desktop's grey reads well and is darkened (or, on a dark
// desktop, lightened) just enough to read where it does not.
void Form1::paintCount(HDC dc) const
{
    const auto colour = [](int element) {
        const COLORREF value = GetSysColor(element);
        return contrast::Colour{GetRValue(value), GetGValue(value), GetBValue(value)};
    };
    const contrast::Colour ink =
        contrast::legibleGrey(colour(COLOR_GRAYTEXT), colour(COLOR_BTNTEXT), colour(COLOR_BTNFACE));
    RECT client{};
    GetClientRect(m_text1, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT room{};
    SendMessageW(m_text1, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    room.top = client.top;
    room.bottom = client.bottom;
    const std::wstring text = windowText(m_text1);
    const Selection font(dc, reinterpret_cast<HFONT>(SendMessageW(m_text1, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(ink.red, ink.green, ink.blue));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CALLBACK Form1::panelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return form->handlePanel(hwnd, message, wParam, lParam);
}

LRESULT Form1::handlePanel(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
        // A click gives the board the focus, as it does a button; the press then hides the ring.
        SetFocus(panel);
        m_boardInput.press(cellAt(at));
        showFocus();
        // The release comes here wherever the pointer then is.
        SetCapture(panel);
        return 0;
    case WM_LBUTTONDBLCLK:
        SetFocus(panel);
        m_boardInput.doublePress(cellAt(at));
        showFocus();
        SetCapture(panel);
        return 0;
    case WM_LBUTTONUP: {
        // Taken before the capture goes, since losing it cancels the press.
        const int clicked = m_boardInput.release(cellAt(at));
        if (GetCapture() == panel) {
            ReleaseCapture();
        }
        if (clicked >= 0) {
            m_handlers.Image1_Click(clicked);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        m_boardInput.cancel();
        return 0;
    case WM_SETFOCUS:
        // From the window's activation or a click: Tab never brings it, the board being the
        // only stop.
        m_boardInput.focusIn(BoardInput::FocusCause::Activation);
        showFocus();
        return 0;
    case WM_KILLFOCUS:
        m_boardInput.focusOut();
        showFocus();
        return 0;
    case WM_KEYDOWN:
        if (boardKey(wParam, lParam)) {
            return 0;
        }
        break;
    case kClickMessage:
        if (wParam < 16) {
            m_handlers.Image1_Click(static_cast<int>(wParam));
        }
        return 0;
    case WM_GETOBJECT:
        // Only the client area is the board's own; Windows answers for the rest of the panel.
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) && m_accessible) {
            return LresultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(m_accessible.Get()));
        }
        break;
    case WM_ERASEBKGND:
        // The painting covers the whole inner area.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(panel, &paint);
        paintBoard(dc);
        EndPaint(panel, &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintBoard(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_NCDESTROY:
        if (m_accessible) {
            m_accessible->disconnect();
            m_accessible.Reset();
        }
        SetWindowLongPtrW(panel, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(panel, message, wParam, lParam);
}

void Form1::setCellPicture(int index, int tile)
{
    int& shown = m_cells.at(static_cast<std::size_t>(index));
    if (shown != tile) {
        shown = tile;
        const RECT cell = cellRect(index);
        // Painted when the handler has returned: a new game's shuffle shows as one painting.
        InvalidateRect(m_picture1, &cell, FALSE);
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_picture1, OBJID_CLIENT, index + 1);
    }
}

void Form1::clearCellPicture(int index)
{
    setCellPicture(index, 0);
}

void Form1::setStatusText(std::string_view text)
{
    const std::wstring caption = widen(text);
    if (caption != windowText(m_label1)) {
        // A static control paints a new text at once, at its old size; it is painted once, when
        // it stands where the text puts it.
        SendMessageW(m_label1, WM_SETREDRAW, FALSE, 0);
        SetWindowTextW(m_label1, caption.c_str());
        SendMessageW(m_label1, WM_SETREDRAW, TRUE, 0);
        placeStatusLine();
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_label1, OBJID_CLIENT, CHILDID_SELF);
    }
}

void Form1::setCountText(std::string_view text)
{
    const std::wstring count = widen(text);
    if (count != windowText(m_text1)) {
        SetWindowTextW(m_text1, count.c_str());
        fitCount();
    }
}

void Form1::showWinMessage(std::string_view text)
{
    // Modal to the window, OK only, no icon, titled with the program's name.
    MessageBoxW(m_hwnd, widen(text).c_str(), widen(design::kCaption).c_str(), MB_OK);
}

std::string Form1::caption() const
{
    return narrow(windowText(m_hwnd));
}

void Form1::setCaption(std::string_view caption)
{
    SetWindowTextW(m_hwnd, widen(caption).c_str());
}

void Form1::setMenuChecked(MenuItem item, bool checked)
{
    CheckMenuItem(GetMenu(m_hwnd), static_cast<UINT>(commandId(item)),
                  static_cast<UINT>(MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)));
}

void Form1::closeWindow()
{
    DestroyWindow(m_hwnd);
}

// The arrows, Space and Enter, pressed alone, play the board; Tab and Shift+Tab find no other
// stop and show the focus where it is (Ctrl+Tab is not the board's).
bool Form1::boardKey(WPARAM key, LPARAM flags)
{
    const auto down = [](int virtualKey) { return GetKeyState(virtualKey) < 0; };
    if (key == VK_TAB && !down(VK_CONTROL)) {
        m_boardInput.focusIn(BoardInput::FocusCause::Keyboard);
        showFocus();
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
    if (!BoardInput::takesKeyWith(
            {down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU), down(VK_LWIN) || down(VK_RWIN)})) {
        return false;
    }
    // Bit 30: the key was down already, a repeat of a held key.
    const bool repeat = (static_cast<DWORD>(flags) & (1U << 30U)) != 0;
    const int clicked = m_boardInput.key(boardKey, repeat);
    // The ring moves before the click runs, so that a winning click's message box opens over
    // the board as the player left it.
    showFocus();
    if (clicked >= 0) {
        m_handlers.Image1_Click(clicked);
    }
    return true;
}

void Form1::showFocus()
{
    const int ring = m_boardInput.focusShown() ? m_boardInput.focusCell() : -1;
    if (ring != m_ringCell) {
        for (const int cell : {m_ringCell, ring}) {
            if (cell >= 0) {
                const RECT place = cellRect(cell);
                InvalidateRect(m_picture1, &place, FALSE);
            }
        }
        m_ringCell = ring;
    }
    const int focused = focusedCell();
    if (focused != m_announcedFocus) {
        m_announcedFocus = focused;
        if (focused >= 0) {
            NotifyWinEvent(EVENT_OBJECT_FOCUS, m_picture1, OBJID_CLIENT, focused + 1);
        }
    }
}

int Form1::tileIn(int index) const
{
    return m_cells.at(static_cast<std::size_t>(index));
}

int Form1::focusedCell() const
{
    return m_boardInput.hasFocus() ? m_boardInput.focusCell() : -1;
}

RECT Form1::cellRectOf(int index) const
{
    return cellRect(index);
}

void Form1::postClick(int index)
{
    PostMessageW(m_picture1, kClickMessage, static_cast<WPARAM>(index), 0);
}
