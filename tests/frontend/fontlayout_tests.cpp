// The window's design under larger fonts and longer counts: the design itself where it fits,
// and moving down, never sideways, where it does not; the count's face shrinking only past the
// design's field.
#include "fontlayout.h"

#include <gtest/gtest.h>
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

} // namespace
