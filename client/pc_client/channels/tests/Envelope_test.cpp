/*
 * Tests envelope parsing over one table of texts, each giving the expected type and the data
 * rewritten compactly by FastWriter (with its trailing line feed), or empty data when the text
 * does not parse. ParseEnvelope and ParseEnvelopeValue must agree on every case. ParseJsonText
 * must leave null on failure, and the dispatcher must run no handler for an envelope without a
 * string type.
 */
#include "channels/Envelope.h"
#include "channels/EnvelopeDispatcher.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <string>
#include <ostream>

namespace {

// name labels the case; type and data are the expected split, with data empty meaning the text
// must not parse.
struct EnvelopeCase {
    const char* name;
    std::string text;
    std::string type;
    std::string data;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

// Wraps `depth` nested arrays in an envelope; Nested(2) gives {"type":"_msg_x_resp","data":[[]]}.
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

// The channels' single parse splits every envelope as the text form does.
TEST_P(ParseEnvelopeCases, TheParsedSplitAgreesWithTheTextOne) {
    const EnvelopeCase& c = GetParam();
    // The stale type and the value 5 show that the outputs are overwritten: type must become "" on
    // failure. data is only compared when parsing succeeds.
    std::string type = "stale";
    Json::Value data(5);
    const bool parsed = ParseEnvelopeValue(c.text, type, data);
    // Parsing succeeds exactly for the cases with non-empty expected data.
    EXPECT_EQ(parsed, !c.data.empty());
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(parsed ? Json::FastWriter().write(data) : std::string(), c.data);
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
        EnvelopeCase{"missing_type", R"({"data":{"serviceCode":0}})", "", "{\"serviceCode\":0}\n"},
        EnvelopeCase{"type_number", R"({"type":7,"data":{}})", "", "{}\n"},
        EnvelopeCase{"type_null", R"({"type":null,"data":{"a":1}})", "", "{\"a\":1}\n"},
        EnvelopeCase{"type_object", R"({"type":{"n":"_msg_a_resp"},"data":[]})", "", "[]\n"},
        EnvelopeCase{"type_and_data_missing", R"({"x":1})", "", "null\n"},
        EnvelopeCase{"malformed", R"({"type":"_msg_a_resp","data":{)", "", ""},
        EnvelopeCase{"not_json", "hello", "", ""}, EnvelopeCase{"empty", "", "", ""},
        EnvelopeCase{"top_level_array", R"([{"type":"_msg_a_resp"}])", "", ""},
        EnvelopeCase{"top_level_number", "42", "", ""}, EnvelopeCase{"nested_too_deep", Nested(5000), "", ""}),
    [](const testing::TestParamInfo<EnvelopeCase>& info) { return std::string(info.param.name); });

TEST(ParseJsonText, ReportsFailureWithNullValue) {
    Json::Value value(5);
    // A failed parse replaces the earlier value 5 with null.
    EXPECT_FALSE(ParseJsonText("{", value));
    EXPECT_TRUE(value.isNull());
    EXPECT_TRUE(ParseJsonText(R"({"a":[1]})", value));
    EXPECT_EQ(value["a"][0].asInt(), 1);
}

TEST(EnvelopeDispatcher, UntypedEnvelopeRunsNoHandler) {
    CEnvelopeDispatcher dispatcher;
    int runs = 0;
    // A handler registered under "" must still not run. Envelopes whose type is missing, a number
    // or null parse to type "", and dispatch returns false for them.
    dispatcher.add("", [&runs](const Json::Value&) { ++runs; });
    dispatcher.add("_msg_a_resp", [&runs](const Json::Value&) { ++runs; });
    for (const char* text : {R"({"data":{}})", R"({"type":5,"data":{}})", R"({"type":null,"data":{}})"}) {
        const _tagMsgEnvelope envelope = ParseEnvelope(text);
        EXPECT_FALSE(dispatcher.dispatch(envelope.type, envelope.data)) << text;
    }
    EXPECT_EQ(runs, 0);
    // dispatch takes the data as compact text, here "{}\n".
    EXPECT_TRUE(dispatcher.dispatch("_msg_a_resp", "{}\n"));
    EXPECT_EQ(runs, 1);
}
