/*
 * Checks GetPrivateProfileString on the same text stored as UTF-16 with or without byte order
 * mark, UTF-8 with or without mark, and the 936 code page. Sections and keys match without regard
 * to case or surrounding blanks. Only the first section of a name and the first occurrence of a
 * key count. Quotes are stripped only in pairs, and default and values are trimmed. Values are cut
 * to the buffer without splitting a surrogate pair, and the file is read again on every call.
 * CachedProfileSection must give the reader's answers while reloading only when the file changes.
 * DecodeProfileText falls back to the 936 code page for bytes that are not UTF-8.
 */
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

namespace fs = std::filesystem;

// Mixes CRLF, LF and a lone CR as line ends, repeats welcome in the same section, and opens a
// second CONFIG section whose LATE key must not be found.
const std::wstring kText =
    L"; chat templates\r\n"
    L"[Other]\r\n"
    L"WELCOME=wrong section\r\n"
    L"[ config ]\r\n"
    L"  Welcome =  <b>\u6b22\u8fce {NAME}</b>  \r\n"
    L"QUOTED=\"  kept blanks  \"\n"
    L"HALFQUOTED=\"open only\r"
    L"EMPTY=\r\n"
    L"welcome=second occurrence\r\n"
    L"[CONFIG]\r\n"
    L"LATE=second section of the same name\r\n";

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("profile_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::wstring Write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        // Binary mode writes the bytes exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8ToWide(path.string());
    }

    fs::path folder_;
};

std::string Encoded(unsigned codePage, const std::wstring& text) {
    std::string bytes;
    EXPECT_TRUE(WideToMultiByte(codePage, text, bytes));
    return bytes;
}

TEST_F(ProfileFileTest, EveryEncodingReadsAlike) {
    // Example: utf16le.ini has no mark at all and must still read as UTF-16.
    const std::pair<std::string, std::string> files[] = {
        {"utf16le_bom.ini", "\xFF\xFE" + WideToUtf16LE(kText)},
        {"utf16le.ini", WideToUtf16LE(kText)},
        {"utf16be_bom.ini", "\xFE\xFF" + Encoded(CP_UTF16BE, kText)},
        {"utf8_bom.ini", "\xEF\xBB\xBF" + WideToUtf8(kText)},
        {"utf8.ini", WideToUtf8(kText)},
        {"gbk.ini", Encoded(936, kText)},
    };
    struct Lookup {
        std::wstring section;
        std::wstring key;
        std::wstring expected;
    };
    const Lookup lookups[] = {
        {L"CONFIG", L"WELCOME", L"<b>\u6b22\u8fce {NAME}</b>"},
        {L"Config", L"welcome", L"<b>\u6b22\u8fce {NAME}</b>"},
        {L"CONFIG", L"QUOTED", L"  kept blanks  "},
        {L"CONFIG", L"HALFQUOTED", L"\"open only"},
        {L"CONFIG", L"EMPTY", L""},
        {L"CONFIG", L"LATE", L"default"},
        {L"CONFIG", L"MISSING", L"default"},
        {L"Other", L"welcome", L"wrong section"},
        {L"Nowhere", L"WELCOME", L"default"},
    };
    for (const auto& [name, bytes] : files) {
        const std::wstring path = Write(name, bytes);
        for (const auto& lookup : lookups) {
            // The default's trailing blanks are trimmed, so a miss returns "default".
            EXPECT_EQ(GetPrivateProfileString(lookup.section, lookup.key, L"default  ", 2048, path), lookup.expected)
                << name << " " << WideToUtf8(lookup.key);
        }
    }
}

TEST_F(ProfileFileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"WELCOME", L"", 2048, Utf8ToWide((folder_ / "none.ini").string())),
              L"");
    // An empty path also gives the default, with the tab trimmed as well.
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"WELCOME", L"fallback \t", 2048, L""), L"fallback");
}

TEST_F(ProfileFileTest, ValuesAreCutToTheBuffer) {
    const std::wstring longValue(3000, L'x');
    const std::wstring path = Write("long.ini", WideToUtf8(L"[CONFIG]\nLONG=" + longValue + L"\nWIDE=ab\U0001F600\n"));
    // At most buffer minus one units come back: 3000 x's become 2047, and a buffer of 0 gives
    // empty.
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"LONG", L"", 2048, path), std::wstring(2047, L'x'));
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"LONG", L"", 0, path), L"");
    // A character outside the BMP takes two units and is not split.
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"WIDE", L"", 4, path), L"ab");
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"WIDE", L"", 5, path), L"ab\U0001F600");
}

TEST_F(ProfileFileTest, FileIsReadAgainOnEveryCall) {
    const std::wstring path = Write("changing.ini", "[CONFIG]\nKEY=old\n");
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"KEY", L"", 2048, path), L"old");
    Write("changing.ini", "[CONFIG]\nKEY=new\n");
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"KEY", L"", 2048, path), L"new");
}

TEST_F(ProfileFileTest, CachedSectionAnswersAsTheReaderDoes) {
    // kText ends inside the second CONFIG section, so the appended WIDE line lands there.
    const std::wstring path = Write("cached.ini", WideToUtf8(kText) + "WIDE=ab\U0001F600\n");
    CachedProfileSection config(path, L"Config");
    for (const wchar_t* key :
         {L"WELCOME", L"welcome", L"QUOTED", L"HALFQUOTED", L"EMPTY", L"LATE", L"MISSING", L"WIDE"}) {
        for (const std::size_t buffer : {std::size_t{2048}, std::size_t{4}, std::size_t{0}}) {
            EXPECT_EQ(config.get(key, L"default  ", buffer),
                      GetPrivateProfileString(L"Config", key, L"default  ", buffer, path))
                << WideToUtf8(key) << " " << buffer;
        }
    }
    // 8 keys times 3 buffer sizes, 24 lookups in all, read the file only once.
    EXPECT_EQ(config.loads(), 1);
}

TEST_F(ProfileFileTest, CachedSectionIsReadAgainOnlyWhenTheFileChanges) {
    const std::wstring path = Write("templates.ini", "[CONFIG]\nKEY=old\nOTHER=x\n");
    CachedProfileSection templates(path, L"CONFIG");
    EXPECT_EQ(templates.get(L"KEY", L"", 2048), L"old");
    EXPECT_EQ(templates.get(L"OTHER", L"", 2048), L"x");
    EXPECT_EQ(templates.loads(), 1);

    // Rewritten at once with as many bytes: the file's times may not move.
    Write("templates.ini", "[CONFIG]\nKEY=new\nOTHER=x\n");
    // The rewritten value is seen, and the load count becomes 2.
    EXPECT_EQ(templates.get(L"KEY", L"", 2048), L"new");
    Write("templates.ini", "[CONFIG]\nKEY=new\nOTHER=x\n");
    // Writing the same bytes again leaves the load count at 2.
    EXPECT_EQ(templates.get(L"KEY", L"", 2048), L"new");
    EXPECT_EQ(templates.loads(), 2);

    // An older file changed in place: its change time moves.
    fs::last_write_time(WideToUtf8(path), fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(templates.get(L"KEY", L"", 2048), L"new");
    const auto written = fs::last_write_time(WideToUtf8(path));
    Write("templates.ini", "[CONFIG]\nKEY=now\nOTHER=x\n");
    // The write time is put back after the rewrite, and the change is still noticed.
    fs::last_write_time(WideToUtf8(path), written);
    EXPECT_EQ(templates.get(L"KEY", L"", 2048), L"now");

    fs::remove(WideToUtf8(path));
    // A removed file gives the default, and the file is read again once it reappears.
    EXPECT_EQ(templates.get(L"KEY", L"gone", 2048), L"gone");
    Write("templates.ini", "[CONFIG]\nKEY=back\n");
    EXPECT_EQ(templates.get(L"KEY", L"", 2048), L"back");
}

TEST(ProfileText, LegacyBytesThatAreNotUtf8AreReadAsGbk) {
    // Bytes that are not valid UTF-8 are read in the 936 code page; valid UTF-8 is read as UTF-8,
    // and empty input gives empty text.
    EXPECT_EQ(DecodeProfileText("\xd6\xd0\xce\xc4"), L"\u4e2d\u6587");
    EXPECT_EQ(DecodeProfileText("\xe4\xb8\xad"), L"\u4e2d");
    EXPECT_EQ(DecodeProfileText(""), L"");
}

}  // namespace
}  // namespace win
