// The real Win32 window in the test's own process, for the Windows tests: its controls and
// texts, its messages handled as the program's loop handles them, and what it draws read back
// as pixels, with the tile pictures the program carries to compare them with.
#pragma once

#include "form1.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

// The test program carries the program's resources: the tile pictures and the icon.
inline HINSTANCE thisProgram()
{
    return GetModuleHandleW(nullptr);
}

inline HWND control(const Form1& form, int id)
{
    return GetDlgItem(form.hwnd(), id);
}

// The count field's text.
inline std::wstring text1(const Form1& form)
{
    return windowText(control(form, Form1::kText1Id));
}

// The status line's text.
inline std::wstring label1(const Form1& form)
{
    return windowText(control(form, Form1::kLabel1Id));
}

// Takes every message now in the thread's queue, and those their handling queues, paintings
// included, as the program's message loop does before the player looks.
inline void runQueue()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Takes the thread's messages as they come until `done()` holds, or for 5 seconds at the most
// (for what another process, the Wine server, posts a moment later: a WinEvent hook's events).
template <typename Done>
void runQueueUntil(const Done& done)
{
    const ULONGLONG deadline = GetTickCount64() + 5000;
    runQueue();
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_ALLINPUT);
        runQueue();
    }
}

// A picture as 0x00RRGGBB pixels, row by row from the top left.
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const
    {
        return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x));
    }
};

// A picture `width` by `height` that `draw` paints into a memory device context.
inline Capture drawnInMemory(int width, int height, const std::function<void(HDC dc)>& draw)
{
    Capture shot;
    shot.width = width;
    shot.height = height;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    draw(dc);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    shot.pixels.assign(first, first + static_cast<std::ptrdiff_t>(width) * height);
    for (auto& pixel : shot.pixels) {
        pixel &= 0xFFFFFFU;
    }
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    return shot;
}

// What a window's client area draws, painted by the window itself into memory.
inline Capture capture(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return drawnInMemory(area.right, area.bottom, [&](HDC dc) {
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
}

// What the window's client area shows on its surface once its messages are handled: read back
// from the window's own device context, not painted anew into memory.
inline Capture onScreen(HWND window)
{
    runQueue();
    RECT area{};
    GetClientRect(window, &area);
    HDC screen = GetDC(window);
    Capture shot = drawnInMemory(area.right, area.bottom, [&](HDC dc) {
        BitBlt(dc, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
    });
    ReleaseDC(window, screen);
    return shot;
}

// Tile picture `id` as the program carries it, decoded by the system.
inline Capture tilePicture(int id)
{
    auto* picture = static_cast<HBITMAP>(
        LoadImageW(thisProgram(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    Capture shot;
    shot.width = 50;
    shot.height = 50;
    shot.pixels.resize(std::size_t{50} * 50);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 50;
    info.bmiHeader.biHeight = -50;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, picture, 0, 50, shot.pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(picture);
    for (auto& pixel : shot.pixels) {
        pixel &= 0xFFFFFFU;
    }
    return shot;
}

// A colour as the pixels of a Capture hold it.
inline std::uint32_t rgb(COLORREF colour)
{
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16U |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8U | GetBValue(colour);
}
