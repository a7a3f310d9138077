// The command-line answers: which argument decides, and the texts every platform shows.
#include "commandline.h"
#include "commandlinetexts.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

CommandLine parse(std::vector<std::string_view> arguments)
{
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
    EXPECT_EQ(helpText(), kExpectedHelp);
    EXPECT_EQ(versionText(), "plinkets 1.0.13");
    EXPECT_EQ(unknownArgumentText("-x"), "plinkets: unknown argument '-x' (try --help)");
}

TEST(CommandLine, ARefusedArgumentShowsAsOnePlainLine)
{
    EXPECT_EQ(unknownArgumentText("a\nb\x1B[2J\t\x7F"),
              "plinkets: unknown argument 'a\\x0Ab\\x1B[2J\\x09\\x7F' (try --help)");
}

// Every way a byte sequence can carry a control character, or fail to be UTF-8, is escaped byte
// by byte; every well-formed printable character passes as it is.
TEST(CommandLine, PrintableEscapesControlsAndMalformedUtf8)
{
    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    const Case cases[] = {
        {"caf\xC3\xA9 -x", "caf\xC3\xA9 -x"},                     // é stays
        {"\xC2\xA0\xF0\x9F\x8E\xB2", "\xC2\xA0\xF0\x9F\x8E\xB2"}, // U+00A0, U+1F3B2 stay
        {"\x9BK", R"(\x9BK)"},                       // raw C1 CSI: CSI K erases the line
        {"\xC2\x9BK", R"(\xC2\x9BK)"},               // U+009B in UTF-8
        {"\xC2\x80\xC2\x9F", R"(\xC2\x80\xC2\x9F)"}, // the ends of C1
        {"\xC0\x9B", R"(\xC0\x9B)"},                 // overlong
        {"\xE0\x82\x9B", R"(\xE0\x82\x9B)"},         // overlong, three bytes
        {"\xED\xA0\x80", R"(\xED\xA0\x80)"},         // a surrogate
        {"\xF4\x90\x80\x80", R"(\xF4\x90\x80\x80)"}, // past U+10FFFF
        {"\xE2\x82x", R"(\xE2\x82x)"},               // cut short
        {"\xFF\xFE", R"(\xFF\xFE)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.text), c.shown) << printable(c.text);
    }
}

// A long argument is cut at a whole character, never inside an escape or a UTF-8 sequence, and
// says so; one that just fits is shown whole.
TEST(CommandLine, QuotedShortensLongTextsAndSaysSo)
{
    const std::string fits(kShownCharacters, 'a');
    EXPECT_EQ(inQuotes(fits), "'" + fits + "'");
    EXPECT_EQ(inQuotes(std::string(std::size_t{100} * 1024, 'a')), "'" + fits + "...' (shortened)");

    // 63 characters, then an escape that would end past the limit.
    const std::string almost(kShownCharacters - 1, 'a');
    EXPECT_EQ(inQuotes(almost + "\x1B"), "'" + almost + "...' (shortened)");
    // 63 characters and an é: 64 characters shown, whole.
    EXPECT_EQ(inQuotes(almost + "\xC3\xA9"), "'" + almost + "\xC3\xA9'");
    EXPECT_EQ(inQuotes(almost + "\xC3\xA9!"), "'" + almost + "\xC3\xA9...' (shortened)");

    EXPECT_EQ(unknownArgumentText(std::string(1000, '-')), "plinkets: unknown argument '" +
                                                               std::string(kShownCharacters, '-') +
                                                               "...' (shortened) (try --help)");
}

TEST(CommandLine, AWriteErrorSaysWhy)
{
    EXPECT_EQ(writeErrorText("No space left on device"),
              "plinkets: write error: No space left on device");
}

} // namespace
