// The resources inside the built plinkets.exe, read back the way Windows reads them: the tile
// pictures, the icon, the manifest and the version information.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include <windows.h>

namespace {

using Bytes = std::vector<unsigned char>;

// The build passes the paths of the program and of the files its resources come from.
constexpr char kExe[] = PLINKETS_EXE;
constexpr char kResDir[] = PLINKETS_RES_DIR;
constexpr char kManifest[] = PLINKETS_MANIFEST;

const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring widen(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

std::uint16_t word(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t dword(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(word(bytes, at) |
                                      static_cast<std::uint32_t>(word(bytes, at + 2)) << 16);
}

// Equal bytes; otherwise the sizes and the first offset where they differ, rather than every byte.
::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, differing from offset " << at;
}

// plinkets.exe mapped as a file of resources: its code does not run.
class Resources : public ::testing::Test {
protected:
    Resources()
        : m_module(LoadLibraryExW(widen(kExe).c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE),
                   &FreeLibrary)
    {
    }

    void SetUp() override { ASSERT_NE(m_module.get(), nullptr) << "cannot load " << kExe; }

    HMODULE module() const { return m_module.get(); }

    // The bytes of the US English resource of this type and id; empty when there is none.
    Bytes resource(LPCWSTR type, WORD id) const
    {
        HRSRC found = FindResourceExW(module(), type, MAKEINTRESOURCEW(id), kUsEnglish);
        if (found == nullptr) {
            return {};
        }
        const auto* data =
            static_cast<const unsigned char*>(LockResource(LoadResource(module(), found)));
        return {data, data + SizeofResource(module(), found)};
    }

    // The ids of every resource of this type. The enumeration hands the list to its callback as
    // an integer, the API's one parameter for it.
    std::vector<WORD> ids(LPCWSTR type) const
    {
        std::vector<WORD> found;
        EnumResourceNamesW(
            module(), type,
            [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
                if (IS_INTRESOURCE(name)) {
                    // NOLINTNEXTLINE(performance-no-int-to-ptr)
                    reinterpret_cast<std::vector<WORD>*>(list)->push_back(
                        static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
                }
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&found));
        return found;
    }

private:
    std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> m_module;
};

// Each tile picture is the stored file byte for byte, and Windows takes it for a 50 by 50
// bitmap; there is a bitmap for every id 1 to 15 and for no other.
TEST_F(Resources, TilePicturesAreTheStoredBitmaps)
{
    for (WORD id = 1; id <= 15; ++id) {
        SCOPED_TRACE("tile picture " + std::to_string(id));
        const Bytes stored =
            readFile(std::string(kResDir) + "/tiles/tile" + std::to_string(id) + ".dib");
        ASSERT_EQ(stored.size(), 3664U);
        EXPECT_TRUE(sameBytes(resource(RT_BITMAP, id), stored));

        const std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> bitmap(
            static_cast<HBITMAP>(LoadImageW(module(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION)),
            &DeleteObject);
        ASSERT_NE(bitmap.get(), nullptr);
        BITMAP info{};
        ASSERT_NE(GetObjectW(bitmap.get(), sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, 50);
        EXPECT_EQ(info.bmHeight, 50);
    }
    const std::vector<WORD> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(ids(RT_BITMAP), expected);
}

// The icon is res/plinkets.ico: the one icon group, id 1, lists the file's images with their
// sizes and colours, and each image resource is the file's image byte for byte.
TEST_F(Resources, IconIsTheStoredIcon)
{
    EXPECT_EQ(ids(RT_GROUP_ICON), std::vector<WORD>{1});

    const Bytes file = readFile(std::string(kResDir) + "/plinkets.ico");
    const Bytes group = resource(RT_GROUP_ICON, 1);
    // Both start with reserved 0, type 1 (icon) and the image count; the file's entries are 16
    // bytes long and end in the image's offset, the group's 14 and end in the image's id.
    ASSERT_GE(file.size(), 6U);
    ASSERT_GE(group.size(), 6U);
    EXPECT_EQ(Bytes(group.begin(), group.begin() + 6), Bytes(file.begin(), file.begin() + 6));
    const std::size_t count = word(file, 4);
    ASSERT_GE(count, 1U);
    ASSERT_EQ(group.size(), 6 + 14 * count);
    for (std::size_t image = 0; image < count; ++image) {
        SCOPED_TRACE("icon image " + std::to_string(image));
        const std::size_t fileEntry = 6 + 16 * image;
        const std::size_t groupEntry = 6 + 14 * image;
        // Width, height, colours, reserved, planes, bits per pixel and size.
        EXPECT_EQ(Bytes(group.begin() + static_cast<std::ptrdiff_t>(groupEntry),
                        group.begin() + static_cast<std::ptrdiff_t>(groupEntry + 12)),
                  Bytes(file.begin() + static_cast<std::ptrdiff_t>(fileEntry),
                        file.begin() + static_cast<std::ptrdiff_t>(fileEntry + 12)));
        const std::size_t size = dword(file, fileEntry + 8);
        const std::size_t offset = dword(file, fileEntry + 12);
        ASSERT_LE(offset + size, file.size());
        EXPECT_TRUE(sameBytes(resource(RT_ICON, word(group, groupEntry + 12)),
                              Bytes(file.begin() + static_cast<std::ptrdiff_t>(offset),
                                    file.begin() + static_cast<std::ptrdiff_t>(offset + size))));
    }

    // And Windows makes an icon of it.
    HICON icon = LoadIconW(module(), MAKEINTRESOURCEW(1));
    EXPECT_NE(icon, nullptr);
}

// The manifest that Windows reads when it starts the program is win32/plinkets.manifest.
TEST_F(Resources, ManifestIsTheProgramsOwn)
{
    EXPECT_EQ(ids(RT_MANIFEST), std::vector<WORD>{1});
    EXPECT_TRUE(sameBytes(resource(RT_MANIFEST, 1), readFile(kManifest)));
}

// The version information as Explorer shows it: the numbers 1.0.0.13, their text form
// 1.00.0013, the names and the description, in US English.
TEST(VersionInformation, CarriesTheProjectsVersionAndNames)
{
    const std::wstring exe = widen(kExe);
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
    ASSERT_NE(size, 0U);
    std::vector<unsigned char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDU);
    const DWORD high = static_cast<DWORD>(PLINKETS_VERSION_MAJOR) << 16 | PLINKETS_VERSION_MINOR;
    const DWORD low = PLINKETS_VERSION_REVISION;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0U);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4U);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], kUsEnglish);
    EXPECT_EQ(translation[1], 1200); // Unicode

    // The text form: major, the minor in two digits and the revision in four.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%d.%02d.%04d", PLINKETS_VERSION_MAJOR,
                  PLINKETS_VERSION_MINOR, PLINKETS_VERSION_REVISION);
    const struct {
        const wchar_t* name;
        std::string expected;
    } strings[] = {
        {L"FileVersion", text.data()},         {L"ProductVersion", text.data()},
        {L"ProductName", "plinkets"},          {L"InternalName", "PLINKETS"},
        {L"OriginalFilename", "plinkets.exe"}, {L"FileDescription", PLINKETS_DESCRIPTION},
    };
    for (const auto& string : strings) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + string.name;
        SCOPED_TRACE(std::string(string.expected));
        ASSERT_TRUE(VerQueryValueW(info.data(), path.c_str(), &value, &length));
        // The length counts the closing zero.
        EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value), length - 1),
                  widen(string.expected));
    }
}

} // namespace
