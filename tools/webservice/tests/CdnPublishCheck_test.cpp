/*
 * Exercises the check on the CDN's publish callback two ways. CdnPublishAllowed is given form
 * bodies and keys, case by case. A WebReplies built from a demo whose init reply carries the app
 * key answers a post to kCdnPublishPath with 200 or 403. Only the exact name, time and key that
 * produced the signature pass.
 */
#include "CdnPublishCheck.h"
#include "WebReplies.h"

#include <gtest/gtest.h>

#include <string>

namespace webservice {
namespace {

// The signature a client makes for stream 42 at time 1700000003 with key "k".
constexpr const char* kSecret = "029105e6841df5c1286242f0d6d9e95a9f915843f18bd791be63caa5d0a7e353";

// Builds the form body of a publish callback; name, secret and time are pasted in unescaped, so
// each case controls every field.
std::string form(const std::string& name, const std::string& secret, const std::string& time) {
    return "app=live&call=publish&addr=127.0.0.1&name=" + name + "&type=live&hwSecret=" + secret + "&hwTime=" + time;
}

TEST(CdnPublishCheck, AcceptsOnlyTheSignatureOfThatNameAndTime) {
    struct Case {
        std::string body;
        std::string key;
        bool allowed;
    };
    const std::string secret = kSecret;
    // Each refused case changes one thing from the first, allowed one: the name, the time, the
    // key, the signature's digits or length, an empty or missing field.
    const Case cases[] = {
        {form("42", secret, "1700000003"), "k", true},
        {form("43", secret, "1700000003"), "k", false},
        {form("42", secret, "1700000004"), "k", false},
        {form("42", secret, "1700000003"), "other key", false},
        {form("42", std::string(64, '0'), "1700000003"), "k", false},
        {form("42", secret.substr(0, 63), "1700000003"), "k", false},
        {form("42", "", "1700000003"), "k", false},
        {form("42", secret, ""), "k", false},
        {form("42", secret, "170000003"), "k", false},
        {"app=live&call=publish&name=42&type=live", "k", false},
        {"", "k", false},
        // A second signature in the query must not choose which one counts.
        {form("42", secret, "1700000003") + "&hwSecret=" + std::string(64, '0'), "k", false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.allowed, CdnPublishAllowed(item.body, item.key)) << item.body;
    }
}

TEST(CdnPublishCheck, RepliesAnswerTheCallbackWithTheDemoKey) {
    // The appkey of the demo's _msg_init_res_conf_req reply is the key the callback is checked
    // against; both calls are recorded, typed by the callback path.
    WebReplies replies(
        WebReplies::parseDemo(R"({"replies": {"_msg_init_res_conf_req": {"serviceCode": 0, "appkey": "k"}}})"));
    WebRequest good;
    good.target = kCdnPublishPath;
    good.body = form("42", kSecret, "1700000003");
    EXPECT_EQ(200u, replies.answer(good).status);
    WebRequest bad = good;
    bad.body = form("42", std::string(64, 'a'), "1700000003");
    EXPECT_EQ(403u, replies.answer(bad).status);
    ASSERT_EQ(2u, replies.requests().size());
    EXPECT_EQ(kCdnPublishPath, replies.requests()[0].type);
}

}  // namespace
}  // namespace webservice
