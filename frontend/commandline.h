// The program's answer to its command line, the same texts on every platform: each front end
// only shows them its own way (standard output and error on Linux, message boxes on Windows).
#pragma once

#include <span>
#include <string>
#include <string_view>

// What the arguments ask for. The game itself takes none: only --help and --version are
// understood, and anything else is refused.
struct CommandLine {
    enum class Action { Play, Help, Version, Unknown };

    Action action = Action::Play;
    // For Unknown, the first argument that is neither --help nor --version.
    std::string argument;
};

// `arguments` without the program's own name. Any argument that is not understood makes the
// whole line Unknown; otherwise the first argument decides.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The texts, each without a final newline.
std::string helpText();
// "plinkets 1.0.13"
std::string versionText();
// "plinkets: unknown argument 'ARG' (try --help)", with ARG made printable.
std::string unknownArgumentText(std::string_view argument);

// `text` with each control character (a newline, a tab, an escape, ...) written as \xNN, so that
// a text that came from outside shows as one plain line and cannot steer the terminal.
std::string printable(std::string_view text);

// The exit status that goes with each answer: 0 after help or version, 2 after a refused argument.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitUnknownArgument = 2;
