// Draws the fifteen tile pictures and the program icon, at every size the desktops and the page
// ask for, from the digit design in digitglyphs.h, and writes the files that the list of
// pictures (res/pictures.txt) names into a folder: plinkets_makepictures LIST OUTDIR.

#include "digitglyphs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture as palette indexes, row by row from the top.
struct Picture {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    Picture(int w, int h, std::uint8_t field)
        : width(w), height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), field)
    {
    }
    std::size_t offset(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }
    std::uint8_t& at(int x, int y) { return pixels[offset(x, y)]; }
    std::uint8_t at(int x, int y) const { return pixels[offset(x, y)]; }
};

template <typename Rows>
void stamp(Picture& picture, const Rows& rows, int left, int top, std::uint8_t ink)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] == '#') {
                picture.at(left + static_cast<int>(column), top + static_cast<int>(row)) = ink;
            }
        }
    }
}

void putLE16(Bytes& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
}

void putLE32(Bytes& out, std::uint32_t value)
{
    putLE16(out, value & 0xFFFFU);
    putLE16(out, value >> 16U);
}

void putBE32(Bytes& out, std::uint32_t value)
{
    for (unsigned shift = 24;; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
        if (shift == 0) {
            break;
        }
    }
}

void putInfoHeader(Bytes& out, int width, int height, unsigned bitsPerPixel,
                   std::uint32_t imageSize, std::uint32_t pixelsPerMetre, std::uint32_t colours)
{
    putLE32(out, 40);
    putLE32(out, static_cast<std::uint32_t>(width));
    putLE32(out, static_cast<std::uint32_t>(height));
    putLE16(out, 1);
    putLE16(out, bitsPerPixel);
    putLE32(out, 0); // no compression
    putLE32(out, imageSize);
    putLE32(out, pixelsPerMetre);
    putLE32(out, pixelsPerMetre);
    putLE32(out, colours);
    putLE32(out, colours);
}

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

void putPaletteEntry(Bytes& out, Rgb colour)
{
    out.push_back(colour.blue);
    out.push_back(colour.green);
    out.push_back(colour.red);
    out.push_back(0);
}

// ---- Tiles ----------------------------------------------------------------------------------

constexpr int tileSize = 50;
constexpr int tileInkTop = 13;
constexpr std::uint8_t tileField = 47; // #3333FF in the colour cube
constexpr std::uint8_t tileInk = 215;  // #FFFFFF

Picture drawTile(int value)
{
    namespace g = plinkets::glyphs;
    std::vector<int> digits;
    if (value >= 10) {
        digits.push_back(value / 10);
    }
    digits.push_back(value % 10);

    // Pen positions of each digit's ink, relative to the first digit's ink.
    std::vector<int> inkLeft;
    int pen = -g::tileDigitBearing[static_cast<std::size_t>(digits.front())];
    int inkRight = 0;
    for (int digit : digits) {
        const auto d = static_cast<std::size_t>(digit);
        inkLeft.push_back(pen + g::tileDigitBearing[d]);
        inkRight = inkLeft.back() + static_cast<int>(g::tileDigits[d][0].size());
        pen += g::tileDigitAdvance;
    }
    const int left = (tileSize - inkRight) / 2;

    Picture tile(tileSize, tileSize, tileField);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        stamp(tile, g::tileDigits[static_cast<std::size_t>(digits[i])], left + inkLeft[i],
              tileInkTop, tileInk);
    }
    return tile;
}

// The tiles' palette: the six-level colour cube, green slowest, then red, then blue; the rest
// black.
Rgb tileColour(std::uint8_t index)
{
    constexpr std::array<std::uint8_t, 6> levels = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    if (index >= 216) {
        return {0, 0, 0};
    }
    return {levels[index / 6U % 6U], levels[index / 36U], levels[index % 6U]};
}

// An 8-bit bitmap with its info header and palette, without the 14-byte file header.
Bytes tileBitmap(const Picture& tile)
{
    const int stride = (tile.width + 3) / 4 * 4;
    Bytes out;
    putInfoHeader(out, tile.width, tile.height, 8, static_cast<std::uint32_t>(stride * tile.height),
                  2834, 256);
    for (int entry = 0; entry < 256; ++entry) {
        putPaletteEntry(out, tileColour(static_cast<std::uint8_t>(entry)));
    }

    for (int y = tile.height - 1; y >= 0; --y) {
        for (int x = 0; x < stride; ++x) {
            out.push_back(x < tile.width ? tile.at(x, y) : 0);
        }
    }
    return out;
}

// ---- Icon -----------------------------------------------------------------------------------

using plinkets::glyphs::icon32Layout;
using plinkets::glyphs::IconLayout;

constexpr int iconSize = 32;
constexpr std::uint8_t iconField = 12; // blue
constexpr std::uint8_t iconInk = 15;   // white

// The standard sixteen desktop colours.
constexpr std::array<Rgb, 16> iconPalette = {{
    {0x00, 0x00, 0x00},
    {0x80, 0x00, 0x00},
    {0x00, 0x80, 0x00},
    {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80},
    {0x00, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0},
    {0x80, 0x80, 0x80},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// The digits of a table stamped where `layout` places them.
template <typename Digits>
Picture layOutIcon(const IconLayout& layout, const Digits& digits)
{
    Picture icon(layout.size, layout.size, iconField);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        stamp(icon, digits[i], layout.lefts[i % 2], layout.tops[i / 2], iconInk);
    }
    return icon;
}

// A line between two points in the units of drawnIcon.
struct Segment {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t x1;
    std::int64_t y1;
};

// Whether point (x, y) lies nearer than `radius` to the segment: all in whole units, so that the
// same pixels come out on every machine.
bool nearSegment(std::int64_t x, std::int64_t y, const Segment& s, std::int64_t radius)
{
    const std::int64_t dx = s.x1 - s.x0;
    const std::int64_t dy = s.y1 - s.y0;
    const std::int64_t px = x - s.x0;
    const std::int64_t py = y - s.y0;
    const std::int64_t length2 = dx * dx + dy * dy;
    const std::int64_t along = px * dx + py * dy;
    if (length2 == 0 || along <= 0) {
        return px * px + py * py < radius * radius;
    }
    if (along >= length2) {
        const std::int64_t qx = x - s.x1;
        const std::int64_t qy = y - s.y1;
        return qx * qx + qy * qy < radius * radius;
    }
    const std::int64_t across = px * dy - py * dx;
    return across * across < radius * radius * length2;
}

// The 32-pixel icon's design drawn at `size` pixels from the digits' strokes, each
// `strokeWidth` pixels wide: a pixel is ink where its centre lies within half the width of a
// stroke, so the edges are hard and only the icon's two colours occur.
Picture drawnIcon(int size, int strokeWidth)
{
    // In units of 1 / (2 den) pixel, where size / 32 = num / den, every centre is a whole number:
    // pixel p of the picture has its centre at (2p + 1) den, the centre of pixel X of the 32-pixel
    // icon lands at (2X + 1) num.
    const int common = std::gcd(size, iconSize);
    const std::int64_t num = size / common;
    const std::int64_t den = iconSize / common;
    const std::int64_t radius = strokeWidth * den;

    std::vector<Segment> segments;
    for (std::size_t digit = 0; digit < plinkets::glyphs::iconDigitStrokes.size(); ++digit) {
        const int left = icon32Layout.lefts[digit % 2];
        const int top = icon32Layout.tops[digit / 2];
        std::istringstream strokes{std::string(plinkets::glyphs::iconDigitStrokes[digit])};
        std::string point;
        bool first = true;
        std::int64_t lastX = 0;
        std::int64_t lastY = 0;
        while (strokes >> point) {
            if (point == "|") {
                first = true;
                continue;
            }
            const std::size_t comma = point.find(',');
            const std::int64_t x = (2 * (left + std::stoi(point.substr(0, comma))) + 1) * num;
            const std::int64_t y = (2 * (top + std::stoi(point.substr(comma + 1))) + 1) * num;
            if (!first) {
                segments.push_back({lastX, lastY, x, y});
            }
            first = false;
            lastX = x;
            lastY = y;
        }
    }

    Picture icon(size, size, iconField);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::int64_t cx = (2 * x + 1) * den;
            const std::int64_t cy = (2 * y + 1) * den;
            for (const Segment& segment : segments) {
                if (nearSegment(cx, cy, segment, radius)) {
                    icon.at(x, y) = iconInk;
                    break;
                }
            }
        }
    }
    return icon;
}

// The bytes of one row of an icon image `width` pixels wide, padded to whole 4-byte words: of
// its colours at 4 bits a pixel, and of its transparency mask at 1 bit a pixel.
int iconColourStride(int width)
{
    return (width * 4 + 31) / 32 * 4;
}

int iconMaskStride(int width)
{
    return (width + 31) / 32 * 4;
}

// An icon file holding `images` in this order, each 16 colours, fully opaque.
Bytes iconFile(const std::vector<Picture>& images)
{
    Bytes out;
    putLE16(out, 0); // icon directory
    putLE16(out, 1); // of icons
    putLE16(out, static_cast<unsigned>(images.size()));
    const auto infoAndPalette = static_cast<std::uint32_t>(40 + 4 * iconPalette.size());
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    std::vector<std::uint32_t> imageSizes;
    for (const Picture& icon : images) {
        imageSizes.push_back(static_cast<std::uint32_t>(
            (iconColourStride(icon.width) + iconMaskStride(icon.width)) * icon.height));
        out.push_back(static_cast<std::uint8_t>(icon.width));
        out.push_back(static_cast<std::uint8_t>(icon.height));
        out.push_back(static_cast<std::uint8_t>(iconPalette.size()));
        out.push_back(0);
        putLE16(out, 1); // planes
        putLE16(out, 4); // bits per pixel
        putLE32(out, infoAndPalette + imageSizes.back());
        putLE32(out, offset); // the images follow the directory, in its order
        offset += infoAndPalette + imageSizes.back();
    }

    for (std::size_t i = 0; i < images.size(); ++i) {
        const Picture& icon = images[i];
        // The height counts the colour rows and the mask rows together.
        putInfoHeader(out, icon.width, 2 * icon.height, 4, imageSizes[i], 0, 0);
        for (const Rgb& colour : iconPalette) {
            putPaletteEntry(out, colour);
        }
        for (int y = icon.height - 1; y >= 0; --y) {
            for (int x = 0; x < iconColourStride(icon.width) * 2; x += 2) {
                const auto pixel = [&](int at) -> unsigned {
                    return at < icon.width ? icon.at(at, y) : 0;
                };
                out.push_back(static_cast<std::uint8_t>((pixel(x) << 4U) | pixel(x + 1)));
            }
        }
        // An empty transparency mask: every pixel opaque.
        out.insert(out.end(),
                   static_cast<std::size_t>(iconMaskStride(icon.width)) *
                       static_cast<std::size_t>(icon.height),
                   0);
    }
    return out;
}

void putChunk(Bytes& png, const char* type, const Bytes& data)
{
    putBE32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, png.data() + typeAt, static_cast<uInt>(data.size() + 4));
    putBE32(png, static_cast<std::uint32_t>(crc));
}

// A PNG of `width` by `height` pixels from `raw`, its rows each led by the filter byte 0 (none),
// in the colour type and bit depth given; a palette is written where `palette` holds one.
bool pngFile(int width, int height, std::uint8_t bitDepth, std::uint8_t colourType,
             const Bytes& palette, const Bytes& raw, Bytes& png)
{
    Bytes packed(compressBound(static_cast<uLong>(raw.size())));
    auto packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    Bytes header;
    putBE32(header, static_cast<std::uint32_t>(width));
    putBE32(header, static_cast<std::uint32_t>(height));
    // Deflate, no filter, no interlace.
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});

    png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    if (!palette.empty()) {
        putChunk(png, "PLTE", palette);
    }
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return true;
}

// The icon as an 8-bit RGB PNG, for desktops that take their icons from a theme folder, each
// pixel repeated `scale` times across and down: larger theme sizes show the same sharp picture.
bool iconPng(const Picture& icon, int scale, Bytes& png)
{
    Bytes raw;
    for (int y = 0; y < icon.height * scale; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < icon.width * scale; ++x) {
            const Rgb& colour = iconPalette[icon.at(x / scale, y / scale)];
            raw.insert(raw.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return pngFile(icon.width * scale, icon.height * scale, 8, 2, {}, raw, png);
}

// A tile as the page draws it: a PNG of the bitmap's pixels with a palette of only the colours
// the tile uses, in the order they first occur from the top row down, each pixel as few bits as
// that palette needs (one, for a tile's field and ink).
bool tilePng(const Picture& tile, Bytes& png)
{
    std::vector<std::uint8_t> used; // the tile palette's indexes, in the PNG palette's order
    std::vector<std::uint8_t> entries;
    entries.reserve(tile.pixels.size());
    for (const std::uint8_t index : tile.pixels) {
        auto found = std::find(used.begin(), used.end(), index);
        if (found == used.end()) {
            used.push_back(index);
            found = used.end() - 1;
        }
        entries.push_back(static_cast<std::uint8_t>(found - used.begin()));
    }
    const unsigned depth = used.size() <= 2 ? 1 : used.size() <= 4 ? 2 : used.size() <= 16 ? 4 : 8;
    const auto rowBytes = (static_cast<std::size_t>(tile.width) * depth + 7) / 8;
    Bytes raw((1 + rowBytes) * static_cast<std::size_t>(tile.height), 0);
    for (int y = 0; y < tile.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * (1 + rowBytes) + 1; // after filter 0
        for (int x = 0; x < tile.width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * depth;
            raw[row + bit / 8] = static_cast<std::uint8_t>(
                raw[row + bit / 8] | (entries[tile.offset(x, y)] << (8 - depth - bit % 8)));
        }
    }
    Bytes palette;
    for (const std::uint8_t index : used) {
        const Rgb colour = tileColour(index);
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
    }
    return pngFile(tile.width, tile.height, static_cast<std::uint8_t>(depth), 3, palette, raw, png);
}

bool writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "plinkets_makepictures: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

// The icon at `size` pixels and how many times each of its pixels is repeated, for the sizes the
// design has. The 32-pixel picture with every pixel repeated makes 64 and 128; the small ones are
// laid out pixel by pixel (16, 24; 48 is the 24-pixel one with every pixel repeated, as strokes
// one and a half pixels wide cannot be drawn with hard edges); the web page's large ones are
// drawn from the strokes with their width scaled (192, 512).
std::optional<std::pair<Picture, int>> iconOfSize(int size)
{
    namespace g = plinkets::glyphs;
    switch (size) {
    case 16:
        return std::pair{layOutIcon(g::icon16Layout, g::icon16Digits), 1};
    case 24:
        return std::pair{layOutIcon(g::icon24Layout, g::icon24Digits), 1};
    case 32:
        return std::pair{layOutIcon(icon32Layout, g::iconDigits), 1};
    case 48:
        return std::pair{layOutIcon(g::icon24Layout, g::icon24Digits), 2};
    case 64:
    case 128:
        return std::pair{layOutIcon(icon32Layout, g::iconDigits), size / iconSize};
    case 192:
    case 512:
        return std::pair{drawnIcon(size, size / iconSize), 1};
    default:
        return std::nullopt;
    }
}

// The number `text` writes in plain decimals, without a leading zero; nothing for any other text.
std::optional<int> plainNumber(std::string_view text)
{
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '0' || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The text between `prefix` and `suffix` where `name` is made of the three; nothing otherwise.
std::optional<std::string_view> between(std::string_view name, std::string_view prefix,
                                        std::string_view suffix)
{
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

// The bytes of a file of the list, drawn as its name says: tiles/tileT.dib and tiles/tileT.png
// tile T, plinkets.ico the icon file, plinkets.png the icon at 32 pixels and plinkets-S.png at S.
// Nothing where the name says no picture the design has.
std::optional<Bytes> pictureFile(std::string_view name)
{
    namespace g = plinkets::glyphs;
    for (const std::string_view kind : {".dib", ".png"}) {
        const auto number = between(name, "tiles/tile", kind);
        const auto value = number ? plainNumber(*number) : std::nullopt;
        if (!value) {
            continue;
        }
        if (*value > 15) {
            return std::nullopt;
        }
        Bytes bytes;
        if (kind == ".dib") {
            bytes = tileBitmap(drawTile(*value));
        } else if (!tilePng(drawTile(*value), bytes)) {
            return std::nullopt;
        }
        return bytes;
    }
    if (name == "plinkets.ico") {
        // The 32 by 32 image comes first: it is the one the desktops take where they ask for
        // none in particular.
        return iconFile({layOutIcon(icon32Layout, g::iconDigits),
                         layOutIcon(g::icon16Layout, g::icon16Digits)});
    }
    const auto number = between(name, "plinkets-", ".png");
    const auto size = name == "plinkets.png" ? iconSize
                      : number               ? plainNumber(*number)
                                             : std::nullopt;
    const auto icon = size ? iconOfSize(*size) : std::nullopt;
    Bytes bytes;
    if (!icon || !iconPng(icon->first, icon->second, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

// The file names of the list: the first word of every line that is neither empty nor a comment.
std::optional<std::vector<std::string>> listedFiles(const std::filesystem::path& list)
{
    std::ifstream file(list);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name.front() != '#') {
            names.push_back(name);
        }
    }
    return names;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: plinkets_makepictures LIST OUTDIR\n";
        return 2;
    }
    const auto names = listedFiles(argv[1]);
    if (!names) {
        std::cerr << "plinkets_makepictures: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::filesystem::path outDir = argv[2];

    namespace g = plinkets::glyphs;
    // The strokes drawn one pixel wide at 32 pixels must give the 32-pixel digits back, or the
    // drawn sizes would show another design.
    if (drawnIcon(iconSize, 1).pixels != layOutIcon(icon32Layout, g::iconDigits).pixels) {
        std::cerr
            << "plinkets_makepictures: the digits' strokes do not cover the 32-pixel digits\n";
        return 1;
    }

    bool ok = true;
    for (const std::string& name : *names) {
        const auto bytes = pictureFile(name);
        if (!bytes) {
            std::cerr << "plinkets_makepictures: " << name << " is no picture of the design\n";
            ok = false;
            continue;
        }
        const std::filesystem::path path = outDir / name;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            std::cerr << "plinkets_makepictures: cannot create " << path.parent_path().string()
                      << ": " << error.message() << '\n';
            return 1;
        }
        ok = writeFile(path, *bytes) && ok;
    }
    return ok ? 0 : 1;
}
