// What the Windows window tells a screen reader of each result of the player's action (a slide,
// a refusal, a new game, the board's edge), through Microsoft Active Accessibility's events.
#pragma once

#include "readerlibraries.h"
#include "windowproc.h"

#include <string>
#include <string_view>
#include <windows.h>

class AnnouncementAccessible;

// A child window of no size, which shows nothing, whose accessible object is an alert named by
// the last text told. Each text told raises the events by which screen readers speak an alert
// or a live region: EVENT_SYSTEM_ALERT (NVDA, JAWS) and EVENT_OBJECT_LIVEREGIONCHANGED (what UI
// Automation's bridge from MSAA carries to Narrator), so that a text told twice is heard twice.
class Announcement {
public:
    static constexpr const wchar_t* kClassName = L"Plinkets.Announcement";

    // Registers the window's class once for the process; false when Windows refuses.
    static bool registerClass(HINSTANCE instance);

    // Makes the window as child `id` of `parent`; hwnd() is nullptr where Windows refused.
    Announcement(HINSTANCE instance, HWND parent, int id);
    ~Announcement();
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // The last text told, which the alert is named by.
    const std::wstring& text() const { return m_text; }

    void tell(std::string_view text);

private:
    template <typename T>
    friend LRESULT CALLBACK windowProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    std::wstring m_text;
    // Made at a reader's first visit, with the libraries it needs.
    readerlibraries::ReaderObject<AnnouncementAccessible> m_accessible;
};
