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
