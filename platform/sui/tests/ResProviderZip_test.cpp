// Zip packages: passwords, the index, and damaged or hostile files.
#include <gtest/gtest.h>

#include <fstream>

#include "TestPackage.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"

namespace sui {
namespace {

// The password of the locked test packages.
const std::string kPassword = "3f7a9d21-6be0-4c58-a1f2-9e04a6b5c3e8";

SPackageWriter Sample() {
    SPackageWriter writer;
    writer.AddResource("LAYOUT", "AnimCfg", "layout/AnimCfg.xml", "<SOUI><root/></SOUI>");
    return writer;
}

bool Opens(const std::wstring& path, const std::string& password) {
    // A fresh provider for each call, so no state carries between cases.
    SResProviderZip provider;
    return provider.Init(path, password);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream(win::WideToUtf8(path), std::ios::binary) << bytes;
}

TEST(ResProviderZip, OpensWithItsPasswordOnly) {
    test::TempDir dir;
    auto locked = test::WritePackage(Sample(), dir, "locked.zip", kPassword);
    auto open = test::WritePackage(Sample(), dir, "open.zip", "");
    struct Case {
        const std::wstring* path;
        std::string password;
        bool opens;
    } cases[] = {{&locked, kPassword, true},
                 {&locked, "another", false},
                 {&locked, "", false},
                 {&open, "", true},
                 {&open, kPassword, true}};
    for (const auto& c : cases) EXPECT_EQ(Opens(*c.path, c.password), c.opens) << c.password;
}

TEST(ResProviderZip, ReadsEntriesThroughTheIndex) {
    test::TempDir dir;
    SResProviderZip provider;
    ASSERT_TRUE(provider.Init(test::WritePackage(Sample(), dir, "p.zip", kPassword), kPassword));
    std::string bytes;
    EXPECT_TRUE(provider.HasResource(L"layout", L"AnimCfg"));
    // The type matches without case, the name only exactly.
    EXPECT_FALSE(provider.HasResource(L"LAYOUT", L"animcfg"));
    ASSERT_TRUE(provider.GetRawBuffer(L"LAYOUT", L"AnimCfg", bytes));
    EXPECT_EQ(bytes, "<SOUI><root/></SOUI>");
}

TEST(ResProviderZip, AWrongPasswordWhoseCheckBytePassesStillFails) {
    test::TempDir dir;
    SPackageWriter writer;
    std::string payload(4000, 'a');
    // The payload varies its letters by index rather than repeating one character.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>('a' + (i * 7919) % 26);
    writer.AddResource("LAYOUT", "AnimCfg", "a.xml", payload);
    auto path = test::WritePackage(writer, dir, "p.zip", kPassword);
    // About one wrong password in 256 passes the one-byte check; every one of
    // them must still be refused.
    int passedCheck = 0;
    int code = 0;
    // libzip opens the index entry directly, to find wrong passwords that libzip's open call
    // accepts; the one-byte check lets through roughly one in 256, about a dozen of 3000.
    zip_t* zip = zip_open(win::WideToUtf8(path).c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(zip, nullptr);
    for (int i = 0; i < 3000; ++i) {
        std::string wrong = "wrong-" + std::to_string(i);
        zip_file_t* file = zip_fopen_encrypted(zip, "uires.idx", 0, wrong.c_str());
        if (!file) continue;
        zip_fclose(file);
        ++passedCheck;
        EXPECT_FALSE(Opens(path, wrong)) << wrong;
    }
    zip_discard(zip);
    // At least one wrong password must get past libzip's open, or the loop tested nothing.
    EXPECT_GT(passedCheck, 0);
}

TEST(ResProviderZip, DamagedAndHostileFilesAreRefused) {
    test::TempDir dir;
    auto good = test::WritePackage(Sample(), dir, "good.zip", kPassword);
    std::ifstream in(win::WideToUtf8(good), std::ios::binary);
    // The whole good package in memory, halved below for the truncated case.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});

    SPackageWriter noIndexTarget;
    // An entry the index does not list: the package opens but the layout lookup fails.
    noIndexTarget.AddEntry("a.xml", "<x/>");
    SPackageWriter escaping;
    // An index entry naming a path with ".." makes Init refuse the whole package.
    escaping.AddResource("LAYOUT", "AnimCfg", "../a.xml", "<x/>");
    SPackageWriter bomb;
    // One byte over kMaxEntrySize: the package opens but reading the entry fails.
    bomb.AddResource("LAYOUT", "AnimCfg", "a.xml", std::string(SResProviderZip::kMaxEntrySize + 1, ' '));

    struct Case {
        const char* what;
        std::wstring path;
        bool opens;
        bool readsLayout;
    } cases[] = {
        {"missing file", dir.file("none.zip"), false, false},
        {"empty file", dir.file("empty.zip"), false, false},
        {"not a zip", dir.file("text.zip"), false, false},
        {"truncated", dir.file("cut.zip"), false, false},
        {"index naming a path outside", test::WritePackage(escaping, dir, "esc.zip", ""), false, false},
        {"no layout listed", test::WritePackage(noIndexTarget, dir, "noidx.zip", ""), true, false},
        {"entry inflating too far", test::WritePackage(bomb, dir, "bomb.zip", ""), true, false},
    };
    // Files are written after the table is built; the paths are only names until Init runs in the
    // loop, and "none.zip" is never written.
    WriteBytes(dir.file("empty.zip"), "");
    WriteBytes(dir.file("text.zip"), "this is not a zip file at all");
    WriteBytes(dir.file("cut.zip"), bytes.substr(0, bytes.size() / 2));
    for (const auto& c : cases) {
        SResProviderZip provider;
        EXPECT_EQ(provider.Init(c.path, ""), c.opens) << c.what;
        std::string out;
        EXPECT_EQ(provider.GetRawBuffer(L"LAYOUT", L"AnimCfg", out), c.readsLayout) << c.what;
    }
}

// Sets a general purpose flag of the entry `name` in the central directory.
void SetEntryFlag(std::string& zip, const std::string& name, unsigned flag) {
    const std::string header("PK\x01\x02", 4);
    // Scans for every central directory header signature; following the zip layout, the name
    // length is read little-endian at offsets 28 and 29, the name begins at 46 and the general
    // purpose flags sit at 8.
    for (size_t at = zip.find(header); at != std::string::npos; at = zip.find(header, at + 1)) {
        const auto byte = [&](size_t offset) { return static_cast<unsigned char>(zip[at + offset]); };
        const size_t nameLength = byte(28) | byte(29) << 8;
        // Only the central directory copy of the flags changes; the local header is left as it
        // was.
        if (zip.compare(at + 46, nameLength, name) == 0) zip[at + 8] = static_cast<char>(byte(8) | flag);
    }
}

TEST(ResProviderZip, AnEntryOfAnUnknownCipherIsRefusedUnopened) {
    std::string bytes = Sample().WriteToMemory(kPassword);
    // Strong encryption, which the zip library does not read; opening such
    // an entry leaks inside the library (the sanitizer build sees it).
    constexpr unsigned kStrongEncryption = 0x40;
    SetEntryFlag(bytes, "layout/AnimCfg.xml", kStrongEncryption);
    SResProviderZip provider;
    // The package itself still opens; the refusal comes when the flagged entry is read, and the
    // output stays empty.
    ASSERT_TRUE(provider.InitFromMemory(bytes, kPassword));
    std::string out;
    EXPECT_FALSE(provider.GetRawBuffer(L"LAYOUT", L"AnimCfg", out));
    EXPECT_TRUE(out.empty());
}

TEST(ResIndex, EntryPathsStayInsideThePackage) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {{"a.xml", true}, {"img/a.png", true}, {"../a", false}, {"/a", false},
                 {"a//b", false}, {"a\\b", false},     {"./a", false},  {"", false}};
    // A relative path with single forward slashes passes; a leading "/" or "./", "..", an empty
    // segment, a backslash or empty text is refused.
    for (const auto& c : cases) EXPECT_EQ(ResIndex::IsSafeEntryPath(c.path), c.safe) << c.path;
}

}  // namespace
}  // namespace sui
