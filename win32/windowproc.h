// The window procedure of a window that an object of the program owns, written once for the
// window, its board panel and its announcements.
#pragma once

#include <windows.h>

// The object is handed to CreateWindowExW as its creation parameter: from WM_NCCREATE to
// WM_NCDESTROY, the window's user data points at it, its `m_hwnd` names the window, and every
// message goes to its `handle(message, wParam, lParam)`; before and after, Windows' default
// answers. Once its handle() has taken WM_NCDESTROY, the last message, the object lets the
// window go: its `m_hwnd` is null again. T names this template its friend.
template <typename T>
LRESULT CALLBACK windowProcOf(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* owner = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (owner == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    const LRESULT result = owner->handle(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        owner->m_hwnd = nullptr;
    }
    return result;
}
