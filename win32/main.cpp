// Plinkets on Windows starts here: one window, played by mouse, ended by closing it.
#include "clockrandomsource.h"
#include "commandlinebox.h"
#include "form1.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand)
{
    if (const auto answered = answerCommandLine(commandLineArguments())) {
        return *answered;
    }
    ClockRandomSource random;
    Form1 window(instance, random);
    window.show(showCommand);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
