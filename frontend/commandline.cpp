// The program's answer to its command line.
#include "commandline.h"

#include "version.h"

// Boils the arguments down to one action and builds the text that answers it. A refused argument
// is kept as it came in the CommandLine; unknownArgumentText passes it through printable when the
// message is built.
CommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    CommandLine line;
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "--version") {
            // Later options leave the action alone but are still checked, so "--help --version
            // foo" ends as Unknown with foo.
            if (line.action == CommandLine::Action::Play) {
                line.action =
                    argument == "--help" ? CommandLine::Action::Help : CommandLine::Action::Version;
            }
            continue;
        }
        return {CommandLine::Action::Unknown, std::string(argument)};
    }
    return line;
}

std::string helpText()
{
    return "Usage: plinkets [--help | --version]\n"
           "Plinkets, the fifteen puzzle: slide the numbered tiles into order.\n"
           "Click a tile next to the blank to slide it; every slide counts one move.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit";
}

std::string versionText()
{
    return "plinkets " + std::to_string(version::kMajor) + "." + std::to_string(version::kMinor) +
           "." + std::to_string(version::kRevision);
}

std::string unknownArgumentText(std::string_view argument)
{
    return "plinkets: unknown argument '" + printable(argument) + "' (try --help)";
}

std::string printable(std::string_view text)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative without this cast, pass as a
        // control character and index kHex below its start.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            // A newline is 10: 10 / 16 = 0 and 10 % 16 = 10, shown as \x0A.
            shown += kHex[byte / 16];
            shown += kHex[byte % 16];
        } else {
            shown += c;
        }
    }
    return shown;
}
