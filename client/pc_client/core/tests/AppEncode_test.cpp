/*
 * Tests CAppEncode's text conversions, Base64, string helpers, printf-style formatting and QR-code
 * bitmap output against fixed expected values. Each test gets a fresh fixture: a temporary folder,
 * a route that points the per-user data folder at it, and an encoder built on that route. The
 * bitmap tests therefore write into a folder that is deleted afterwards. Helpers read a written
 * file back and decode its little-endian header fields. The QR tests encode the same text with
 * libqrencode directly and compare every pixel of the saved bitmap with its modules.
 */
#include "core/AppEncode.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <qrencode.h>
#include <string>
#include <vector>

#include "files/AppRoute.h"
#include "platform/win/TextCodec.h"

namespace {

// Makes a uniquely named directory under /tmp for one test and removes it, with everything inside,
// when destroyed.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = "/tmp/appencode_test_XXXXXX";
        // mkdtemp replaces the trailing X characters in place and returns null on failure. path_
        // is set only on success, so an empty path_ means no folder exists and the destructor does
        // nothing.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::wstring wide() const { return win::Utf8ToWide(path_); }

private:
    std::string path_;
};

// Sends the per-user data folder wherever the test wants it.
class RouteTo : public CAppRoute {
public:
    // The install root passed to the base is fixed; only the data folder is redirected, through
    // the getAppDataPath override.
    explicit RouteTo(std::wstring dataFolder) : CAppRoute(L"/opt/App/"), m_data(std::move(dataFolder)) {}
    std::wstring getAppDataPath() const override { return m_data; }

private:
    std::wstring m_data;
};

// Members are built in declaration order, and that order is required: route reads temp's path and
// encode is constructed from route, so moving either above its source would use an unbuilt object.
class AppEncodeTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Ends in a slash because the encoder appends the file name straight to the data path; the QR
    // test expects the folder plus "/wechatcode.bmp".
    RouteTo route{temp.wide() + L"/"};
    CAppEncode encode{route};
};

// Reads a whole file as bytes. A missing or unreadable file yields an empty vector, which the
// failure test uses to detect that nothing was written.
std::vector<uint8_t> ReadBytes(const std::wstring& path) {
    std::ifstream file(win::WideToUtf8(path), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Assembles four bytes lowest first, matching the little-endian BMP header; for example, bytes 36
// 00 00 00 give 54.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Conversions keep multi-byte and four-byte UTF-8 sequences byte for byte and overwrite the output
// rather than append to it. A null input counts as empty text and still succeeds.
TEST_F(AppEncodeTest, CodePageConversionsKeepEveryCharacter) {
    const std::string text = "abc 你好 😀 \xF0\xA0\x80\x80";
    std::string out = "old";
    EXPECT_TRUE(encode.utf8ToAnsi(text.c_str(), out));
    EXPECT_EQ(out, text);
    EXPECT_TRUE(encode.ansiToUtf8(text.c_str(), out));
    EXPECT_EQ(out, text);
    EXPECT_TRUE(encode.utf8ToAnsi(nullptr, out));
    EXPECT_EQ(out, "");
}

// An invalid lead byte and a sequence cut off at the end each become one three-byte replacement
// sequence. The second check compares through the wide form, where the truncated input decodes to
// exactly one U+FFFD.
TEST_F(AppEncodeTest, UndecodableBytesBecomeReplacementCharacters) {
    std::string out;
    EXPECT_TRUE(
        encode.utf8ToAnsi("a\xFF"
                          "b\xC3",
                          out));
    EXPECT_EQ(out,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_TRUE(encode.ansiToUtf8("\xE4\xBD", out));
    EXPECT_EQ(win::Utf8ToWide(out), L"\uFFFD");
}

// Output is padded with '=' to a multiple of four: one byte gives two characters plus "==", two
// bytes give three plus "=", and three bytes give four with no padding. An empty input fails and
// clears the output.
TEST_F(AppEncodeTest, Base64EncodeWritesTheFill) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"A", "QQ=="},  {"AB", "QUI="}, {"ABC", "QUJD"}, {"ABCD", "QUJDRA=="}, {std::string("\0\xFF\xFE", 3), "AP/+"},
        {"你", "5L2g"},
    };
    for (const auto& [bytes, base64] : cases) {
        std::string out;
        EXPECT_TRUE(encode.base64Encode(bytes, out));
        EXPECT_EQ(out, base64);
    }
    std::string out = "old";
    EXPECT_FALSE(encode.base64Encode("", out));
    EXPECT_EQ(out, "");
}

// Decoding accepts full, partial or missing padding after the last group, so "QQ", "QQ=" and
// "QQ==" all give "A". Padding adds no bytes, while "AAAA" shows that zero bytes are real data.
TEST_F(AppEncodeTest, Base64DecodeYieldsNoBytesForTheFill) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"QUJD", "ABC"},
        {"QQ", "A"},
        {"QQ==", "A"},
        {"QQ=", "A"},
        {"QUI", "AB"},
        {"QUI=", "AB"},
        {"QUJDRA", "ABCD"},
        {"AP/+", std::string("\0\xFF\xFE", 3)},
        {"AAAA", std::string(3, '\0')},
    };
    for (const auto& [base64, bytes] : cases) {
        std::string out;
        EXPECT_TRUE(encode.base64Decode(base64, out)) << base64;
        EXPECT_EQ(out, bytes) << base64;
    }
}

// Rejected inputs include whitespace or newlines, a lone leftover character, '=' inside or beyond
// the final group, bytes outside the alphabet, and empty text. On failure the output keeps its old
// value, which is checked for every non-empty input.
TEST_F(AppEncodeTest, Base64DecodeRefusesBadTextAndLeavesTheOutput) {
    for (const std::string bad :
         {"QQ==\n", "QU JD", "Q", "Q=", "====", "QQ=A", "Q===", "QUJD====", "5L2g\xE4", "QU-D", ""}) {
        std::string out = "kept";
        EXPECT_FALSE(encode.base64Decode(bad, out)) << bad;
        if (!bad.empty()) {
            EXPECT_EQ(out, "kept") << bad;
        }
    }
}

TEST_F(AppEncodeTest, Base64RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Lengths 1, 38, 75 and so on up to 223 have remainders 1, 2 and 0 mod 3, so every padding
    // ending is round-tripped.
    for (size_t length = 1; length <= bytes.size(); length += 37) {
        std::string text, back;
        ASSERT_TRUE(encode.base64Encode(bytes.substr(0, length), text));
        ASSERT_TRUE(encode.base64Decode(text, back));
        EXPECT_EQ(back, bytes.substr(0, length));
    }
}

// Appends rather than replaces, as the leading "x" shows. It puts "{n}" between characters but not
// after the last, keeps the emoji whole, and adds nothing for empty input.
TEST_F(AppEncodeTest, VerticalTextBreaksBetweenCharacters) {
    std::wstring out = L"x";
    EXPECT_TRUE(encode.toVerticalText(L"ab", out));
    EXPECT_EQ(out, L"xa{n}b");
    out.clear();
    EXPECT_TRUE(encode.toVerticalText(L"😀中", out));
    EXPECT_EQ(out, L"😀{n}中");
    out.clear();
    EXPECT_TRUE(encode.toVerticalText(L"", out));
    EXPECT_EQ(out, L"");
}

// The check ignores case and looks only after the final dot. So ".zip" alone counts, a name with
// no dot does not, and a later ".bak" hides an earlier ".zip".
TEST_F(AppEncodeTest, IsZipFileLooksAtTheLastExtension) {
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"/opt/App/prop/GIFT.ZIP", true},
        {L"gift.zip", true},
        {L"礼物.Zip", true},
        {L"gift.zip.bak", false},
        {L"zip", false},
        {L".zip", true},
        {L"gift.zi", false},
        {L"", false},
    };
    for (const auto& [path, zip] : cases) EXPECT_EQ(encode.isZipFile(path), zip) << win::WideToUtf8(path);
}

// Unlike isZipFile this is case-sensitive. An empty suffix always matches, and a suffix longer
// than the text never does.
TEST_F(AppEncodeTest, EndsWithComparesTheTail) {
    EXPECT_TRUE(encode.endsWith(L"hello.gif", L".gif"));
    EXPECT_TRUE(encode.endsWith(L"abc", L""));
    EXPECT_TRUE(encode.endsWith(L"abc", L"abc"));
    EXPECT_FALSE(encode.endsWith(L"bc", L"abc"));
    EXPECT_FALSE(encode.endsWith(L"hello.GIF", L".gif"));
}

// replaceText edits its argument in place and returns it. The search resumes after each inserted
// value, so a value containing the placeholder, or "aa" replacing "a", is not expanded again. An
// empty placeholder leaves the text alone.
TEST_F(AppEncodeTest, PlaceholdersAreReplacedLeftToRightOnce) {
    struct Case {
        std::wstring text, placeholder, value, result;
    };
    const std::vector<Case> cases = {
        {L"<{A}> and <{A}>", L"<{A}>", L"x", L"x and x"},
        {L"<{A}><{A}>", L"<{A}>", L"[<{A}>]", L"[<{A}>][<{A}>]"},
        {L"aaa", L"a", L"aa", L"aaaaaa"},
        {L"none here", L"<{A}>", L"x", L"none here"},
        {L"", L"<{A}>", L"x", L""},
        {L"keep <{A}>", L"", L"x", L"keep <{A}>"},
        {L"名字：<{NAME}>", L"<{NAME}>", L"😀用户", L"名字：😀用户"},
        {L"<{A}>", L"<{A}>", L"", L""},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(&encode.replaceText(text, c.placeholder, c.value), &text);
        EXPECT_EQ(text, c.result) << win::WideToUtf8(c.text);
    }
    std::wstring text = L"<{N}>/<{N}>";
    // replaceInt and replaceInt64 return the edited text; the int64 minimum must be written with
    // all its digits.
    EXPECT_EQ(encode.replaceInt(text, L"<{N}>", -42), L"-42/-42");
    text = L"<{N}>";
    EXPECT_EQ(encode.replaceInt64(text, L"<{N}>", std::numeric_limits<int64_t>::min()), L"-9223372036854775808");
}

// Spaces, tabs, CR and LF are trimmed. Text made only of line breaks, or a lone tab, comes back
// unchanged, while a space before the breaks lets all of it go.
TEST_F(AppEncodeTest, TrimsRemoveBlanksAndBreaksButKeepPureBreaks) {
    struct Case {
        std::wstring text, left, right, both;
    };
    const std::vector<Case> cases = {
        {L"  a b \t", L"a b \t", L"  a b", L"a b"},
        {L"\r\n", L"\r\n", L"\r\n", L"\r\n"},
        {L"\t", L"\t", L"\t", L"\t"},
        {L" \r\n", L"", L"", L""},
        {L"   ", L"", L"", L""},
        {L"", L"", L"", L""},
        {L"\n中文 \n", L"中文 \n", L"\n中文", L"中文"},
    };
    for (const auto& c : cases) {
        std::wstring left = c.text, right = c.text, both = c.text;
        EXPECT_EQ(encode.trimLeft(left), c.left) << win::WideToUtf8(c.text);
        EXPECT_EQ(encode.trimRight(right), c.right) << win::WideToUtf8(c.text);
        EXPECT_EQ(encode.trim(both), c.both) << win::WideToUtf8(c.text);
    }
}

// Commas separate groups of three digits counted from the right, and the minus sign stays outside
// the groups, even for the int64 minimum. formatSpacedDigits follows every digit, the last
// included, with a space.
TEST_F(AppEncodeTest, NumberFormats) {
    const std::vector<std::pair<int64_t, std::wstring>> thousands = {
        {1234567, L"1,234,567"},
        {999, L"999"},
        {0, L"0"},
        {1000, L"1,000"},
        {100, L"100"},
        {-1234, L"-1,234"},
        {-123, L"-123"},
        {std::numeric_limits<int64_t>::min(), L"-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : thousands) EXPECT_EQ(encode.formatThousands(value), text) << value;
    EXPECT_EQ(encode.formatSpacedDigits(305), L"3 0 5 ");
    EXPECT_EQ(encode.formatSpacedDigits(0), L"0 ");
}

// Here %s takes a wide string and %S a narrow one, and widths count characters: "%-4s" pads the
// single emoji with three spaces. A 10000-character argument comes through whole, and a null
// format gives empty text.
TEST_F(AppEncodeTest, FormatTakesWideTextForPercentS) {
    EXPECT_EQ(encode.format(L"您还可以输入%d个字符", 12), L"您还可以输入12个字符");
    EXPECT_EQ(encode.format(L"%su_%d.gif", L"/opt/App/level/", 3), L"/opt/App/level/u_3.gif");
    EXPECT_EQ(encode.format(L"[%-4s|%c|%S|%lld|%5.1f|%%]", L"😀", L'中', "ab", 1LL << 40, 2.25),
              L"[😀   |中|ab|1099511627776|  2.2|%]");
    const std::wstring longText(10000, L'长');
    EXPECT_EQ(encode.format(L"%s!", longText.c_str()), longText + L"!");
    EXPECT_EQ(encode.format(nullptr), L"");
}

// "hello" at the highest error-correction level fits a 21-module symbol. Each module is drawn as a
// 5 by 5 pixel block, so the image is 105 pixels square.
TEST_F(AppEncodeTest, QrBitmapHasTheHeaderAndModulesTopRowFirst) {
    const std::wstring text = L"hello";
    std::vector<std::wstring> calls;
    encode.saveQrCodeBitmap(text, [&](const std::wstring& path) { calls.push_back(path); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], temp.wide() + L"/wechatcode.bmp");

    QRcode* code = QRcode_encodeString("hello", 0, QR_ECLEVEL_H, QR_MODE_8, 1);
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(code->width, 21);
    const std::vector<uint8_t> file = ReadBytes(calls[0]);
    // 105 pixels times 3 bytes is 315, padded to the next multiple of four: 316.
    const uint32_t rowBytes = 316;
    // 54 header bytes plus 105 rows of 316 bytes makes 33234 bytes.
    ASSERT_EQ(file.size(), 54u + rowBytes * 105);
    // The header holds the total size, a reserved zero and the pixel data offset of 54, then a
    // 40-byte info header with width 105 and height -105, meaning rows are stored top first. After
    // that come one plane and 24 bits per pixel; the remaining fields are zero.
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Le32(file, 2), file.size());
    EXPECT_EQ(Le32(file, 6), 0u);
    EXPECT_EQ(Le32(file, 10), 54u);
    EXPECT_EQ(Le32(file, 14), 40u);
    EXPECT_EQ(Le32(file, 18), 105u);
    EXPECT_EQ(static_cast<int32_t>(Le32(file, 22)), -105);
    EXPECT_EQ(Le16(file, 26), 1);
    EXPECT_EQ(Le16(file, 28), 24);
    for (size_t offset = 30; offset < 54; ++offset) EXPECT_EQ(file[offset], 0) << offset;

    int mismatches = 0;
    for (uint32_t y = 0; y < 105; ++y) {
        const uint8_t* row = file.data() + 54 + y * rowBytes;
        for (uint32_t x = 0; x < 105; ++x) {
            // libqrencode marks a dark module in the low bit of its data byte; dividing the pixel
            // coordinates by the 5-pixel block size finds the module.
            bool dark = code->data[(y / 5) * 21 + x / 5] & 1;
            for (int channel = 0; channel < 3; ++channel) mismatches += row[x * 3 + channel] != (dark ? 0 : 0xFF);
        }
        // The single padding byte at the end of each row is written as 0xFF.
        mismatches += row[315] != 0xFF;
    }
    EXPECT_EQ(mismatches, 0);
    // The finder pattern's corner is dark, at the top left of the image.
    EXPECT_EQ(file[54], 0);
    QRcode_free(code);
}

TEST_F(AppEncodeTest, QrBitmapKeepsTextBeyondTheBasicPlane) {
    bool called = false;
    encode.saveQrCodeBitmap(L"https://pay.example/q?单=😀", [&](const std::wstring&) { called = true; });
    EXPECT_TRUE(called);
    const std::vector<uint8_t> file = ReadBytes(temp.wide() + L"/wechatcode.bmp");
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(Le32(file, 2), file.size());
}

// 4000 characters exceed what a QR symbol holds, and empty text is refused; neither case writes
// the file or calls back.
TEST_F(AppEncodeTest, QrBitmapFailuresGiveNoCallback) {
    int calls = 0;
    auto count = [&](const std::wstring&) { ++calls; };
    encode.saveQrCodeBitmap(std::wstring(4000, L'x'), count);
    encode.saveQrCodeBitmap(L"", count);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ReadBytes(temp.wide() + L"/wechatcode.bmp").empty());

    // A regular file named "file" sits where the data folder should be, so the bitmap cannot be
    // written and the callback stays uncalled.
    std::ofstream(win::WideToUtf8(temp.wide() + L"/file")) << "x";
    RouteTo blocked(temp.wide() + L"/file/");
    CAppEncode blockedEncode(blocked);
    blockedEncode.saveQrCodeBitmap(L"hello", count);
    EXPECT_EQ(calls, 0);

    // A null callback is accepted, and the bitmap is still written.
    encode.saveQrCodeBitmap(L"hello", nullptr);
    EXPECT_FALSE(ReadBytes(temp.wide() + L"/wechatcode.bmp").empty());
}

}  // namespace
