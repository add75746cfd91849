#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

namespace fs = std::filesystem;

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
            EXPECT_EQ(GetPrivateProfileString(lookup.section, lookup.key, L"default  ", 2048, path), lookup.expected)
                << name << " " << WideToUtf8(lookup.key);
        }
    }
}

TEST_F(ProfileFileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"WELCOME", L"", 2048, Utf8ToWide((folder_ / "none.ini").string())),
              L"");
    EXPECT_EQ(GetPrivateProfileString(L"CONFIG", L"WELCOME", L"fallback \t", 2048, L""), L"fallback");
}

TEST_F(ProfileFileTest, ValuesAreCutToTheBuffer) {
    const std::wstring longValue(3000, L'x');
    const std::wstring path = Write("long.ini", WideToUtf8(L"[CONFIG]\nLONG=" + longValue + L"\nWIDE=ab\U0001F600\n"));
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

TEST(ProfileText, LegacyBytesThatAreNotUtf8AreReadAsGbk) {
    EXPECT_EQ(DecodeProfileText("\xd6\xd0\xce\xc4"), L"\u4e2d\u6587");
    EXPECT_EQ(DecodeProfileText("\xe4\xb8\xad"), L"\u4e2d");
    EXPECT_EQ(DecodeProfileText(""), L"");
}

}  // namespace
}  // namespace win
