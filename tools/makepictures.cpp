// Draws the fifteen tile pictures and the program icon from the digit design in digitglyphs.h
// and writes them into the folder named on the command line: plinkets_makepictures OUTDIR.

#include "digitglyphs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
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

// An 8-bit bitmap with its info header and palette, without the 14-byte file header.
Bytes tileBitmap(const Picture& tile)
{
    const int stride = (tile.width + 3) / 4 * 4;
    Bytes out;
    putInfoHeader(out, tile.width, tile.height, 8, static_cast<std::uint32_t>(stride * tile.height),
                  2834, 256);

    // The six-level colour cube, green slowest, then red, then blue; the rest black.
    constexpr std::array<std::uint8_t, 6> levels = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    for (std::uint8_t green : levels) {
        for (std::uint8_t red : levels) {
            for (std::uint8_t blue : levels) {
                putPaletteEntry(out, {red, green, blue});
            }
        }
    }
    for (int entry = 216; entry < 256; ++entry) {
        putPaletteEntry(out, {0, 0, 0});
    }

    for (int y = tile.height - 1; y >= 0; --y) {
        for (int x = 0; x < stride; ++x) {
            out.push_back(x < tile.width ? tile.at(x, y) : 0);
        }
    }
    return out;
}

// ---- Icon -----------------------------------------------------------------------------------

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

Picture drawIcon()
{
    namespace g = plinkets::glyphs;
    // 1 and 2 above, 3 and 4 below, each digit centred on column 8 or 22.
    constexpr std::array<int, 2> lefts = {8 - 2, 22 - 2};
    constexpr std::array<int, 2> tops = {2, 19};
    Picture icon(iconSize, iconSize, iconField);
    for (std::size_t i = 0; i < g::iconDigits.size(); ++i) {
        stamp(icon, g::iconDigits[i], lefts[i % 2], tops[i / 2], iconInk);
    }
    return icon;
}

Bytes iconFile(const Picture& icon)
{
    const int colourStride = (icon.width * 4 + 31) / 32 * 4;
    const int maskStride = (icon.width + 31) / 32 * 4;
    const auto imageSize = static_cast<std::uint32_t>((colourStride + maskStride) * icon.height);

    Bytes out;
    putLE16(out, 0); // icon directory
    putLE16(out, 1); // of icons
    putLE16(out, 1); // holding one image
    out.push_back(static_cast<std::uint8_t>(icon.width));
    out.push_back(static_cast<std::uint8_t>(icon.height));
    out.push_back(static_cast<std::uint8_t>(iconPalette.size()));
    out.push_back(0);
    putLE16(out, 1); // planes
    putLE16(out, 4); // bits per pixel
    const auto infoAndPalette = static_cast<std::uint32_t>(40 + 4 * iconPalette.size());
    putLE32(out, infoAndPalette + imageSize);
    putLE32(out, 6 + 16); // the image follows the directory

    // The height counts the colour rows and the mask rows together.
    putInfoHeader(out, icon.width, 2 * icon.height, 4, imageSize, 0, 0);
    for (const Rgb& colour : iconPalette) {
        putPaletteEntry(out, colour);
    }
    for (int y = icon.height - 1; y >= 0; --y) {
        for (int x = 0; x < icon.width; x += 2) {
            out.push_back(static_cast<std::uint8_t>((icon.at(x, y) << 4U) | icon.at(x + 1, y)));
        }
    }
    // An empty transparency mask: every pixel opaque.
    out.insert(out.end(),
               static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(icon.height), 0);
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
    Bytes packed(compressBound(static_cast<uLong>(raw.size())));
    auto packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    Bytes header;
    putBE32(header, static_cast<std::uint32_t>(icon.width * scale));
    putBE32(header, static_cast<std::uint32_t>(icon.height * scale));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace

    png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return true;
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: plinkets_makepictures OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir / "tiles", error);
    if (error) {
        std::cerr << "plinkets_makepictures: cannot create " << (outDir / "tiles").string() << ": "
                  << error.message() << '\n';
        return 1;
    }

    bool ok = true;
    for (int value = 1; value <= 15; ++value) {
        const auto name = "tile" + std::to_string(value) + ".dib";
        ok = writeFile(outDir / "tiles" / name, tileBitmap(drawTile(value))) && ok;
    }
    const Picture icon = drawIcon();
    ok = writeFile(outDir / "plinkets.ico", iconFile(icon)) && ok;
    for (const auto& [scale, name] : {std::pair{1, "plinkets.png"}, std::pair{2, "plinkets-64.png"},
                                      std::pair{4, "plinkets-128.png"}}) {
        Bytes png;
        if (iconPng(icon, scale, png)) {
            ok = writeFile(outDir / name, png) && ok;
        } else {
            std::cerr << "plinkets_makepictures: cannot compress the icon\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
