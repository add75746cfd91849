/*
 * Tests the message envelope. parseEnvelope splits text into a type string and a data value, and
 * returns an empty result for anything that is not an object with a string type. writeEnvelope
 * writes one line that parses back.
 */
#include "Envelope.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ServicesEnvelope, SplitsTypeAndData) {
    auto envelope = parseEnvelope(R"({"type":"_msg_chat_msg_req","data":{"roomid":8001,"content":"你好"}})");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->type, "_msg_chat_msg_req");
    EXPECT_EQ(envelope->data["roomid"].asInt(), 8001);
    EXPECT_EQ(envelope->data["content"].asString(), "你好");
}

TEST(ServicesEnvelope, RefusesWhatIsNoEnvelope) {
    // The refused inputs are empty text, non-JSON text, an array, a number, an object without a
    // type, an object with a numeric type, and a truncated object.
    for (const char* text :
         {"", "not json", "[1,2]", "42", R"({"data":{}})", R"({"type":5,"data":{}})", R"({"type":"x")"})
        EXPECT_FALSE(parseEnvelope(text)) << text;
}

TEST(ServicesEnvelope, MissingDataReadsAsNull) {
    auto envelope = parseEnvelope(R"({"type":"_msg_wechat_code_req"})");
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(envelope->data.isNull());
}

TEST(ServicesEnvelope, WritesOneLineWithUtf8AndFullWidthIntegers) {
    Json::Value data;
    // 4294967297 is 2^32 + 1. It only survives if 64-bit integers are written and read back in
    // full, not narrowed to 32 bits.
    data["usermoney"] = Json::Int64(4294967297LL);
    data["content"] = "欢迎";
    const std::string text = writeEnvelope("_msg_update_user_money_resp", data);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("4294967297"), std::string::npos);
    EXPECT_NE(text.find("欢迎"), std::string::npos);
    auto back = parseEnvelope(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->data["usermoney"].asInt64(), 4294967297LL);
}

}  // namespace
}  // namespace services
