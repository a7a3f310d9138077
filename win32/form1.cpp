// Form1, the game's only window on Windows.
#include "form1.h"

#include "menus.h"
#include "readerlibraries.h"
#include "resource.h"
#include "text.h"

#include <array>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// The window's frame: a caption with the system menu and a minimise box, but no sizing border
// and no maximise box, since nothing in the window follows a change of its size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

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

HMENU createMenuBar()
{
    HMENU bar = CreateMenu();
    appendItems(bar, menus::kMenuBar);
    return bar;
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

void placeAt(HWND control, const design::Rect& rect, UINT flags = 0)
{
    SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | flags);
}

contrast::Colour systemColour(int element)
{
    const COLORREF value = GetSysColor(element);
    return {GetRValue(value), GetGValue(value), GetBValue(value)};
}

} // namespace

Form1::ComApartment::~ComApartment()
{
    readerlibraries::leave();
}

Form1::Form1(HINSTANCE instance, RandomSource& random)
    : m_instance(instance), m_midEnd(*this, random)
{
    registerClass();
    if (!BoardPanel::registerClass(m_instance)) {
        cannotStart(L"RegisterClassExW for the board panel's class " +
                    std::wstring(BoardPanel::kClassName));
    }
    if (!Announcement::registerClass(m_instance)) {
        cannotStart(L"RegisterClassExW for the announcements' class " +
                    std::wstring(Announcement::kClassName));
    }
    // The caption and the size come from the mid-end once the window exists.
    if (CreateWindowExW(0, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        design::kClientSize.width, design::kClientSize.height, nullptr,
                        createMenuBar(), instance, this) == nullptr) {
        cannotStart(L"CreateWindowExW for the window Form1");
    }
    createControls();
    const auto dpi = static_cast<int>(GetDpiForWindow(m_hwnd));
    takeLabelFont(dpi);
    m_midEnd.start(dpi);
    InvalidateRect(m_hwnd, nullptr, TRUE);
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

void Form1::registerClass() const
{
    // A second window in the same process (the tests make many) finds the class registered.
    WNDCLASSEXW form{};
    if (GetClassInfoExW(m_instance, kClassName, &form) != FALSE) {
        return;
    }
    form.cbSize = sizeof form;
    form.lpfnWndProc = &windowProcOf<Form1>;
    form.hInstance = m_instance;
    form.hIcon = LoadIconW(m_instance, MAKEINTRESOURCEW(PLINKETS_ICON));
    // The title bar, the task bar and Alt+Tab take the small icon: the icon's image drawn for
    // the small size, not the large one scaled down.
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

// The controls, bare: the mid-end gives them their texts and places. They are made in the
// order of their ids' roles: "Moves:" just before the count field, which Windows names after it.
void Form1::createControls()
{
    const auto label = [this](const wchar_t* name, DWORD style, int id) {
        HWND control =
            CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, m_hwnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance, nullptr);
        if (control == nullptr) {
            cannotStart(L"CreateWindowExW for the control " + std::wstring(name));
        }
        return control;
    };
    m_label3 = label(L"Label3", SS_LEFT | SS_NOPREFIX, kLabel3Id);
    m_text1 = std::make_unique<CountField>(m_instance, m_hwnd, kText1Id);
    if (m_text1->hwnd() == nullptr) {
        cannotStart(L"CreateWindowExW for the control Text1");
    }
    const DWORD statusAlign =
        design::kStatusLineAlign == design::Align::Centre ? SS_CENTER : SS_LEFT;
    m_label1 = label(L"Label1", statusAlign | SS_NOPREFIX, kLabel1Id);
    m_picture1 = std::make_unique<BoardPanel>(m_instance, m_hwnd, kPicture1Id, m_midEnd);
    if (m_picture1->hwnd() == nullptr) {
        cannotStart(L"CreateWindowExW for the control Picture1");
    }
    m_announcement = std::make_unique<Announcement>(m_instance, m_hwnd, kAnnouncementId);
    if (m_announcement->hwnd() == nullptr) {
        cannotStart(L"CreateWindowExW for the window of the announcements");
    }
}

void Form1::takeLabelFont(int dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                               static_cast<UINT>(dpi));
    m_labelFont.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    SendMessageW(m_label3, WM_SETFONT, reinterpret_cast<WPARAM>(m_labelFont.get()), FALSE);
    SendMessageW(m_label1, WM_SETFONT, reinterpret_cast<WPARAM>(m_labelFont.get()), FALSE);
}

void Form1::applyDpi(int dpi)
{
    takeLabelFont(dpi);
    m_midEnd.layOut(dpi);
    // The pictures are drawn afresh at their new size.
    m_midEnd.redrawBoard();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

HWND Form1::controlOf(midend::Control control) const
{
    switch (control) {
    case midend::Control::Label3:
        return m_label3;
    case midend::Control::Text1:
        return m_text1->hwnd();
    case midend::Control::Label1:
        return m_label1;
    case midend::Control::Picture1:
        return m_picture1->hwnd();
    }
    return nullptr;
}

LRESULT Form1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        // Menu commands only: the controls send no commands the window answers.
        const auto command = menus::commandFor(LOWORD(wParam));
        if (HIWORD(wParam) == 0 && lParam == 0 && command) {
            m_midEnd.choose(*command);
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
    case WM_SYSCOLORCHANGE:
        m_midEnd.recolour();
        break;
    case WM_SETFOCUS:
        // The board is the window's one stop: it takes the focus whenever the window gets it.
        SetFocus(m_picture1->hwnd());
        return 0;
    case WM_DESTROY:
        if (!m_destroying) {
            PostQuitMessage(0);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

design::Size Form1::labelSize(std::string_view text)
{
    const std::wstring wide = widen(text);
    const WindowDc dc(m_label1);
    const Selection selected(dc.get(), m_labelFont.get());
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    return {size.cx, size.cy};
}

int Form1::wrappedHeight(std::string_view text, int width)
{
    const std::wstring wide = widen(text);
    RECT wrapped{0, 0, width, 0};
    const UINT across = design::kStatusLineAlign == design::Align::Centre ? DT_CENTER : DT_LEFT;
    const WindowDc dc(m_label1);
    const Selection selected(dc.get(), m_labelFont.get());
    DrawTextW(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &wrapped,
              DT_CALCRECT | DT_WORDBREAK | across | DT_NOPREFIX);
    return wrapped.bottom;
}

int Form1::countRoom()
{
    return m_text1->room(m_midEnd.dpi());
}

int Form1::countWidth(const design::CountFace& face, std::string_view count)
{
    return m_text1->width(face, count, m_midEnd.dpi());
}

midend::CountColours Form1::countColours()
{
    return {systemColour(COLOR_GRAYTEXT), systemColour(COLOR_BTNTEXT), systemColour(COLOR_BTNFACE)};
}

void Form1::setClientSize(design::Size size)
{
    const auto dpi = static_cast<UINT>(m_midEnd.dpi());
    RECT frame{0, 0, size.width, size.height};
    AdjustWindowRectExForDpi(&frame, kStyle, TRUE, 0, dpi);
    SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame differs from the computed one (a menu bar on two lines, or a system that
    // draws the frame at another dpi), the client area is made right by the difference.
    RECT got{};
    GetClientRect(m_hwnd, &got);
    if (got.right != size.width || got.bottom != size.height) {
        SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left + size.width - got.right,
                     frame.bottom - frame.top + size.height - got.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form1::place(midend::Control control, const design::Rect& rect)
{
    placeAt(controlOf(control), rect);
}

// A static control keeps the pixels it has when it is moved or resized and paints only what is
// newly exposed, which would leave the old text's pieces in the new place: its content is
// dropped and it paints itself whole. It wraps a text wider than its place by itself.
void Form1::placeStatus(const design::Rect& rect, bool /*wraps*/)
{
    placeAt(m_label1, rect, SWP_NOCOPYBITS);
    InvalidateRect(m_label1, nullptr, TRUE);
}

void Form1::setText(midend::Control control, std::string_view text)
{
    switch (control) {
    case midend::Control::Text1:
        m_text1->setText(text);
        return;
    case midend::Control::Label1:
        // A static control paints a new text at once, at its old size; it is painted once, when
        // the mid-end has placed it where the text puts it.
        SendMessageW(m_label1, WM_SETREDRAW, FALSE, 0);
        SetWindowTextW(m_label1, widen(text).c_str());
        SendMessageW(m_label1, WM_SETREDRAW, TRUE, 0);
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_label1, OBJID_CLIENT, CHILDID_SELF);
        return;
    case midend::Control::Label3:
    case midend::Control::Picture1:
        SetWindowTextW(controlOf(control), widen(text).c_str());
        return;
    }
}

void Form1::setCountFace(const design::CountFace& face)
{
    m_text1->setFace(face, m_midEnd.dpi());
}

void Form1::setCountColour(contrast::Colour digits)
{
    m_text1->setColour(digits);
}

void Form1::drawCell(int index, const midend::CellLook& /*look*/)
{
    m_picture1->drawCell(index);
}

void Form1::nameCell(int index, std::string_view /*name*/)
{
    m_picture1->nameCell(index);
}

void Form1::focusCell(int index, bool boardHasFocus)
{
    m_picture1->focusCell(index, boardHasFocus);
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

// Modal to the window, OK only, no icon: it returns once the player has closed it.
bool Form1::showMessage(std::string_view title, std::string_view text)
{
    MessageBoxW(m_hwnd, widen(text).c_str(), widen(title).c_str(), MB_OK);
    return true;
}

void Form1::announce(std::string_view text)
{
    m_announcement->tell(text);
}

void Form1::close()
{
    DestroyWindow(m_hwnd);
}
