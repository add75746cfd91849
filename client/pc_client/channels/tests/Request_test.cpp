/*
 * Pins the exact text WriteRequest produces for a request envelope and how IdList turns id vectors
 * into JSON. It also checks that AnsiText and Utf8Text keep a string's characters through writing
 * the envelope and parsing it back.
 */
#include "channels/Request.h"

#include "channels/Envelope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <ostream>

// A default Json::Value is null, so the data member is written as null; the output uses
// three-space indents and ends with a newline.
TEST(Request, RequestWithoutMembersCarriesNullData) {
    EXPECT_EQ(WriteRequest("_msg_wechat_code_req", Json::Value()),
              "{\n   \"data\" : null,\n   \"type\" : \"_msg_wechat_code_req\"\n}\n");
}

// Members come out in byte order, not insertion order: upper-case "Z" sorts before every
// lower-case name.
TEST(Request, StyledWithMembersInByteOrder) {
    Json::Value data;
    data["userid"] = 1001;
    data["password"] = AnsiText(L"secret");
    data["loginstatus"] = 1;
    data["Z"] = true;
    EXPECT_EQ(WriteRequest("_msg_user_login_req", data),
              "{\n"
              "   \"data\" : {\n"
              "      \"Z\" : true,\n"
              "      \"loginstatus\" : 1,\n"
              "      \"password\" : \"secret\",\n"
              "      \"userid\" : 1001\n"
              "   },\n"
              "   \"type\" : \"_msg_user_login_req\"\n"
              "}\n");
}

TEST(Request, IdListIsAnArrayInOrderOrNullWhenEmpty) {
    EXPECT_TRUE(IdList(std::vector<int>{}).isNull());
    const Json::Value list = IdList(std::vector<int>{7, 3, 5});
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 7);
    EXPECT_EQ(list[2].asInt(), 5);
    // 8589934592 is 2^33 and needs more than 32 bits; the 64-bit overload must keep it whole.
    const Json::Value wide = IdList(std::vector<std::int64_t>{8589934592LL});
    EXPECT_EQ(wide[0].asInt64(), 8589934592LL);
}

struct TextCase {
    const char* name;
    std::wstring text;
    std::string utf8;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RequestText : public testing::TestWithParam<TextCase> {};

// The ANSI code page is UTF-8 here, so both forms keep every character.
TEST_P(RequestText, SurvivesTheTripThroughTheWire) {
    const TextCase& c = GetParam();
    // Each form is checked directly and again after a round trip: written into an envelope, the
    // envelope parsed, then its data parsed a second time.
    for (const Json::Value& member : {AnsiText(c.text), Utf8Text(c.text)}) {
        EXPECT_EQ(member.asString(), c.utf8);
        Json::Value data;
        data["content"] = member;
        const _tagMsgEnvelope envelope = ParseEnvelope(WriteRequest("_msg_chat_msg_req", data));
        EXPECT_EQ(envelope.type, "_msg_chat_msg_req");
        Json::Value back;
        ASSERT_TRUE(ParseJsonText(envelope.data, back));
        EXPECT_EQ(back["content"].asString(), c.utf8);
    }
}

// cut_at_nul expects the text to stop at the embedded NUL, so only "ab" survives out of five wide
// characters.
INSTANTIATE_TEST_SUITE_P(Texts, RequestText,
                         testing::Values(TextCase{"ascii", L"hello", "hello"}, TextCase{"empty", L"", ""},
                                         TextCase{"chinese", L"\u4F60\u597D", "\xE4\xBD\xA0\xE5\xA5\xBD"},
                                         TextCase{"outside_bmp", L"\U0001F600", "\xF0\x9F\x98\x80"},
                                         TextCase{"quotes_and_newline", L"a\"b\\c\nd", "a\"b\\c\nd"},
                                         TextCase{"cut_at_nul", std::wstring(L"ab\0cd", 5), "ab"}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });
