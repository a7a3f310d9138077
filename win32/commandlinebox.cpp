// The answer to the command line the Windows way.
#include "commandlinebox.h"

#include "commandline.h"
#include "design.h"
#include "text.h"

#include <cstdlib>
#include <string_view>
#include <windows.h>

// Windows splits the process's command line into wide strings, which are converted to narrow ones
// for parseCommandLine; the action it returns picks the text, icon and exit status of a single
// message box, or returns before any box when the game is to be played.
std::optional<int> answerCommandLine(std::span<const std::wstring> arguments)
{
    // "/?" is how Windows programs are asked for their help: it reads as --help.
    std::vector<std::string> utf8;
    utf8.reserve(arguments.size());
    for (const std::wstring& argument : arguments) {
        utf8.push_back(argument == L"/?" ? std::string("--help") : narrow(argument));
    }
    // These views point into the strings of utf8, so utf8 must stay alive and unchanged for as
    // long as they are read.
    const std::vector<std::string_view> views(utf8.begin(), utf8.end());
    const CommandLine line = parseCommandLine(views);

    std::string text;
    UINT icon = MB_ICONINFORMATION;
    int status = kExitAnswered;
    switch (line.action) {
    case CommandLine::Action::Play:
        return std::nullopt;
    case CommandLine::Action::Help:
        text = helpText();
        break;
    case CommandLine::Action::Version:
        text = versionText();
        break;
    case CommandLine::Action::Unknown:
        text = unknownArgumentText(line.argument);
        icon = MB_ICONERROR;
        status = kExitUnknownArgument;
        break;
    }
    MessageBoxW(nullptr, widen(text).c_str(), widen(design::kCaption).c_str(), MB_OK | icon);
    return status;
}

std::vector<std::wstring> commandLineArguments()
{
    // As the C runtime split the command line for the program's wWinMain (shell32's
    // CommandLineToArgvW splits it alike, but loading shell32 and what it loads would cost the
    // start more than the rest of the game does).
    std::vector<std::wstring> result;
    for (int index = 1; __wargv != nullptr && index < __argc; ++index) {
        result.emplace_back(__wargv[index]);
    }
    return result;
}
