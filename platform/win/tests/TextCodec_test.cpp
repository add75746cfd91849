/*
 * Tests conversions between wide strings and UTF-8, UTF-16, UTF-16LE bytes, the ANSI form and
 * numbered code pages. Round trips must keep every character, and bad input in either direction
 * becomes U+FFFD replacement characters. Unknown code pages fail and leave the output empty. A
 * lossy encode reports through usedDefault that it substituted a default character.
 */
#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(TextCodec, Utf8RoundTripsEveryPlane) {
    const std::wstring text = L"abc \u00e9\u4e2d\u6587 \U0001F600 \0tail";
    const std::wstring withZero(text.data(), text.size());
    // The round trip through UTF-8 must give back the same wide string, including the character
    // outside the basic plane.
    EXPECT_EQ(Utf8ToWide(WideToUtf8(withZero)), withZero);
    EXPECT_EQ(WideToUtf8(L"\u4e2d"), "\xe4\xb8\xad");
    EXPECT_EQ(WideToUtf8(L"\U0001F600"), "\xf0\x9f\x98\x80");
}

TEST(TextCodec, BadUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::wstring wide;
    };
    // Per the expected strings, a stray byte gives one replacement character and a sequence cut
    // short gives one for the whole run. Overlong, surrogate-encoding and above-range sequences
    // give one for each byte: 2, 3 and 4 here.
    const Case cases[] = {
        {"a\xff"
         "b",
         L"a\ufffdb"},
        {"\xe4\xb8", L"\ufffd"},  // cut short at the end
        {"\xe4\xb8"
         "A",
         L"\ufffdA"},                                       // cut short before ASCII
        {"\xc0\xaf", L"\ufffd\ufffd"},                      // overlong
        {"\xed\xa0\x80", L"\ufffd\ufffd\ufffd"},            // encoded surrogate
        {"\xf4\x90\x80\x80", L"\ufffd\ufffd\ufffd\ufffd"},  // above U+10FFFF
        {"\x80", L"\ufffd"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToWide(c.bytes), c.wide) << c.bytes;
}

TEST(TextCodec, WideSurrogatesJoinInPairsAndReplaceAlone) {
    // A high surrogate followed by a low one joins into a single four-byte UTF-8 sequence.
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    EXPECT_EQ(WideToUtf8(pair), "\xf0\x9f\x98\x80");
    // A low surrogate with no high one before it, and a high surrogate at the very end, each
    // become one replacement character in both UTF-8 and UTF-16 output.
    const std::wstring lone = {L'a', wchar_t(0xDC00), L'b', wchar_t(0xD800)};
    EXPECT_EQ(WideToUtf8(lone),
              "a\xef\xbf\xbd"
              "b\xef\xbf\xbd");
    EXPECT_EQ(WideToUtf16(lone), (std::u16string{u'a', 0xFFFD, u'b', 0xFFFD}));
    // 0x110000 is one past the last code point, so its encoded form decodes back to a single
    // replacement character.
    const std::wstring tooLarge = {wchar_t(0x110000)};
    EXPECT_EQ(Utf8ToWide(WideToUtf8(tooLarge)), L"\ufffd");
}

TEST(TextCodec, Utf16FormsRoundTrip) {
    const std::wstring text = L"x\u4e2d\U0001F600";
    EXPECT_EQ(WideToUtf16(text), u"x\u4e2d\U0001F600");
    EXPECT_EQ(Utf16ToWide(u"x\u4e2d\U0001F600"), text);
    // Little-endian order puts the low byte of each unit first, so 'A' is followed by a zero byte.
    EXPECT_EQ(WideToUtf16LE(L"A\u4e2d"), std::string("A\0\x2d\x4e", 4));
    EXPECT_EQ(Utf16LEToWide(WideToUtf16LE(text)), text);
    // Three bytes leave an odd final byte, and that byte becomes one replacement character.
    EXPECT_EQ(Utf16LEToWide(std::string("A\0B", 3)), L"A\ufffd");
    EXPECT_EQ(Utf16ToWide(std::u16string{0xDE00, u'z'}), L"\ufffdz");
}

TEST(TextCodec, AnsiIsUtf8) {
    EXPECT_EQ(WideToAnsi(L"\u4e2d\u6587"), WideToUtf8(L"\u4e2d\u6587"));
    EXPECT_EQ(AnsiToWide("\xe4\xb8\xad"), L"\u4e2d");
}

TEST(TextCodec, CodePagesByNumber) {
    struct Case {
        unsigned page;
        std::string bytes;
        std::wstring wide;
    };
    const Case cases[] = {
        {CP_ACP, "\xe4\xb8\xad", L"\u4e2d"},
        {CP_UTF8, "\xe4\xb8\xad", L"\u4e2d"},
        {936, "\xd6\xd0\xce\xc4", L"\u4e2d\u6587"},
        {950, "\xa4\xa4", L"\u4e2d"},
        {932, "\x82\xa0", L"\u3042"},
        {949, "\xb0\xa1", L"\uac00"},
        {1251, "\xc0", L"\u0410"},
        {1252, "\x80", L"\u20ac"},
        {28591, "\xe9", L"\u00e9"},
        {28605, "\xa4", L"\u20ac"},
        {20127, "ok", L"ok"},
        {874, "\xa1", L"\u0e01"},
        {1200, std::string("A\0", 2), L"A"},
        {1201, std::string("\0A", 2), L"A"},
    };
    // Each case must decode to the wide text and encode back to the same bytes. usedDefault starts
    // true so the test can see the encoder clear it when nothing was lost.
    for (const auto& c : cases) {
        EXPECT_TRUE(IsValidCodePage(c.page)) << c.page;
        std::wstring wide;
        EXPECT_TRUE(MultiByteToWide(c.page, c.bytes, wide)) << c.page;
        EXPECT_EQ(wide, c.wide) << c.page;
        std::string bytes;
        bool usedDefault = true;
        EXPECT_TRUE(WideToMultiByte(c.page, c.wide, bytes, &usedDefault)) << c.page;
        EXPECT_EQ(bytes, c.bytes) << c.page;
        EXPECT_FALSE(usedDefault) << c.page;
    }
}

TEST(TextCodec, EveryListedCodePageOpens) {
    const unsigned pages[] = {37,    437,   500,   737,   775,   850,   852,   855,   857,   860,   861,   862,   863,
                              864,   865,   866,   869,   870,   875,   1026,  1140,  1141,  1142,  1143,  1144,  1145,
                              1146,  1147,  1148,  1149,  1253,  1254,  1255,  1256,  1257,  1258,  1361,  10000, 10007,
                              12000, 12001, 20866, 20932, 21866, 28592, 28593, 28594, 28595, 28596, 28597, 28598, 28599,
                              28603, 38598, 50220, 50221, 50222, 50225, 51932, 51936, 51949, 54936, 65000, 420,   708,
                              1047,  10029, 10079, 20273, 20277, 20278, 20280, 20284, 20285, 20290, 20423, 20424, 20871,
                              20880, 20905, 21025, 50227, 50930, 50933, 50935, 50937, 50939};
    for (unsigned page : pages) EXPECT_TRUE(IsValidCodePage(page)) << page;
}

TEST(TextCodec, UnknownCodePageFails) {
    EXPECT_FALSE(IsValidCodePage(12345));
    EXPECT_FALSE(IsValidCodePage(65005));
    std::wstring wide = L"stale";
    // Both outputs start as "stale" so the test can see a failed conversion empty them rather than
    // leave them unchanged.
    EXPECT_FALSE(MultiByteToWide(12345, "x", wide));
    EXPECT_TRUE(wide.empty());
    std::string bytes = "stale";
    EXPECT_FALSE(WideToMultiByte(12345, L"x", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(TextCodec, LegacyPageReplacesBadBytesAndReportsLostCharacters) {
    std::wstring wide;
    // The stray byte in the middle and the unfinished byte at the end each become one replacement
    // character.
    ASSERT_TRUE(MultiByteToWide(936,
                                "a\xff"
                                "b\xd6",
                                wide));
    EXPECT_EQ(wide, L"a\ufffdb\ufffd");

    std::string bytes;
    bool usedDefault = false;
    // The character that the page cannot hold becomes '?', and usedDefault reports the loss.
    ASSERT_TRUE(WideToMultiByte(28591, L"caf\u00e9 \u4e2d!", bytes, &usedDefault));
    EXPECT_EQ(bytes, "caf\xe9 ?!");
    EXPECT_TRUE(usedDefault);

    // A lone high surrogate also becomes '?' and sets usedDefault.
    ASSERT_TRUE(WideToMultiByte(936, std::wstring{L'x', wchar_t(0xD800)}, bytes, &usedDefault));
    EXPECT_EQ(bytes, "x?");
    EXPECT_TRUE(usedDefault);
}

TEST(TextCodec, StatefulPageEndsInInitialState) {
    std::string bytes;
    ASSERT_TRUE(WideToMultiByte(50220, L"\u3042a", bytes));
    std::wstring back;
    ASSERT_TRUE(MultiByteToWide(50220, bytes, back));
    EXPECT_EQ(back, L"\u3042a");
    // The output must finish with the ASCII letter itself and have no bytes after it, while the
    // decode above checks the whole sequence.
    EXPECT_EQ(bytes.substr(bytes.size() - 1), "a");
}

}  // namespace
}  // namespace win
