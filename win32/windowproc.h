// The window procedure of a window that an object of the program owns, written once for the
// window, its board panel and its announcements.
#pragma once

#include <windows.h>

// The object is handed to CreateWindowExW as its creation parameter: from WM_NCCREATE on, the
// window's user data points at it, its `m_hwnd` names the window, and every message goes to its
// `handle(message, wParam, lParam)`; before that (and once the object has let the window go, by
// clearing the user data) Windows' default answers. T names this template its friend.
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
    return owner->handle(message, wParam, lParam);
}
