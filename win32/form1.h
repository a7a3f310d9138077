// Form1, the game's only window on Windows: the move count, the status line, the board and the
// menus, as a native Win32 window.
#pragma once

#include "boardaccessible.h"
#include "boardinput.h"
#include "design.h"
#include "form1handlers.h"
#include "formwindow.h"
#include "game.h"
#include "layout.h"
#include "screen.h"

#include <array>
#include <memory>
#include <type_traits>
#include <windows.h>
#include <wrl/client.h>

class RandomSource;

// Owns a GDI object (a font) and deletes it when it goes.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;

// The Win32 glue of the window: it builds the controls and the menu bar from the shared design,
// turns mouse and key messages on the board (through the shared BoardInput) and menu commands
// into the shared handlers' calls, and shows what the game draws. Creating it creates the
// window hidden and runs Form_Load, so a new Form1 holds a mixed first game before show() first
// shows it.
//
// The board panel is the window's one Tab stop, and holds the keyboard focus whenever the
// window has it: the arrows move the board's focused cell, Space and Enter click it, and Tab
// and Shift+Tab, which find no other stop, leave the focus there and show it. The ring that
// shows it is drawn only while the player uses the keys.
//
// For screen readers the panel answers WM_GETOBJECT with a BoardAccessible: sixteen push
// buttons named by their tiles and described by their places, whose default action clicks
// them; it announces the focused cell, and the cells whose tile changes. The count field is
// named by the label "Moves:" created just before it, as Windows names an edit control; a new
// status text is announced as a name change of the status line. The window's thread joins a
// COM apartment for as long as the window lives, since handing the object out needs one.
//
// The window has the design's client area of 222 by 260 at 96 dpi and scales every place, size
// and font by the dpi of its monitor (the program is per-monitor dpi aware); the tile pictures
// are enlarged by repeating their pixels, without smoothing, so they stay sharp.
//
// The controls are children with fixed ids (below), so that tests find them with GetDlgItem;
// the menu items' command ids are the values of MenuItem.
//
// Each click and command runs to its end, drawing included, before the next message is taken,
// except the click that wins: its message box runs its own modal message loop until the player
// presses OK (tests close it from a timer that this loop dispatches), and only then does that
// click start the new game and return.
//
// Closing the window (Exit, or its close box) destroys it and posts the quit message that ends
// the program's message loop. Destroying the Form1 object itself destroys an open window without
// posting it.
class Form1 final : private Screen, private FormWindow, private AccessibleBoard {
public:
    static constexpr int kLabel3Id = 3;
    static constexpr int kText1Id = 1;
    static constexpr int kLabel1Id = 2;
    static constexpr int kPicture1Id = 4;
    static constexpr const wchar_t* kClassName = L"Plinkets.Form1";
    static constexpr const wchar_t* kPanelClassName = L"Plinkets.Picture1";

    // `instance` holds the tile pictures and the icon as resources; `random` is borrowed and
    // must outlive the window. Should Windows refuse to register the window's classes or to
    // make the window or one of its controls, the program ends there, with a message box that
    // names what failed: it never goes on with a window that is not there.
    Form1(HINSTANCE instance, RandomSource& random);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // The window, or nullptr once it has been closed.
    HWND hwnd() const { return m_hwnd; }
    Game& game() { return m_handlers.game(); }
    const Game& game() const { return m_handlers.game(); }
    // The dots per inch the window is laid out for: 96 at 100%.
    unsigned dpi() const { return m_dpi; }
    // The count field's face: the design's (12 points, not condensed) for every count that fits
    // it, else the condensed cut at a smaller size.
    const design::CountFace& countFace() const { return m_countFit.face(); }

    void show(int showCommand);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK panelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK countProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handlePanel(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

    void registerClasses() const;
    void createControls();
    HMENU createMenuBar();
    void applyDpi(unsigned dpi);
    void placeStatusLine();
    design::Rect scaledDesignRect(const design::Rect& rect) const;
    // Measures status texts in the labels' font.
    design::StatusMeasure statusMeasure() const;
    int wrappedHeight(const std::wstring& text, int width) const;
    void fitCount();
    FontHandle countFont(const design::CountFace& face) const;
    int scaled(int pixels) const;
    RECT scaledRect(const design::Rect& rect) const;
    RECT cellRect(int index) const;
    // The picture cell under a point of the board panel's client area, or -1 for none.
    int cellAt(POINT at) const;
    void paintBoard(HDC dc) const;
    void paintFocus(HDC dc) const;
    bool boardKey(WPARAM key, LPARAM flags);
    // Redraws the cells whose ring changed, and tells screen readers of a newly focused cell.
    void showFocus();
    void paintCount(HDC dc) const;

    // Screen
    void setCellPicture(int index, int tile) override;
    void clearCellPicture(int index) override;
    void setStatusText(std::string_view text) override;
    void setCountText(std::string_view text) override;
    void showWinMessage(std::string_view text) override;

    // FormWindow
    std::string caption() const override;
    void setCaption(std::string_view caption) override;
    void setMenuChecked(MenuItem item, bool checked) override;
    void closeWindow() override;

    // AccessibleBoard
    int tileIn(int index) const override;
    int focusedCell() const override;
    RECT cellRectOf(int index) const override;
    void postClick(int index) override;

    // The thread's COM apartment, joined first and left last.
    struct ComApartment {
        ComApartment();
        ~ComApartment();
        ComApartment(const ComApartment&) = delete;
        ComApartment& operator=(const ComApartment&) = delete;
        bool joined;
    };
    ComApartment m_apartment;
    HINSTANCE m_instance;
    Form1Handlers m_handlers;
    HWND m_hwnd = nullptr;
    HWND m_label3 = nullptr;
    HWND m_text1 = nullptr;
    HWND m_label1 = nullptr;
    HWND m_picture1 = nullptr;
    // The edit control's own window procedure, which does all but the painting of the count.
    WNDPROC m_editProc = nullptr;
    unsigned m_dpi = USER_DEFAULT_SCREEN_DPI;
    FontHandle m_labelFont;
    FontHandle m_countFont;
    design::CountFit m_countFit;
    // Where the controls stand, in the design's pixels, for the labels' font.
    design::Layout m_layout = design::layoutFor(0, 0);
    // The tile picture each cell shows, 1 to 15, or 0 for none (the panel shows through).
    std::array<int, 16> m_cells{};
    // What the mouse and the keys on the board are doing.
    BoardInput m_boardInput;
    // The cell the ring is drawn on, or -1; and the cell last announced as focused, or -1.
    int m_ringCell = -1;
    int m_announcedFocus = -1;
    // The board panel's accessible object, made with the panel, disconnected when it goes.
    Microsoft::WRL::ComPtr<BoardAccessible> m_accessible;
    bool m_destroying = false;
};
