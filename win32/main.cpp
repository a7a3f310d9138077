// The program's entry point. For now it only starts and ends: the window comes with the Win32
// front end.
#include <windows.h>

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/)
{
    return 0;
}
