// Closes the message boxes of the real Win32 window from inside their own modal loops, and
// tells what they showed, for the Windows tests.
#pragma once

#include "text.h"

#include <string>
#include <string_view>
#include <windows.h>

// What a message box showed, read while it is open, before the test closes it.
struct SeenBox {
    bool shown = false;
    HWND owner = nullptr;
    std::wstring title;
    std::wstring text;
    int buttons = 0;
    bool icon = false;
};

// Closes the next message box of this thread with OK, from a timer that the box's own modal
// loop dispatches, and remembers what it showed. Until a box is open the timer finds none and
// keeps waiting; it is stopped when the closer goes.
class MessageBoxCloser {
public:
    MessageBoxCloser()
    {
        s_seen = &seen;
        m_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &MessageBoxCloser::onTimer);
    }
    ~MessageBoxCloser()
    {
        KillTimer(nullptr, m_timer);
        s_seen = nullptr;
    }
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    SeenBox seen;

private:
    static BOOL CALLBACK findBox(HWND window, LPARAM found)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window) != FALSE) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK readChild(HWND child, LPARAM seen)
    {
        auto* box = reinterpret_cast<SeenBox*>(seen);
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        if (IsWindowVisible(child) == FALSE) {
            return TRUE;
        }
        if (std::wstring_view(name) == L"Button") {
            ++box->buttons;
        } else if (std::wstring_view(name) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            box->icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
        } else if (std::wstring_view(name) == L"Static" && !windowText(child).empty()) {
            box->text = windowText(child);
        }
        return TRUE;
    }
    static void CALLBACK onTimer(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/)
    {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &MessageBoxCloser::findBox,
                          reinterpret_cast<LPARAM>(&box));
        if (box == nullptr || s_seen == nullptr || s_seen->shown) {
            return;
        }
        KillTimer(nullptr, id);
        s_seen->shown = true;
        s_seen->owner = GetWindow(box, GW_OWNER);
        s_seen->title = windowText(box);
        EnumChildWindows(box, &MessageBoxCloser::readChild, reinterpret_cast<LPARAM>(s_seen));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }

    static inline SeenBox* s_seen = nullptr;
    UINT_PTR m_timer = 0;
};
