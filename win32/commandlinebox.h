// The answer to the command line the Windows way: a program without a console shows the help,
// the version or the refusal in a message box.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// `arguments` without the program's own name; "/?" is taken for --help. Returns the exit status
// once the answer has been shown and the player has closed its box (0 for --help, /? and
// --version, 2 for anything else), or nothing when there are no arguments and the game is to be
// played.
std::optional<int> answerCommandLine(std::span<const std::wstring> arguments);

// The arguments this process was started with, without the program's own name (as split for a
// program whose entry point is wWinMain).
std::vector<std::wstring> commandLineArguments();
