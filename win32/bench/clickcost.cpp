// What a click that moves a tile costs the Windows window, drawing included, beside the floor of
// drawing one 50 by 50 cell with one BitBlt on the same system, measured in the same run.
//
// Both run in rounds, interleaved: in each round the floor window repaints its one cell a number
// of times, then the game's window takes as many moving clicks (a press and a release on the 2
// beside the blank, which slides back and forth), each followed by the messages it queues, the
// paintings included, as the program's message loop takes them. Each figure is the median over
// the rounds of the time per repetition; the ratio is the medians'.
//
//   plinkets_win32_bench [rounds] [repetitions]    (under Wine: win32/bench/run.sh)
#include "design.h"
#include "form1.h"
#include "gdi.h"
#include "scriptedrandom.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <windows.h>

namespace {

// Takes every message now queued, and those their handling queues, paintings included.
void runQueue()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

double seconds()
{
    static const double perSecond = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / perSecond;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The floor: a window whose painting is one BitBlt of a tile picture into its one cell.
struct FloorWindow {
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT) {
            auto* self = reinterpret_cast<FloorWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            PAINTSTRUCT painting{};
            HDC dc = BeginPaint(hwnd, &painting);
            const DcHandle source(CreateCompatibleDC(dc));
            const Selection selected(source.get(), self->picture.get());
            BitBlt(dc, 0, 0, design::kCellSize, design::kCellSize, source.get(), 0, 0, SRCCOPY);
            EndPaint(hwnd, &painting);
            return 0;
        }
        if (message == WM_ERASEBKGND) {
            return 1;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    explicit FloorWindow(HINSTANCE instance)
        : picture(static_cast<HBITMAP>(
              LoadImageW(instance, MAKEINTRESOURCEW(2), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)))
    {
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = &FloorWindow::proc;
        type.hInstance = instance;
        type.lpszClassName = L"Plinkets.Bench.Floor";
        RegisterClassExW(&type);
        hwnd = CreateWindowExW(0, type.lpszClassName, L"floor", WS_POPUP | WS_VISIBLE, 300, 0,
                               design::kCellSize, design::kCellSize, nullptr, nullptr, instance,
                               nullptr);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        runQueue();
    }
    ~FloorWindow() { DestroyWindow(hwnd); }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    void drawCell() const
    {
        InvalidateRect(hwnd, nullptr, FALSE);
        runQueue();
    }

    BitmapHandle picture;
    HWND hwnd = nullptr;
};

// The middle of picture cell `index` in the board panel's client area at 96 dpi.
LPARAM middleOf(int index)
{
    const design::Rect cell = design::cellRect(index);
    return MAKELPARAM(cell.left + cell.width / 2, cell.top + cell.height / 2);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const int repetitions = argc > 2 ? std::max(2, std::atoi(argv[2])) : 200;
    HINSTANCE instance = GetModuleHandleW(nullptr);

    // The first game of a random source that always draws 0: the blank in cell 0, the 2 beside
    // it in cell 1.
    ScriptedRandom random{{}, 0.0};
    Form1 form(instance, random);
    form.show(SW_SHOWNOACTIVATE);
    runQueue();
    HWND panel = GetDlgItem(form.hwnd(), Form1::kPicture1Id);
    const FloorWindow floor(instance);

    std::vector<double> clicks;
    std::vector<double> cells;
    for (int round = 0; round < rounds; ++round) {
        double start = seconds();
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            floor.drawCell();
        }
        cells.push_back((seconds() - start) / repetitions);

        // The count stays at three digits or fewer, as in a game, whatever the number of rounds.
        form.game().state().moves = 0;
        start = seconds();
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            const LPARAM at = middleOf(repetition % 2 == 0 ? 1 : 0);
            PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(panel, WM_LBUTTONUP, 0, at);
            runQueue();
        }
        clicks.push_back((seconds() - start) / repetitions);
    }
    if (form.game().state().moves != repetitions) {
        std::fprintf(stderr, "the clicks moved %lld times, not %d\n",
                     static_cast<long long>(form.game().state().moves), repetitions);
        return 1;
    }
    const double click = median(clicks);
    const double cell = median(cells);
    std::printf("Windows window, %d interleaved rounds of %d, medians:\n", rounds, repetitions);
    std::printf("  per moving click      %9.1f us\n", click * 1e6);
    std::printf("  floor: one cell drawn %9.1f us (one BitBlt of a 50 by 50 cell)\n", cell * 1e6);
    std::printf("  ratio                 %9.2fx (target: at most 3x)\n", click / cell);
    return 0;
}
