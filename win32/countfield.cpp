// Text1, the move-count field of the Windows window.
#include "countfield.h"

#include "design.h"
#include "text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The field's margins, in the design's pixels: narrow, to leave the count the whole field.
constexpr int kMargin = 1;

} // namespace

CountField::CountField(HINSTANCE instance, HWND parent, int id)
{
    const DWORD across = design::kCountAlign == design::Align::Centre ? ES_CENTER : ES_LEFT;
    m_hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | across | WS_DISABLED, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (m_hwnd == nullptr) {
        return;
    }
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountField::windowProc)));
}

// The count is drawn again, and screen readers told that the field's value changed.
void CountField::setText(std::string_view count)
{
    m_text = widen(count);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
}

int CountField::room(int dpi)
{
    setMargins(dpi);
    RECT inside{};
    SendMessageW(m_hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    return inside.right - inside.left;
}

int CountField::width(const design::CountFace& face, std::string_view count, int dpi) const
{
    const std::wstring text = widen(count);
    const FontHandle tried = font(face, dpi);
    const WindowDc dc(m_hwnd);
    const Selection selected(dc.get(), tried.get());
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void CountField::setFace(const design::CountFace& face, int dpi)
{
    FontHandle chosen = font(face, dpi);
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(chosen.get()), TRUE);
    // A new font resets the margins.
    setMargins(dpi);
    // The field now uses the new font; the old one can go.
    m_font = std::move(chosen);
}

void CountField::setColour(contrast::Colour digits)
{
    m_digits = RGB(digits.red, digits.green, digits.blue);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The design's face is "MS Sans Serif" itself; the condensed cut is Windows' outline face of the
// same design with its characters drawn narrower, since "MS Sans Serif" is a bitmap face made in
// a few sizes only.
FontHandle CountField::font(const design::CountFace& face, int dpi) const
{
    LOGFONTW font{};
    font.lfHeight = -static_cast<int>(std::lround(face.points * dpi / 72.0));
    font.lfWeight = design::kCountFontBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    if (!face.condensed) {
        widen(design::kCountFontFamily).copy(font.lfFaceName, LF_FACESIZE - 1);
        return FontHandle(CreateFontIndirectW(&font));
    }
    widen(design::kCondensedCountFamily).copy(font.lfFaceName, LF_FACESIZE - 1);
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    TEXTMETRICW metrics{};
    {
        const FontHandle natural(CreateFontIndirectW(&font));
        const WindowDc dc(m_hwnd);
        const Selection selected(dc.get(), natural.get());
        GetTextMetricsW(dc.get(), &metrics);
    }
    font.lfWidth =
        std::max(1, static_cast<int>(metrics.tmAveCharWidth) * design::kCondensedWidthNumerator /
                        design::kCondensedWidthDenominator);
    return FontHandle(CreateFontIndirectW(&font));
}

void CountField::setMargins(int dpi)
{
    const int margin = design::scaled(kMargin, dpi);
    SendMessageW(m_hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

LRESULT CALLBACK CountField::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* field = reinterpret_cast<const CountField*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT painting{};
        HDC dc = BeginPaint(hwnd, &painting);
        field->paint(dc);
        EndPaint(hwnd, &painting);
        return 0;
    }
    case WM_PRINTCLIENT:
        field->paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_GETTEXT: {
        // As a window's text is given: at most wParam characters with the terminating zero.
        if (wParam == 0) {
            return 0;
        }
        auto* out = reinterpret_cast<wchar_t*>(lParam);
        const std::size_t copied = field->m_text.copy(out, wParam - 1);
        out[copied] = L'\0';
        return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(field->m_text.size());
    default:
        return CallWindowProcW(field->m_editProc, hwnd, message, wParam, lParam);
    }
}

// The count on the face colour of a disabled field, in the field's room between its margins.
void CountField::paint(HDC dc) const
{
    RECT client{};
    GetClientRect(m_hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT room{};
    SendMessageW(m_hwnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    room.top = client.top;
    room.bottom = client.bottom;
    const std::wstring& text = m_text;
    const Selection font(dc, reinterpret_cast<HFONT>(SendMessageW(m_hwnd, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_digits);
    const UINT across = design::kCountAlign == design::Align::Centre ? DT_CENTER : DT_LEFT;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
              across | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
