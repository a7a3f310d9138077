// The window's design under larger fonts and longer counts: the design itself where it fits,
// and moving down, never sideways, where it does not; the status line's place and height for
// its texts; the count's face shrinking only past the design's field, chosen again only when
// the count's length changes.
#include "layout.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using design::CountFace;
using design::Layout;

void expectSameRect(const design::Rect& a, const design::Rect& b)
{
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

TEST(FontLayout, TheDefaultFontGetsTheDesign)
{
    // Heights the design's default font needs, and the largest that still fit its places.
    for (const auto& [label3, status] : {std::pair{13, 13}, std::pair{16, 32}, std::pair{0, 0}}) {
        const Layout layout = design::layoutFor(label3, status);
        EXPECT_EQ(layout.client.width, design::kClientSize.width);
        EXPECT_EQ(layout.client.height, design::kClientSize.height);
        EXPECT_EQ(layout.label3At.y, design::kLabel3At.y);
        expectSameRect(layout.text1, design::kText1);
        EXPECT_EQ(layout.label1At.x, design::kLabel1At.x);
        EXPECT_EQ(layout.label1At.y, design::kLabel1At.y);
        expectSameRect(layout.statusStrip, design::kStatusStrip);
        expectSameRect(layout.picture1, design::kPicture1);
    }
}

TEST(FontLayout, TallerTextsMoveTheRestDownAndNothingSideways)
{
    struct Case {
        int label3;
        int status;
        int text1Top;
        int boardTop;
    };
    const Case cases[] = {
        {17, 32, 17, 49},  // "Moves:" one pixel taller: everything below moves one down
        {16, 40, 16, 56},  // only the status line taller: the board moves
        {25, 75, 25, 100}, // 16 points: both
    };
    for (const Case& c : cases) {
        const Layout layout = design::layoutFor(c.label3, c.status);
        EXPECT_EQ(layout.text1.top, c.text1Top);
        EXPECT_EQ(layout.label1At.y, c.text1Top);
        EXPECT_EQ(layout.statusStrip.top, c.text1Top);
        EXPECT_EQ(layout.picture1.top, c.boardTop);
        // "Moves:" ends above the field, the status strip above the board, the field too.
        EXPECT_LE(layout.label3At.y + c.label3, layout.text1.top);
        EXPECT_GE(layout.statusStrip.height, c.status);
        EXPECT_LT(layout.statusStrip.bottom(), layout.picture1.top);
        EXPECT_LT(layout.text1.bottom(), layout.picture1.top);
        // The window grows by what the board moved; no place or width changes sideways.
        EXPECT_EQ(layout.client.height - design::kClientSize.height,
                  layout.picture1.top - design::kPicture1.top);
        EXPECT_EQ(layout.client.width, design::kClientSize.width);
        EXPECT_EQ(layout.text1.left, design::kText1.left);
        EXPECT_EQ(layout.text1.width, design::kText1.width);
        EXPECT_EQ(layout.text1.height, design::kText1.height);
        EXPECT_EQ(layout.statusStrip.left, design::kStatusStrip.left);
        EXPECT_EQ(layout.statusStrip.width, design::kStatusStrip.width);
        EXPECT_EQ(layout.picture1.left, design::kPicture1.left);
        EXPECT_EQ(layout.picture1.width, design::kPicture1.width);
        EXPECT_EQ(layout.picture1.height, design::kPicture1.height);
    }
}

// A face whose digits are `points` pixels wide, and four fifths of that condensed.
int widthOf(const std::string& count, const CountFace& face)
{
    const double digit = face.condensed ? face.points * 0.8 : face.points;
    return static_cast<int>(static_cast<double>(count.size()) * digit) + 2;
}

TEST(CountFace, TheDesignsFaceWhileTheCountFitsThenTheLargestCondensedThatDoes)
{
    struct Case {
        std::string count;
        int available;
        CountFace face;
    };
    const Case cases[] = {
        {"0", 49, {false, 12.0}},
        {"9999", 50, {false, 12.0}},     // 4 * 12 + 2: just fits
        {"9999", 49, {true, 12.0}},      // a pixel less: condensed at the same size
        {"10000", 49, {true, 11.5}},     // 5 * 9.2 + 2 = 48
        {"4294967296", 49, {true, 5.5}}, // 10 * 4.4 + 2 = 46; 6 points would need 50
        {"9223372036854775807", 49, {true, 3.0}},
        {"9223372036854775807", 0, {true, 0.5}}, // nothing fits: the smallest face, never none
    };
    for (const Case& c : cases) {
        const CountFace face = design::countFace(
            c.available, [&c](const CountFace& tried) { return widthOf(c.count, tried); });
        EXPECT_EQ(face, c.face) << c.count << " in " << c.available << ": " << face.points;
    }
}

// A font in which each status text has the given size on one line and height when wrapped to
// the strip; it counts the wrapped measurements.
struct FakeStatusFont {
    struct Text {
        design::Size oneLine;
        int wrapped;
    };
    std::map<std::string, Text, std::less<>> texts;
    int wrappedCalls = 0;

    design::StatusMeasure measure()
    {
        return {[this](std::string_view text) { return texts.at(std::string(text)).oneLine; },
                [this](std::string_view text, int /*width*/) {
                    ++wrappedCalls;
                    return texts.at(std::string(text)).wrapped;
                }};
    }
};

TEST(StatusLine, IsMeasuredWrappedOnlyWhereOneLineRunsPastTheStrip)
{
    const design::Point at = design::kLabel1At;
    const design::Rect& strip = design::kStatusStrip;
    const int room = strip.right() - at.x + 1;
    FakeStatusFont font;
    font.texts = {{"short", {{room, 13}, 26}}, {"long", {{room + 1, 13}, 40}}};

    const design::StatusPlace one = design::placeStatusLine("short", at, strip, font.measure());
    EXPECT_FALSE(one.wraps);
    EXPECT_EQ(one.rect.left, at.x);
    EXPECT_EQ(one.rect.width, room);
    EXPECT_EQ(one.neededHeight, 13);
    EXPECT_EQ(font.wrappedCalls, 0);

    // Wrapped across the strip; 40 high is more than the strip has, which the height says.
    const design::StatusPlace two = design::placeStatusLine("long", at, strip, font.measure());
    EXPECT_TRUE(two.wraps);
    EXPECT_EQ(two.rect.left, strip.left);
    EXPECT_EQ(two.rect.width, strip.width);
    EXPECT_EQ(two.rect.height, strip.height);
    EXPECT_EQ(two.neededHeight, 40);
    EXPECT_EQ(font.wrappedCalls, 1);
}

// The board must stand clear of both texts, whichever the line shows: the height is the larger
// of the two, each as it is placed, whichever of them that is in the font.
TEST(StatusLine, ItsHeightIsTheTallerOfBothTextsAsPlaced)
{
    const design::Point at = design::kLabel1At;
    const design::Rect& strip = design::kStatusStrip;
    struct Case {
        const char* what;
        FakeStatusFont::Text goodJob;
        FakeStatusFont::Text refusal;
        int height;
    };
    const Case cases[] = {
        {"the default font: the refusal wraps onto two lines", {{49, 13}, 13}, {{160, 13}, 26}, 26},
        {"a large font: the refusal on three lines", {{80, 25}, 25}, {{320, 25}, 75}, 75},
        {"a font whose short text stands taller", {{49, 30}, 30}, {{90, 13}, 26}, 30},
        {"both on one line", {{49, 13}, 13}, {{90, 16}, 16}, 16},
    };
    for (const Case& c : cases) {
        FakeStatusFont font;
        font.texts = {{"Good Job!", c.goodJob}, {"Try to move another number!", c.refusal}};
        EXPECT_EQ(design::statusHeight(at, strip, font.measure()), c.height) << c.what;
    }
}

// Counts of eights in a field 49 wide, measured as widthOf does, each measuring counted.
TEST(CountFit, ChoosesTheFaceAgainOnlyWhenTheCountGainsOrLosesADigit)
{
    design::CountFit fit;
    int measured = 0;
    const auto widthFor = [&measured](std::size_t digits) {
        return [&measured, digits](const CountFace& face) {
            ++measured;
            return widthOf(std::string(digits, '8'), face);
        };
    };
    struct Step {
        const char* what;
        std::size_t digits;
        bool reset;     // the desktop's font or dpi changed first
        bool choose;    // mustChoose
        bool giveFace;  // choose() asks for the face to be given to the field
        bool condensed; // the face chosen
    };
    const Step steps[] = {
        {"the first count", 1, false, true, true, false},
        {"the same length", 1, false, false, false, false},
        {"a digit more, the same face", 2, false, true, false, false},
        {"five digits need the condensed face", 5, false, true, true, true},
        {"still five", 5, false, false, false, true},
        {"back to one digit", 1, false, true, true, false},
        {"a new font: the same face is given again", 1, true, true, true, false},
    };
    for (const Step& step : steps) {
        if (step.reset) {
            fit.reset();
        }
        ASSERT_EQ(fit.mustChoose(step.digits), step.choose) << step.what;
        if (!step.choose) {
            continue;
        }
        measured = 0;
        EXPECT_EQ(fit.choose(step.digits, 49, widthFor(step.digits)), step.giveFace) << step.what;
        EXPECT_GT(measured, 0) << step.what;
        EXPECT_EQ(fit.face().condensed, step.condensed) << step.what;
        EXPECT_FALSE(fit.mustChoose(step.digits)) << step.what;
    }
}

} // namespace
