// The program's answer to its command line, the same texts on every platform: each front end
// only shows them its own way (standard output and error on Linux, message boxes on Windows).
#pragma once

#include <cstddef>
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

// A line of the program's own on standard error: "plinkets: TEXT", the program's name first, as
// every message it prints begins.
std::string ownMessage(std::string_view text);

// The texts, each without a final newline.
std::string helpText();
// "plinkets 1.0.13"
std::string versionText();
// "plinkets: unknown argument 'ARG' (try --help)", with ARG as inQuotes() shows it.
std::string unknownArgumentText(std::string_view argument);
// "plinkets: write error: REASON", for an answer that could not be written; REASON is the
// system's own words for the error ("No space left on device").
std::string writeErrorText(std::string_view reason);

// `text` with each control character written as \xNN: the 7-bit ones (a newline, a tab, an
// escape, DEL), the 8-bit ones U+0080 to U+009F (0x9B starts a control sequence, as ESC [ does)
// whether they come as UTF-8 or as raw bytes, and every byte that is not part of well-formed
// UTF-8. Any other UTF-8 character stays as it is. So a text that came from outside shows as one
// plain line and cannot steer the terminal.
std::string printable(std::string_view text);

// How many characters of a text from outside a message shows: a \xNN counts four, any other
// character one.
inline constexpr std::size_t kShownCharacters = 64;

// `text` in single quotes, made printable; past kShownCharacters it is cut at a whole character
// and the quote ends in "..." followed by " (shortened)", so that a long argument makes no long
// line and the cut cannot be taken for the text's own end.
std::string inQuotes(std::string_view text);

// The exit status that goes with each answer: 0 after help or version, 2 after a refused argument.
inline constexpr int kExitAnswered = 0;
inline constexpr int kExitUnknownArgument = 2;
