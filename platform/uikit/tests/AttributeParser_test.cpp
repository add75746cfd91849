/*
 * Checks the skin attribute parsers. Colours are accepted with #, 0x, eight or six digits and
 * surrounding blanks, and rejected with non-hex digits, no text or nine digits. Rects and sizes,
 * integers with a fallback, booleans, image specs and quoted attribute lists are checked too.
 */
#include "platform/uikit/AttributeParser.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(AttributeParser, ColoursAsSkinsWriteThem) {
    struct Case {
        const wchar_t* text;
        std::optional<Color> expected;
    } cases[] = {
        {L"#FFRRGGBB", std::nullopt}, {L"#FF3A78C2", 0xFF3A78C2u},   {L"#003A78C2", 0x003A78C2u},
        {L"#E32F26", 0xFFE32F26u},    {L"0x00FF6B31", 0x00FF6B31u},  {L" #ff00ff00 ", 0xFF00FF00u},
        {L"", std::nullopt},          {L"#123456789", std::nullopt},
    };
    // The text's length is streamed with a failure, to tell apart the cases that print alike.
    for (const Case& c : cases) EXPECT_EQ(ParseColor(c.text), c.expected) << std::wstring(c.text).size();
}

TEST(AttributeParser, RectsSizesAndNumbers) {
    EXPECT_EQ(ParseRect(L"1,2,3,4"), (Rect{1, 2, 3, 4}));
    // Missing right and bottom fields become 0.
    EXPECT_EQ(ParseRect(L"5, -6"), (Rect{5, -6, 0, 0}));
    EXPECT_EQ(ParseSize(L"800,600"), (Size{800, 600}));
    EXPECT_EQ(ParseInt(L"x", 7), 7);
    // Trailing non-digits are ignored. A text with no number yields the fallback, as with "x" and
    // 7.
    EXPECT_EQ(ParseInt(L"-12px"), -12);
    EXPECT_TRUE(ParseBool(L"true"));
    EXPECT_FALSE(ParseBool(L"false"));
}

TEST(AttributeParser, PictureAttributeWithSourceCornerAndDest) {
    // Keys and quoted values are separated by blanks. A text without keys is taken whole as the
    // file.
    ImageSpec spec =
        ParseImage(L"file='skin/pf3.png' source='0,0,20,20' corner='1038,298,0,0' dest='2,2,10,10' fade='128'");
    EXPECT_EQ(spec.file, L"skin/pf3.png");
    EXPECT_TRUE(spec.hasSource);
    EXPECT_EQ(spec.source, (Rect{0, 0, 20, 20}));
    EXPECT_EQ(spec.corner, (Rect{1038, 298, 0, 0}));
    EXPECT_EQ(spec.dest, (Rect{2, 2, 10, 10}));
    EXPECT_EQ(spec.fade, 128);
    EXPECT_EQ(ParseImage(L"plain.png").file, L"plain.png");
}

TEST(AttributeParser, AttributeListWithoutBlanks) {
    // A closing quote may be followed directly by the next name, and double quotes keep the blank
    // inside.
    auto pairs = ParseAttributeList(L"name='a'text=\"b c\" width='3'");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first, L"name");
    EXPECT_EQ(pairs[1].second, L"b c");
    EXPECT_EQ(pairs[2].second, L"3");
}

}  // namespace
}  // namespace ui
