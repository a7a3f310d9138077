// Text between the game's UTF-8 and the UTF-16 of the Windows API, and the text of a window.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

std::wstring widen(std::string_view text);
std::string narrow(std::wstring_view text);
// The caption of a window, or the text of a control; empty for none.
std::wstring windowText(HWND window);
