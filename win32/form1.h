// Form1, the game's only window on Windows: the move count, the status line, the board and the
// menus, as a native Win32 window over the mid-end.
#pragma once

#include "announcement.h"
#include "boardpanel.h"
#include "countfield.h"
#include "gdi.h"
#include "midend.h"
#include "toolkit.h"
#include "windowproc.h"

#include <memory>
#include <windows.h>

class RandomSource;

// The Win32 toolkit of the mid-end: it builds the window, its controls and its menu bar bare,
// and hands the mid-end what Windows tells it (menu commands, a new dpi or new desktop colours;
// the board panel hands it the mouse, the keys and the focus); the mid-end decides what the
// controls say and where they stand, and Form1 measures, places, sets and draws for it. Creating
// it creates the window hidden and starts the mid-end, which runs Form_Load, so a new Form1
// holds a mixed first game before show() first shows it.
//
// For screen readers the board panel answers WM_GETOBJECT with its cells; the count field is
// named by the label "Moves:" created just before it, as Windows names an edit control; a new
// status text is a name change of the status line; and each result the mid-end tells is raised
// as an alert (Announcement). The window's thread joins a COM apartment for as long as the
// window lives, since handing the accessible objects out needs one.
//
// The window is laid out in device pixels for the dpi of its monitor (the program is
// per-monitor dpi aware), the mid-end scaling the design's places for it.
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
class Form1 final : private midend::Toolkit {
public:
    static constexpr int kLabel3Id = 3;
    static constexpr int kText1Id = 1;
    static constexpr int kLabel1Id = 2;
    static constexpr int kPicture1Id = 4;
    // The window of no size that tells screen readers each result (Announcement).
    static constexpr int kAnnouncementId = 5;
    static constexpr const wchar_t* kClassName = L"Plinkets.Form1";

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
    Game& game() { return m_midEnd.game(); }
    const Game& game() const { return m_midEnd.game(); }
    // The dots per inch the window is laid out for: 96 at 100%.
    unsigned dpi() const { return static_cast<unsigned>(m_midEnd.dpi()); }
    // The count field's face: the design's (12 points, not condensed) for every count that fits
    // it, else the condensed cut at a smaller size.
    const design::CountFace& countFace() const { return m_midEnd.countFace(); }

    void show(int showCommand);

private:
    template <typename T>
    friend LRESULT CALLBACK windowProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void registerClass() const;
    void createControls();
    // The labels take the desktop's message font, as the user has set it, at `dpi`.
    void takeLabelFont(int dpi);
    // Lays the window out for `dpi`, and draws it whole.
    void applyDpi(int dpi);
    HWND controlOf(midend::Control control) const;

    // midend::Toolkit
    design::Size labelSize(std::string_view text) override;
    int wrappedHeight(std::string_view text, int width) override;
    int countRoom() override;
    int countWidth(const design::CountFace& face, std::string_view count) override;
    midend::CountColours countColours() override;
    void setClientSize(design::Size size) override;
    void place(midend::Control control, const design::Rect& rect) override;
    void placeStatus(const design::Rect& rect, bool wraps) override;
    void setText(midend::Control control, std::string_view text) override;
    void setCountFace(const design::CountFace& face) override;
    void setCountColour(contrast::Colour digits) override;
    void drawCell(int index, const midend::CellLook& look) override;
    void nameCell(int index, std::string_view name) override;
    void focusCell(int index, bool boardHasFocus) override;
    void setCaption(std::string_view caption) override;
    void setMenuChecked(MenuItem item, bool checked) override;
    bool showMessage(std::string_view title, std::string_view text) override;
    void announce(std::string_view text) override;
    void close() override;

    // The COM apartment that a screen reader's first visit joins the thread to, left last.
    struct ComApartment {
        ComApartment() = default;
        ~ComApartment();
        ComApartment(const ComApartment&) = delete;
        ComApartment& operator=(const ComApartment&) = delete;
    };
    ComApartment m_apartment;
    HINSTANCE m_instance;
    midend::MidEnd m_midEnd;
    HWND m_hwnd = nullptr;
    HWND m_label3 = nullptr;
    HWND m_label1 = nullptr;
    std::unique_ptr<CountField> m_text1;
    std::unique_ptr<BoardPanel> m_picture1;
    std::unique_ptr<Announcement> m_announcement;
    FontHandle m_labelFont;
    bool m_destroying = false;
};
