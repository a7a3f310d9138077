// Readable colours: the contrast measure, and the least change that makes a grey readable.
#include "contrast.h"

#include <gtest/gtest.h>

namespace {

using design::Rgb;

TEST(Contrast, MeasuresAsTheGuidelinesDo)
{
    EXPECT_DOUBLE_EQ(design::contrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(design::contrastRatio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(design::contrastRatio({119, 119, 119}, {119, 119, 119}), 1.0);
    // The disabled field's grey digits on its background, as Qt's default palette has them.
    EXPECT_NEAR(design::contrastRatio({0xBE, 0xBE, 0xBE}, {0xEF, 0xEF, 0xEF}), 1.62, 0.01);
}

TEST(Contrast, MovesAGreyJustFarEnoughTowardTheFartherEnd)
{
    struct Case {
        Rgb text;
        Rgb background;
        bool darker;
    };
    const Case cases[] = {
        {{0xBE, 0xBE, 0xBE}, {0xEF, 0xEF, 0xEF}, true},  // light palette: darker grey
        {{0x7F, 0x7F, 0x7F}, {0x35, 0x35, 0x35}, false}, // dark palette: lighter grey
        {{0x80, 0x80, 0x80}, {0x2A, 0x2A, 0x2A}, false},
        {{0x76, 0x76, 0x76}, {0x76, 0x76, 0x76}, true}, // mid-grey on itself: black is just farther
    };
    for (const Case& c : cases) {
        const Rgb readable = design::readableOn(c.text, c.background);
        const double ratio = design::contrastRatio(readable, c.background);
        EXPECT_GE(ratio, design::kReadableContrast);
        EXPECT_LT(ratio, design::kReadableContrast + 0.2) << "moved further than needed";
        EXPECT_EQ(readable.red, readable.green); // still a grey
        EXPECT_EQ(readable.green, readable.blue);
        EXPECT_EQ(readable.red < c.text.red, c.darker);
    }
}

TEST(Contrast, LeavesAReadableColourAsItIs)
{
    const Rgb text{0x20, 0x40, 0x90};
    EXPECT_EQ(design::readableOn(text, {0xFF, 0xFF, 0xFF}), text);
    EXPECT_EQ(design::readableOn({0xFF, 0xFF, 0xFF}, {0, 0, 0}), (Rgb{0xFF, 0xFF, 0xFF}));
}

} // namespace
