// The program's answer to its command line.
#include "commandline.h"

#include "version.h"

CommandLine parseCommandLine(std::span<const std::string_view> arguments)
{
    CommandLine line;
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "--version") {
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
    return "Usage: " + std::string(version::kProgramName) +
           " [--help | --version]\n"
           "Plinkets, the fifteen puzzle: slide the numbered tiles into order.\n"
           "Click a tile next to the blank to slide it; every slide counts one move.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit";
}

std::string versionText()
{
    return std::string(version::kProgramName) + " " + version::kText;
}

std::string ownMessage(std::string_view text)
{
    return std::string(version::kProgramName) + ": " + std::string(text);
}

std::string unknownArgumentText(std::string_view argument)
{
    return ownMessage("unknown argument " + inQuotes(argument) + " (try --help)");
}

std::string writeErrorText(std::string_view reason)
{
    return ownMessage("write error: " + std::string(reason));
}

namespace {

// The length of the well-formed UTF-8 character that `text` starts with, or 0 where its first
// byte starts none: a stray continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF or a sequence cut short.
std::size_t characterLength(std::string_view text)
{
    const auto byte = [text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range of the second byte; the later ones are always 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : low;
        high = first == 0xED ? 0x9F : high;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : low;
        high = first == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Whether a well-formed character is a control character: C0, DEL, or C1 (U+0080 to U+009F,
// which UTF-8 writes as 0xC2 0x80 to 0xC2 0x9F).
bool isControl(std::string_view character)
{
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return first < 0x20 || first == 0x7F;
    }
    return character.size() == 2 && first == 0xC2 &&
           static_cast<unsigned char>(character[1]) <= 0x9F;
}

void appendEscaped(std::string& shown, unsigned char byte)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHex[byte / 16];
    shown += kHex[byte % 16];
}

// Calls `show(piece, characters)` for each piece of `text` as it is shown, in order: a character
// that stays as it is (1 character), or the escapes of a control character or of one byte that
// starts no well-formed character (4 characters per byte). Stops early where `show` returns
// false.
template <typename Show>
void eachShownPiece(std::string_view text, Show show)
{
    std::string piece;
    while (!text.empty()) {
        const std::size_t length = characterLength(text);
        const std::size_t used = length == 0 ? 1 : length;
        piece.clear();
        if (length == 0 || isControl(text.substr(0, length))) {
            for (std::size_t at = 0; at < used; ++at) {
                appendEscaped(piece, static_cast<unsigned char>(text[at]));
            }
            if (!show(piece, 4 * used)) {
                return;
            }
        } else if (!show(text.substr(0, length), 1)) {
            return;
        }
        text.remove_prefix(used);
    }
}

} // namespace

std::string printable(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    eachShownPiece(text, [&shown](std::string_view piece, std::size_t /*characters*/) {
        shown += piece;
        return true;
    });
    return shown;
}

std::string inQuotes(std::string_view text)
{
    std::string shown = "'";
    std::size_t characters = 0;
    bool shortened = false;
    eachShownPiece(text, [&](std::string_view piece, std::size_t pieceCharacters) {
        if (characters + pieceCharacters > kShownCharacters) {
            shortened = true;
            return false;
        }
        characters += pieceCharacters;
        shown += piece;
        return true;
    });
    return shortened ? shown + "...' (shortened)" : shown + "'";
}
