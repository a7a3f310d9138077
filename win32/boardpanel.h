// Picture1, the sunken board panel of the Windows window: its sixteen picture cells drawn as the
// mid-end records them, and the player's mouse, keys and focus on it handed to the mid-end.
#pragma once

#include "gdi.h"
#include "midend.h"
#include "readerlibraries.h"
#include "windowproc.h"

#include <map>
#include <tuple>
#include <windows.h>

class BoardPanelAccessible;

// The panel is a child window of its own class. Its client area is the inner area inside the
// sunken frame, where the cells stand at the mid-end's places (MidEnd::cellRect). It is the
// window's one Tab stop and holds the keyboard focus whenever the window has it: the arrows,
// Space and Enter go to the mid-end, and Tab and Shift+Tab, which find no other stop, leave the
// focus on the board and show it.
//
// Painting draws only the cells inside the part to be painted, each from the tile pictures
// scaled once for the window's dpi and kept, so that a slide repaints its two cells and nothing
// else. The pictures are enlarged by repeating their pixels, without smoothing, so they stay
// sharp.
//
// For screen readers the panel answers WM_GETOBJECT with its BoardPanelAccessible, which reads
// the cells from here and asks for a screen reader's press through postClick().
class BoardPanel {
public:
    static constexpr const wchar_t* kClassName = L"Plinkets.Picture1";

    // Registers the panel's class once for the process; false when Windows refuses.
    static bool registerClass(HINSTANCE instance);

    // Makes the panel as child `id` of `parent`, with the picture resources of `instance`;
    // `midEnd` is borrowed and must outlive the panel. hwnd() is nullptr where Windows refused.
    BoardPanel(HINSTANCE instance, HWND parent, int id, midend::MidEnd& midEnd);
    ~BoardPanel();
    BoardPanel(const BoardPanel&) = delete;
    BoardPanel& operator=(const BoardPanel&) = delete;

    // The panel's window, or nullptr once it has been destroyed.
    HWND hwnd() const { return m_hwnd; }
    const midend::MidEnd& midEnd() const { return m_midEnd; }

    // Cell `index` shows what the mid-end now records for it: it is painted when the window
    // next paints, with every other cell that changed meanwhile.
    void drawCell(int index);
    // Tells screen readers that the name of cell `index` changed.
    void nameCell(int index);
    // Tells screen readers of the focused cell while the board has the keyboard focus.
    void focusCell(int index, bool boardHasFocus);
    // A screen reader's press of cell `index`, clicked once the window next takes a message:
    // the reader's call returns first, as it must, and the click (and any win message) after.
    void postClick(int index);

private:
    template <typename T>
    friend LRESULT CALLBACK windowProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool key(WPARAM key, LPARAM flags);
    // Paints the cells that lie in `area` of the client area, and the panel's face around them.
    void paint(HDC dc, const RECT& area);
    // Tile picture `tile` enlarged to `width` by `height`, made on first use at this dpi
    // (through the memory device contexts, which hold no picture then).
    HBITMAP picture(HDC dc, int tile, int width, int height);

    HINSTANCE m_instance;
    midend::MidEnd& m_midEnd;
    HWND m_hwnd = nullptr;
    // A press is giving the panel the focus, which then comes by the pointer.
    bool m_pressing = false;
    // The panel is letting the mouse go at a release: the press it carried is not taken away.
    bool m_releasing = false;
    // The tile pictures, by tile and size, enlarged for m_picturesDpi.
    std::map<std::tuple<int, int, int>, BitmapHandle> m_pictures;
    int m_picturesDpi = 0;
    // The memory device contexts the pictures are drawn from and enlarged into, made at the
    // first painting.
    DcHandle m_source;
    DcHandle m_target;
    // The panel's accessible object, made at a reader's first visit, disconnected when it goes.
    readerlibraries::ReaderObject<BoardPanelAccessible> m_accessible;
};
