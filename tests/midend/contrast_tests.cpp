// The contrast of text colours, and the greyed count colour that stays legible.
#include "contrast.h"

#include <gtest/gtest.h>

namespace {

using contrast::Colour;

TEST(Contrast, RatiosRunFromOneToTwentyOne)
{
    const Colour black{0, 0, 0};
    const Colour white{255, 255, 255};
    EXPECT_NEAR(contrast::ratio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratio(white, white), 1.0, 1e-9);
    // The disabled text of a light desktop, #BEBEBE on #EFEFEF, reads badly.
    EXPECT_NEAR(contrast::ratio({0xBE, 0xBE, 0xBE}, {0xEF, 0xEF, 0xEF}), 1.62, 0.01);
}

// Tinted colours weigh their channels as sRGB's relative luminance does (red 0.2126, green
// 0.7152, blue 0.0722), with the straight segment of its curve below 0.04045 of full scale; the
// expected ratios are worked out from that formula by hand.
TEST(Contrast, TintedColoursWeighTheirChannels)
{
    const Colour black{0, 0, 0};
    const Colour white{255, 255, 255};
    struct Case {
        Colour text;
        Colour background;
        double expected;
    };
    const Case cases[] = {
        {{255, 0, 0}, white, 3.998},
        {{0, 0, 255}, white, 8.592},
        {{0, 255, 0}, black, 15.304},
        {{0x4D, 0x80, 0xB3}, white, 4.155},
        {{0x80, 0x20, 0x60}, {0xF0, 0xE0, 0xA0}, 6.922},
        {{0x4D, 0x4D, 0x4D}, white, 8.453}, // above the straight segment
        {{10, 10, 10}, black, 1.061},       // on it
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrast::ratio(c.text, c.background), c.expected, 0.001)
            << int{c.text.red} << "," << int{c.text.green} << "," << int{c.text.blue};
    }
}

// On a tinted face the greyed text darkens towards its tinted text colour just as far as it
// must: a pink on pale rose becomes the dark pink that first reads.
TEST(Contrast, ATintedGreyDarkensUntilItReads)
{
    const Colour face{0xFF, 0xD8, 0xD8};
    const Colour mended = contrast::legibleGrey({0xC0, 0x50, 0x50}, {0x40, 0x00, 0x00}, face);
    EXPECT_EQ(mended, (Colour{168, 65, 65}));
    EXPECT_NEAR(contrast::ratio(mended, face), 4.594, 0.001);
}

TEST(Contrast, AGreyThatReadsStaysAndOneThatDoesNotDarkens)
{
    const Colour face{0xF0, 0xF0, 0xF0};
    const Colour text{0, 0, 0};
    // Already legible: kept as it is.
    const Colour dark{0x59, 0x59, 0x59};
    ASSERT_GE(contrast::ratio(dark, face), contrast::kLegible);
    EXPECT_EQ(contrast::legibleGrey(dark, text, face), dark);

    const Colour pale{0xA0, 0xA0, 0xA0};
    const Colour mended = contrast::legibleGrey(pale, text, face);
    EXPECT_GE(contrast::ratio(mended, face), contrast::kLegible);
    EXPECT_LT(mended.red, pale.red);
    // Only just: a little lighter no longer reads.
    const Colour lighter{static_cast<std::uint8_t>(mended.red + 4),
                         static_cast<std::uint8_t>(mended.green + 4),
                         static_cast<std::uint8_t>(mended.blue + 4)};
    EXPECT_LT(contrast::ratio(lighter, face), contrast::kLegible);

    // A dark desktop: light text on a dark face, the grey brightens towards the text.
    const Colour darkFace{0x30, 0x30, 0x30};
    const Colour lightText{0xFF, 0xFF, 0xFF};
    const Colour dim = contrast::legibleGrey({0x60, 0x60, 0x60}, lightText, darkFace);
    EXPECT_GE(contrast::ratio(dim, darkFace), contrast::kLegible);
    EXPECT_GT(dim.red, 0x60);
}

TEST(Contrast, WhenNothingReadsTheTextColourIsUsed)
{
    const Colour face{0x80, 0x80, 0x80};
    const Colour text{0x90, 0x90, 0x90};
    EXPECT_EQ(contrast::legibleGrey({0x88, 0x88, 0x88}, text, face), text);
}

} // namespace
