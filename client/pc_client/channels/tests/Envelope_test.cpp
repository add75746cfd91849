#include "channels/Envelope.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EnvelopeCase {
    const char* name;
    std::string text;
    std::string type;
    std::string data;
};

std::string Nested(int depth) {
    return R"({"type":"_msg_x_resp","data":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

}  // namespace

class ParseEnvelopeCases : public testing::TestWithParam<EnvelopeCase> {};

TEST_P(ParseEnvelopeCases, SplitsTypeAndCompactData) {
    const EnvelopeCase& c = GetParam();
    const _tagMsgEnvelope envelope = ParseEnvelope(c.text);
    EXPECT_EQ(envelope.type, c.type);
    EXPECT_EQ(envelope.data, c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, ParseEnvelopeCases,
    testing::Values(
        EnvelopeCase{"object_data", R"({"type":"_msg_a_resp","data":{"b":1, "a" : "x"}})", "_msg_a_resp",
                     "{\"a\":\"x\",\"b\":1}\n"},
        EnvelopeCase{"styled_request_form", "{\n   \"data\" : null,\n   \"type\" : \"_msg_wechat_code_req\"\n}\n",
                     "_msg_wechat_code_req", "null\n"},
        EnvelopeCase{"missing_data", R"({"type":"_msg_a_resp"})", "_msg_a_resp", "null\n"},
        EnvelopeCase{"data_not_object", R"({"type":"_msg_a_resp","data":[1,2]})", "_msg_a_resp", "[1,2]\n"},
        EnvelopeCase{"chinese_text", "{\"type\":\"_msg_a_resp\",\"data\":{\"n\":\"\xE4\xB8\xAD\xE6\x96\x87\"}}",
                     "_msg_a_resp", "{\"n\":\"\\u4e2d\\u6587\"}\n"},
        EnvelopeCase{"comments_allowed", "{/* greeting */ \"type\":\"_msg_a_resp\", \"data\":{}}", "_msg_a_resp",
                     "{}\n"},
        EnvelopeCase{"missing_type", R"({"data":{"serviceCode":0}})", "", ""},
        EnvelopeCase{"type_not_string", R"({"type":7,"data":{}})", "", ""},
        EnvelopeCase{"malformed", R"({"type":"_msg_a_resp","data":{)", "", ""},
        EnvelopeCase{"not_json", "hello", "", ""},
        EnvelopeCase{"empty", "", "", ""},
        EnvelopeCase{"top_level_array", R"([{"type":"_msg_a_resp"}])", "", ""},
        EnvelopeCase{"top_level_number", "42", "", ""},
        EnvelopeCase{"nested_too_deep", Nested(5000), "", ""}),
    [](const testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.name); });

TEST(ParseJsonText, ReportsFailureWithNullValue) {
    Json::Value value(5);
    EXPECT_FALSE(ParseJsonText("{", value));
    EXPECT_TRUE(value.isNull());
    EXPECT_TRUE(ParseJsonText(R"({"a":[1]})", value));
    EXPECT_EQ(value["a"][0].asInt(), 1);
}
