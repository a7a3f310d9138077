// Text1, the move-count field of the Windows window: a disabled edit control that draws its
// digits itself, in the face and the grey the mid-end chooses.
#pragma once

#include "contrast.h"
#include "gdi.h"
#include "layout.h"

#include <string>
#include <string_view>
#include <windows.h>

// Disabled, so the player can neither focus the count nor type into it; Windows names it by the
// label "Moves:" made just before it, as it names an edit control. A disabled edit control
// writes its text in the desktop's grey, which on a light face reads badly, so the field paints
// the count itself: on the face colour of a disabled field, where the mid-end's alignment puts
// it, in the grey the mid-end picks. It keeps the count itself too, and gives it as its window
// text (which screen readers read as its value): the edit control's own editing of its text,
// which a new count would run at every slide, is never needed.
class CountField {
public:
    // Makes the field as child `id` of `parent`; hwnd() is nullptr where Windows refused.
    CountField(HINSTANCE instance, HWND parent, int id);
    CountField(const CountField&) = delete;
    CountField& operator=(const CountField&) = delete;
    ~CountField() = default;

    HWND hwnd() const { return m_hwnd; }

    void setText(std::string_view count);
    // The width the field has for its digits, inside its frame and margins, at `dpi`.
    int room(int dpi);
    // The width `count` takes in `face` at `dpi`.
    int width(const design::CountFace& face, std::string_view count, int dpi) const;
    void setFace(const design::CountFace& face, int dpi);
    void setColour(contrast::Colour digits);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The font of `face` at `dpi`.
    FontHandle font(const design::CountFace& face, int dpi) const;
    void setMargins(int dpi);
    void paint(HDC dc) const;

    HWND m_hwnd = nullptr;
    // The edit control's own window procedure, which does all but the painting of the count.
    WNDPROC m_editProc = nullptr;
    FontHandle m_font;
    std::wstring m_text;
    COLORREF m_digits = RGB(0x6D, 0x6D, 0x6D);
};
