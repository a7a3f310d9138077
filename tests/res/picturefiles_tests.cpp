// Checks the committed tile pictures and icon in res/ byte by byte against their stored form,
// and checks that each tile shows its own numeral.
#include "digitglyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace g = plinkets::glyphs;

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

unsigned le16(const Bytes& bytes, std::size_t at)
{
    return static_cast<unsigned>(bytes.at(at) | (bytes.at(at + 1) << 8U));
}

std::uint32_t le32(const Bytes& bytes, std::size_t at)
{
    return le16(bytes, at) | (static_cast<std::uint32_t>(le16(bytes, at + 2)) << 16U);
}

std::int32_t le32signed(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(le32(bytes, at));
}

// A picture as rows of text, '#' for ink and '.' for field, so that digit shapes can be
// compared with the design and printed when they differ.
using Rows = std::vector<std::string>;

struct Box {
    int left = 0;
    int top = 0;
    int right = -1; // inclusive
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

Box inkBox(const Rows& rows, int fromColumn, int toColumn)
{
    Box box{toColumn, static_cast<int>(rows.size()), fromColumn - 1, -1};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = fromColumn; x <= toColumn; ++x) {
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

Rows crop(const Rows& rows, const Box& box)
{
    Rows out;
    for (int y = box.top; y <= box.bottom; ++y) {
        out.push_back(rows[static_cast<std::size_t>(y)].substr(
            static_cast<std::size_t>(box.left), static_cast<std::size_t>(box.width())));
    }
    return out;
}

// The runs of columns that carry ink, left to right: one per digit of a numeral.
std::vector<Box> digitsOf(const Rows& rows)
{
    const int width = static_cast<int>(rows.front().size());
    std::vector<Box> digits;
    int start = -1;
    for (int x = 0; x <= width; ++x) {
        const bool ink = x < width && inkBox(rows, x, x).width() > 0;
        if (ink && start < 0) {
            start = x;
        } else if (!ink && start >= 0) {
            digits.push_back(inkBox(rows, start, x - 1));
            start = -1;
        }
    }
    return digits;
}

Rows glyphRows(int digit)
{
    const auto& glyph = g::tileDigits[static_cast<std::size_t>(digit)];
    return {glyph.begin(), glyph.end()};
}

// The digits of the design that a cut-out digit is drawn with.
std::vector<int> matchingGlyphs(const Rows& digit)
{
    std::vector<int> found;
    for (int d = 0; d < 10; ++d) {
        if (glyphRows(d) == digit) {
            found.push_back(d);
        }
    }
    return found;
}

// ---- Tiles ----------------------------------------------------------------------------------

constexpr std::size_t infoSize = 40;
constexpr std::size_t paletteSize = 1024;
constexpr std::size_t stride = 52;
constexpr std::uint8_t field = 47;
constexpr std::uint8_t ink = 215;

struct TileCase {
    int value;
    int minWidth;
    int maxWidth;
};

void PrintTo(const TileCase& c, std::ostream* os)
{
    *os << "tile" << c.value;
}

class TilePictureFile : public ::testing::TestWithParam<TileCase> {
protected:
    void SetUp() override
    {
        bytes = readFile(std::filesystem::path(PLINKETS_RES_DIR) / "tiles" /
                         ("tile" + std::to_string(GetParam().value) + ".dib"));
        ASSERT_EQ(bytes.size(), 3664U);
    }

    std::uint8_t pixel(int x, int y) const
    {
        return bytes[infoSize + paletteSize + static_cast<std::size_t>(49 - y) * stride +
                     static_cast<std::size_t>(x)];
    }

    Rows rows() const
    {
        Rows out(50, std::string(50, '.'));
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                if (pixel(x, y) == ink) {
                    out[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
                }
            }
        }
        return out;
    }

    Bytes bytes;
};

TEST_P(TilePictureFile, HasTheInfoHeaderOfAn8BitBitmap)
{
    EXPECT_EQ(le32(bytes, 0), 40U);         // header size
    EXPECT_EQ(le32signed(bytes, 4), 50);    // width
    EXPECT_EQ(le32signed(bytes, 8), 50);    // height, positive: bottom row first
    EXPECT_EQ(le16(bytes, 12), 1U);         // planes
    EXPECT_EQ(le16(bytes, 14), 8U);         // bits per pixel
    EXPECT_EQ(le32(bytes, 16), 0U);         // no compression
    EXPECT_EQ(le32(bytes, 20), 2600U);      // image size
    EXPECT_EQ(le32signed(bytes, 24), 2834); // pixels per metre across
    EXPECT_EQ(le32signed(bytes, 28), 2834); // and down
    EXPECT_EQ(le32(bytes, 32), 256U);       // colours used
    EXPECT_EQ(le32(bytes, 36), 256U);       // colours important
}

TEST_P(TilePictureFile, HasTheColourCubePalette)
{
    constexpr std::array<std::uint8_t, 6> levels = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    for (std::size_t entry = 0; entry < 256; ++entry) {
        std::array<std::uint8_t, 4> expected{}; // blue, green, red, zero; black past the cube
        if (entry < 216) {
            expected = {levels[entry % 6], levels[entry / 36], levels[entry / 6 % 6], 0};
        }
        const auto at = bytes.begin() + static_cast<std::ptrdiff_t>(infoSize + 4 * entry);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), at)) << "entry " << entry;
    }
    // The two entries in use are the blue field and the white numeral.
    EXPECT_EQ(le32(bytes, infoSize + std::size_t{4} * field), 0x003333FFU);
    EXPECT_EQ(le32(bytes, infoSize + std::size_t{4} * ink), 0x00FFFFFFU);
}

TEST_P(TilePictureFile, UsesOnlyFieldAndInkAndZeroFill)
{
    for (std::size_t row = 0; row < 50; ++row) {
        const std::size_t at = infoSize + paletteSize + row * stride;
        for (std::size_t x = 0; x < 50; ++x) {
            const std::uint8_t index = bytes[at + x];
            EXPECT_TRUE(index == field || index == ink) << "row " << row << " column " << x;
        }
        EXPECT_EQ(bytes[at + 50], 0) << "row " << row;
        EXPECT_EQ(bytes[at + 51], 0) << "row " << row;
    }
}

TEST_P(TilePictureFile, PlacesTheNumeralInItsInkBox)
{
    const Rows picture = rows();
    const Box box = inkBox(picture, 0, 49);
    EXPECT_GE(box.top, 12);
    EXPECT_LE(box.top, 14);
    EXPECT_EQ(box.height(), 23);
    EXPECT_GE(49 - box.bottom, 13);
    EXPECT_LE(49 - box.bottom, 15);
    EXPECT_GE(box.width(), GetParam().minWidth);
    EXPECT_LE(box.width(), GetParam().maxWidth);
    const double middle = (box.left + box.right + 1) / 2.0;
    EXPECT_LE(std::abs(middle - 25.0), 1.5)
        << "ink from column " << box.left << " to " << box.right;

    const std::vector<Box> digits = digitsOf(picture);
    ASSERT_EQ(digits.size(), GetParam().value < 10 ? 1U : 2U);
    for (const Box& digit : digits) {
        EXPECT_EQ(digit.height(), 23);
    }
    if (digits.size() == 2) {
        const int gap = digits[1].left - digits[0].right - 1;
        EXPECT_GE(gap, 7);
        EXPECT_LE(gap, 10);
    }
}

TEST_P(TilePictureFile, ShowsItsOwnNumeral)
{
    const Rows picture = rows();
    const std::vector<Box> digits = digitsOf(picture);
    const int value = GetParam().value;
    const std::vector<int> expected =
        value < 10 ? std::vector<int>{value} : std::vector<int>{value / 10, value % 10};
    ASSERT_EQ(digits.size(), expected.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        EXPECT_EQ(matchingGlyphs(crop(picture, digits[i])), std::vector<int>{expected[i]})
            << "digit " << i << " of tile " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllTiles, TilePictureFile,
    ::testing::Values(TileCase{1, 7, 7}, TileCase{2, 16, 17}, TileCase{3, 16, 17},
                      TileCase{4, 16, 17}, TileCase{5, 16, 17}, TileCase{6, 16, 17},
                      TileCase{7, 16, 17}, TileCase{8, 16, 17}, TileCase{9, 16, 17},
                      TileCase{10, 30, 30}, TileCase{11, 24, 24}, TileCase{12, 31, 31},
                      TileCase{13, 31, 31}, TileCase{14, 31, 31}, TileCase{15, 31, 31}),
    [](const ::testing::TestParamInfo<TileCase>& tile) {
        return "tile" + std::to_string(tile.param.value);
    });

// ---- The digit design -------------------------------------------------------------------------

// The enclosed counters of a digit (field regions that do not reach the outside), each given by
// the row of its middle.
std::vector<double> counterMiddles(const Rows& digit)
{
    // Pad with one ring of field so that the outside is one region.
    const int height = static_cast<int>(digit.size()) + 2;
    const int width = static_cast<int>(digit.front().size()) + 2;
    Rows grid(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (std::size_t y = 0; y < digit.size(); ++y) {
        grid[y + 1].replace(1, digit[y].size(), digit[y]);
    }
    auto cell = [&](int x, int y) -> char& {
        return grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    // Marks the field region at (x, y) with mark, returns its top and bottom rows.
    auto fill = [&](int x0, int y0, char mark) {
        std::vector<std::pair<int, int>> todo{{x0, y0}};
        cell(x0, y0) = mark;
        int top = y0;
        int bottom = y0;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && cell(nx, ny) == '.') {
                    cell(nx, ny) = mark;
                    todo.emplace_back(nx, ny);
                }
            }
        }
        return std::pair{top - 1, bottom - 1};
    };
    fill(0, 0, 'o');
    std::vector<double> middles;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (cell(x, y) == '.') {
                const auto [top, bottom] = fill(x, y, 'c');
                middles.push_back((top + bottom) / 2.0);
            }
        }
    }
    return middles;
}

// Which side carries more of the digit's upright strokes in rows [fromRow, toRow): ink in the
// four rightmost columns less ink in the four leftmost.
int rightOverLeft(const Rows& digit, std::size_t fromRow, std::size_t toRow)
{
    int balance = 0;
    for (std::size_t y = fromRow; y < toRow; ++y) {
        const std::string& row = digit[y];
        balance += static_cast<int>(std::count(row.end() - 4, row.end(), '#'));
        balance -= static_cast<int>(std::count(row.begin(), row.begin() + 4, '#'));
    }
    return balance;
}

TEST(TileDigitDesign, EachDigitHasTheCountersAndStrokesOfItsShape)
{
    // Where the enclosed counters lie, and on which side the upright strokes of the upper and the
    // lower half stand, tell the ten shapes apart from each other and from their mirror images
    // (the narrow 1 from the 3 by its width, which the tile tests check).
    enum Counters { none, upper, lower, tall, two };
    enum Side { left, right, even };
    struct Expected {
        Counters counters;
        Side upperHalf;
        Side lowerHalf;
    };
    const std::array<Expected, 10> expected = {{
        {tall, even, even},    // 0
        {none, right, right},  // 1: the stem; the flag is short
        {none, right, left},   // 2: the bowl above, the diagonal reaching the foot's left end
        {none, right, right},  // 3
        {upper, right, right}, // 4: the triangle above the bar, the stem right of the middle
        {none, even, right},   // 5: the left upright under the top bar, the bowl right below
        {lower, left, even},   // 6
        {none, right, even},   // 7: the diagonal leaves the bar's right end
        {two, even, even},     // 8
        {upper, even, right},  // 9
    }};
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE("digit " + std::to_string(d));
        const Rows digit = glyphRows(d);
        ASSERT_EQ(digit.size(), 23U);
        for (const std::string& row : digit) {
            ASSERT_EQ(row.size(), digit.front().size());
        }
        const Box box = inkBox(digit, 0, static_cast<int>(digit.front().size()) - 1);
        EXPECT_EQ(box.width(), static_cast<int>(digit.front().size())) << "ink box is the glyph";
        EXPECT_EQ(box.height(), 23);

        const Expected want = expected[static_cast<std::size_t>(d)];
        const std::vector<double> middles = counterMiddles(digit);
        const double centre = 11.0;
        switch (want.counters) {
        case none:
            EXPECT_TRUE(middles.empty());
            break;
        case upper:
            ASSERT_EQ(middles.size(), 1U);
            EXPECT_LT(middles[0], centre - 1);
            break;
        case lower:
            ASSERT_EQ(middles.size(), 1U);
            EXPECT_GT(middles[0], centre + 1);
            break;
        case tall:
            ASSERT_EQ(middles.size(), 1U);
            EXPECT_NEAR(middles[0], centre, 1.0);
            break;
        case two:
            ASSERT_EQ(middles.size(), 2U);
            EXPECT_LT(middles[0], centre - 1);
            EXPECT_GT(middles[1], centre + 1);
            break;
        }

        auto side = [](int balance) { return balance >= 5 ? right : balance <= -5 ? left : even; };
        EXPECT_EQ(side(rightOverLeft(digit, 0, 11)), want.upperHalf) << "upper half";
        EXPECT_EQ(side(rightOverLeft(digit, 12, 23)), want.lowerHalf) << "lower half";
    }
}

// ---- Icon -----------------------------------------------------------------------------------

Bytes iconFileBytes()
{
    return readFile(std::filesystem::path(PLINKETS_RES_DIR) / "plinkets.ico");
}

// The icon file's images: where each one's data lies, and how large it is.
struct IconImage {
    int size;
    std::size_t at;
    std::size_t bytes;
};

// The 32 by 32 image as it was when it was the file's only one, and the 16 by 16 one after it.
constexpr std::array<IconImage, 2> iconImages = {
    {{32, 6 + 2 * 16, 40 + 64 + 512 + 128}, {16, 6 + 2 * 16 + 744, 40 + 64 + 128 + 64}}};

// An image of the icon file as rows of text, '#' for white (entry 15) and '.' for blue (12);
// any other entry fails the test.
Rows iconRows(const Bytes& ico, const IconImage& image)
{
    const auto size = static_cast<std::size_t>(image.size);
    const std::size_t rowBytes = (size * 4 + 31) / 32 * 4;
    const std::size_t pixelsAt = image.at + 40 + 64;
    Rows picture(size, std::string(size, '.'));
    for (std::size_t y = 0; y < size; ++y) {
        for (std::size_t x = 0; x < size; ++x) {
            const std::uint8_t byte = ico.at(pixelsAt + (size - 1 - y) * rowBytes + x / 2);
            const unsigned index = x % 2 == 0 ? byte >> 4U : byte & 0x0FU;
            EXPECT_TRUE(index == 12 || index == 15) << "row " << y << " column " << x;
            if (index == 15) {
                picture[y][x] = '#';
            }
        }
    }
    return picture;
}

// The 32 by 32 image first, as it always was (it is the one a desktop takes where it asks for
// no size in particular), then the 16 by 16 one; both 16 colours, fully opaque.
TEST(ProgramIconFile, HoldsThe32By32ImageFirstThenA16By16One)
{
    const Bytes ico = iconFileBytes();
    ASSERT_EQ(ico.size(), iconImages[1].at + iconImages[1].bytes);
    // Directory: an icon file with two images.
    EXPECT_EQ(le16(ico, 0), 0U);
    EXPECT_EQ(le16(ico, 2), 1U);
    EXPECT_EQ(le16(ico, 4), 2U);
    // The standard sixteen desktop colours, as 0x00RRGGBB.
    constexpr std::array<std::uint32_t, 16> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (std::size_t i = 0; i < iconImages.size(); ++i) {
        const IconImage& image = iconImages[i];
        SCOPED_TRACE("image " + std::to_string(i));
        // Its entry: the size, 16 colours, 4 bits, and where its data lies.
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry], image.size);
        EXPECT_EQ(ico[entry + 1], image.size);
        EXPECT_EQ(ico[entry + 2], 16);
        EXPECT_EQ(ico[entry + 3], 0);
        EXPECT_EQ(le16(ico, entry + 4), 1U);
        EXPECT_EQ(le16(ico, entry + 6), 4U);
        EXPECT_EQ(le32(ico, entry + 8), image.bytes);
        EXPECT_EQ(le32(ico, entry + 12), image.at);
        // The image's info header counts the colour rows and the mask rows in its height.
        EXPECT_EQ(le32(ico, image.at), 40U);
        EXPECT_EQ(le32signed(ico, image.at + 4), image.size);
        EXPECT_EQ(le32signed(ico, image.at + 8), 2 * image.size);
        EXPECT_EQ(le16(ico, image.at + 12), 1U);
        EXPECT_EQ(le16(ico, image.at + 14), 4U);
        EXPECT_EQ(le32(ico, image.at + 16), 0U);
        for (std::size_t colour = 0; colour < 16; ++colour) {
            EXPECT_EQ(le32(ico, image.at + 40 + 4 * colour), palette[colour]) << "entry " << colour;
        }
        const std::size_t maskBytes = static_cast<std::size_t>(image.size) * 4;
        const auto maskAt = static_cast<std::ptrdiff_t>(image.at + image.bytes - maskBytes);
        EXPECT_TRUE(std::all_of(ico.begin() + maskAt,
                                ico.begin() + static_cast<std::ptrdiff_t>(image.at + image.bytes),
                                [](std::uint8_t b) { return b == 0; }))
            << "every pixel is opaque";
    }
}

TEST(ProgramIconFile, ShowsFourThinWhiteNumeralsOnBlue)
{
    const Bytes ico = iconFileBytes();
    ASSERT_EQ(ico.size(), iconImages[1].at + iconImages[1].bytes);
    const Rows picture = iconRows(ico, iconImages[0]);
    // 1 and 2 in rows 2 to 10, 3 and 4 in rows 19 to 27, around columns 8 and 22.
    struct Quarter {
        int fromColumn;
        int toColumn;
        int top;
    };
    const std::array<Quarter, 4> quarters = {{{0, 15, 2}, {16, 31, 2}, {0, 15, 19}, {16, 31, 19}}};
    for (std::size_t numeral = 0; numeral < quarters.size(); ++numeral) {
        const Quarter q = quarters[numeral];
        SCOPED_TRACE("numeral " + std::to_string(numeral + 1));
        const Rows half(picture.begin() + (q.top < 16 ? 0 : 16),
                        picture.begin() + (q.top < 16 ? 16 : 32));
        const Box box = inkBox(half, q.fromColumn, q.toColumn);
        EXPECT_EQ(box.top + (q.top < 16 ? 0 : 16), q.top);
        EXPECT_EQ(box.height(), 9);
        const double middle = (box.left + box.right) / 2.0;
        EXPECT_NEAR(middle, q.fromColumn == 0 ? 8.0 : 22.0, 1.0);
        const auto& glyph = g::iconDigits[numeral];
        EXPECT_EQ(crop(half, box), Rows(glyph.begin(), glyph.end()));
    }
    EXPECT_EQ(picture, g::iconRows(g::icon32Layout, g::iconDigits));
    // One pixel strokes: nowhere do four ink pixels form a square.
    for (std::size_t y = 0; y + 1 < 32; ++y) {
        for (std::size_t x = 0; x + 1 < 32; ++x) {
            EXPECT_FALSE(picture[y][x] == '#' && picture[y][x + 1] == '#' &&
                         picture[y + 1][x] == '#' && picture[y + 1][x + 1] == '#')
                << "square at row " << y << " column " << x;
        }
    }
}

// The 16 by 16 image is drawn for its size: its own digits, 3 by 5 with one pixel strokes, where
// the 32-pixel ones stand, halved.
TEST(ProgramIconFile, TheSmallImageShowsItsOwnDigitsWhereTheLargeOnesStand)
{
    const Bytes ico = iconFileBytes();
    ASSERT_EQ(ico.size(), iconImages[1].at + iconImages[1].bytes);
    const Rows picture = iconRows(ico, iconImages[1]);
    EXPECT_EQ(picture, g::iconRows(g::icon16Layout, g::icon16Digits));
    for (std::size_t numeral = 0; numeral < 4; ++numeral) {
        SCOPED_TRACE("numeral " + std::to_string(numeral + 1));
        // The same quarter as in the 32-pixel image, about halfway to its middle.
        const int left = g::icon16Layout.lefts[numeral % 2];
        const int top = g::icon16Layout.tops[numeral / 2];
        EXPECT_NEAR(left + 1, (g::icon32Layout.lefts[numeral % 2] + 2) / 2.0, 1.0);
        EXPECT_NEAR(top + 2, (g::icon32Layout.tops[numeral / 2] + 4) / 2.0, 1.0);
    }
}

} // namespace
