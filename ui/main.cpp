// Plinkets starts here: one window, played by mouse, ended by closing it.
#include "clockrandomsource.h"
#include "commandline.h"
#include "design.h"
#include "form1.h"
#include "tilepictures.h"
#include "version.h"
#include "windowsystem.h"

#include <iostream>
#include <optional>
#include <QApplication>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Writes an answer and its newline; a write that fails (a full disk, a closed pipe) is no answer.
int answer(std::ostream& stream, const std::string& text, int status)
{
    stream << text << '\n' << std::flush;
    return stream ? status : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The game takes no arguments: --help and --version answer without a window, anything else
    // is refused, all before Qt is started.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        return answer(std::cout, helpText(), kExitAnswered);
    case CommandLine::Action::Version:
        return answer(std::cout, versionText(), kExitAnswered);
    case CommandLine::Action::Unknown:
        return answer(std::cerr, unknownArgumentText(line.argument), kExitUnknownArgument);
    case CommandLine::Action::Play:
        break;
    }

    // Qt gets the program's name and only the options the game itself chooses, so none of Qt's
    // own options (-reverse, -qwindowtitle, ...) reaches it from the command line; Qt's
    // environment variables work as everywhere.
    std::vector<std::string> qtArguments{argc > 0 ? argv[0] : "plinkets"};
    const std::vector<std::string> platform = platformArguments();
    qtArguments.insert(qtArguments.end(), platform.begin(), platform.end());
    std::vector<char*> qtArgv;
    qtArgv.reserve(qtArguments.size() + 1);
    for (std::string& argument : qtArguments) {
        qtArgv.push_back(argument.data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArguments.size());

    std::optional<WindowSystemStart> starting(std::in_place,
                                              platform.empty() ? "" : platform.back());
    QApplication app(qtArgc, qtArgv.data());
    starting.reset();

    QCoreApplication::setApplicationName(QString::fromUtf8(
        design::kCaption.data(), static_cast<qsizetype>(design::kCaption.size())));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::kFileVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(version::kDesktopId));
    QApplication::setWindowIcon(programIcon());

    ClockRandomSource random;
    Form1 window(random);
    window.show();
    return QApplication::exec();
}
