// The answer to the command line the Windows way.
#include "commandlinebox.h"

#include "commandline.h"
#include "design.h"
#include "text.h"

#include <memory>
#include <string_view>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

std::optional<int> answerCommandLine(std::span<const std::wstring> arguments)
{
    // "/?" is how Windows programs are asked for their help: it reads as --help.
    std::vector<std::string> utf8;
    utf8.reserve(arguments.size());
    for (const std::wstring& argument : arguments) {
        utf8.push_back(argument == L"/?" ? std::string("--help") : narrow(argument));
    }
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
    struct LocalDeleter {
        void operator()(wchar_t** arguments) const { LocalFree(static_cast<void*>(arguments)); }
    };
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalDeleter> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::wstring> result;
    for (int index = 1; arguments && index < count; ++index) {
        result.emplace_back(arguments.get()[index]);
    }
    return result;
}
