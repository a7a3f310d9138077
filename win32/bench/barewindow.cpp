// The yardstick for the Windows program's start-up: a plain Win32 window of the game's shape and
// nothing else. The game's frame and class (no class styles, the button face behind the client
// area), its client size at 96 dpi, a menu bar of two menus, Game and Options, and one painting:
// the button face, with the board's sixteen cells in the tiles' blue #3333FF, the colour the
// start-up timer (bench/firstframe.cpp) looks for. It has no controls, loads no resources and
// runs no game.
#include "design.h"

#include <windows.h>

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr COLORREF kTileBlue = RGB(0x33, 0x33, 0xFF);

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT painting{};
        HDC dc = BeginPaint(hwnd, &painting);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        // The cells where the game's board panel shows them.
        const int left = design::kPicture1.left + design::kCellInset;
        const int top = design::kPicture1.top + design::kCellInset;
        const RECT cells{left, top, left + 4 * design::kCellSize, top + 4 * design::kCellSize};
        HBRUSH blue = CreateSolidBrush(kTileBlue);
        FillRect(dc, &cells, blue);
        DeleteObject(blue);
        EndPaint(hwnd, &painting);
        return 0;
    }
    case WM_ERASEBKGND:
        // The painting covers the whole client area.
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

HMENU createMenuBar()
{
    HMENU bar = CreateMenu();
    HMENU game = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, 1, L"&New Game");
    AppendMenuW(game, MF_STRING, 2, L"Exit");
    AppendMenuW(bar, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"&Game");
    HMENU options = CreatePopupMenu();
    AppendMenuW(options, MF_STRING, 3, L"&Blanks");
    AppendMenuW(bar, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(options), L"&Options");
    return bar;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand)
{
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = &windowProc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    type.lpszClassName = L"PlinketsBareWindow";
    if (RegisterClassExW(&type) == 0) {
        return 1;
    }
    RECT frame{0, 0, design::kClientSize.width, design::kClientSize.height};
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    HWND window = CreateWindowExW(0, type.lpszClassName, L"Bare window", kStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, createMenuBar(), instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
