// Plinkets starts here: one window, played by mouse, ended by closing it.
#include "clockrandomsource.h"
#include "commandline.h"
#include "design.h"
#include "form1.h"
#include "process.h"
#include "version.h"
#include "windowsystem.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <QApplication>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Writes an answer and its newline. A write that fails (a full disk, a closed pipe) is no
// answer: the program says so on standard error, with the system's reason, and ends with 1.
int answer(std::FILE* stream, const std::string& text, int status)
{
    if (std::fputs((text + "\n").c_str(), stream) >= 0 && std::fflush(stream) == 0) {
        return status;
    }
    const std::string why = std::generic_category().message(errno);
    std::fputs((writeErrorText(why) + "\n").c_str(), stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    keepStandardStreamsOpen();

    // The game takes no arguments: --help and --version answer without a window, anything else
    // is refused, all before Qt is started.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        return answer(stdout, helpText(), kExitAnswered);
    case CommandLine::Action::Version:
        return answer(stdout, versionText(), kExitAnswered);
    case CommandLine::Action::Unknown:
        return answer(stderr, unknownArgumentText(line.argument), kExitUnknownArgument);
    case CommandLine::Action::Play:
        break;
    }

    // Which platform Qt is asked for, or why the game cannot start at all.
    keepFromStartingASessionBus();
    const WindowSystemChoice windowSystem = chooseWindowSystem();
    if (!windowSystem.message.empty()) {
        std::fputs((windowSystem.message + "\n").c_str(), stderr);
    }
    if (!windowSystem.start) {
        return 1;
    }

    // Qt gets the program's name and only the options the game itself chooses, so none of Qt's
    // own options (-reverse, -qwindowtitle, ...) reaches it from the command line; Qt's
    // environment variables work as everywhere.
    std::vector<std::string> qtArguments{argc > 0 ? argv[0] : version::kProgramName};
    const std::vector<std::string>& platform = windowSystem.arguments;
    qtArguments.insert(qtArguments.end(), platform.begin(), platform.end());
    std::vector<char*> qtArgv;
    qtArgv.reserve(qtArguments.size() + 1);
    for (std::string& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    writeQtMessagesAsTheProgramsOwn();
    std::optional<WindowSystemStart> starting(
        std::in_place, platform.empty() ? "" : platform.back(), windowSystem.fault);
    QApplication app(qtArgc, qtArgv.data());
    starting.reset();
    const std::string fallback = fallbackText(windowSystem);
    if (!fallback.empty()) {
        std::fputs((fallback + "\n").c_str(), stderr);
    }

    QCoreApplication::setApplicationName(QString::fromUtf8(design::kCaption));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::kFileVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(version::kDesktopId));

    ClockRandomSource random;
    Form1 window(random);
    // The win box and any other window of the program show the game's icon too: the same one,
    // shared, so that its pictures are read once.
    QApplication::setWindowIcon(window.windowIcon());
    if (qtDrawsTheTitleBar(windowSystem)) {
        window.titleBarCutsCaption();
    }
    window.show();
    endProcess(QApplication::exec());
}
