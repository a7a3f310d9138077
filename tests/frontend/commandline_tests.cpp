// The command-line answers: which argument decides, and the texts every platform shows.
#include "commandline.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

CommandLine parse(std::vector<std::string_view> arguments)
{
    // The vector dies on return, but its views point at string literals, so an argument kept as a
    // view stays valid.
    return parseCommandLine(arguments);
}

TEST(CommandLine, OnlyHelpAndVersionAreUnderstood)
{
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string_view> arguments;
        Action action;
        std::string_view argument;
    };
    // Of two known options the first decides, yet an unknown argument overrides a known one before
    // it: "--help extra" gives Unknown with "extra". Of two unknown ones the first is reported,
    // and matching is case-sensitive.
    const Case cases[] = {
        {{}, Action::Play, ""},
        {{"--help"}, Action::Help, ""},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Version, ""},
        {{"-h"}, Action::Unknown, "-h"},
        {{"--help", "extra"}, Action::Unknown, "extra"},
        {{"-qwindowtitle", "Hello"}, Action::Unknown, "-qwindowtitle"},
        {{""}, Action::Unknown, ""},
        {{"--HELP"}, Action::Unknown, "--HELP"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments.size() << " arguments";
        EXPECT_EQ(line.argument, c.argument);
    }
}

TEST(CommandLine, TheTextsReadAsAgreed)
{
    // Compared byte for byte, so the last line must end without a newline.
    EXPECT_EQ(helpText(), "Usage: plinkets [--help | --version]\n"
                          "Plinkets, the fifteen puzzle: slide the numbered tiles into order.\n"
                          "Click a tile next to the blank to slide it; every slide counts one "
                          "move.\n"
                          "\n"
                          "  --help     show this help and exit\n"
                          "  --version  show the version and exit");
    EXPECT_EQ(versionText(), "plinkets 1.0.13");
    EXPECT_EQ(unknownArgumentText("-x"), "plinkets: unknown argument '-x' (try --help)");
}

TEST(CommandLine, ARefusedArgumentShowsAsOnePlainLine)
{
    // Each control byte becomes a backslash, an x and two uppercase hex digits: the newline turns
    // into \x0A. Only the escape byte itself is replaced, so "[2J" stays as plain text.
    EXPECT_EQ(unknownArgumentText("a\nb\x1B[2J\t\x7F"),
              "plinkets: unknown argument 'a\\x0Ab\\x1B[2J\\x09\\x7F' (try --help)");
    // The bytes C3 A9 are one UTF-8 letter; bytes above 7F here pass through unescaped.
    EXPECT_EQ(printable("caf\xC3\xA9 -x"), "caf\xC3\xA9 -x");
}

} // namespace
