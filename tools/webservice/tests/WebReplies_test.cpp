/*
 * Tests WebReplies on small inline demos. answer takes a posted envelope of type and data, picks
 * that type's reply, fills the ${...} placeholders and wraps the result under the type with _req
 * turned into _resp. Scripts set with script override the demo until clearScripts, handlers from
 * setHandler answer before the demo, and setAccounts makes wealth and payouts come from an
 * AccountStore. Every request answered is recorded with its type and data, readable through
 * requests().
 */
#include "FakeAccounts.h"
#include "WebReplies.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

using webservice::ScriptedReply;
using webservice::WebReplies;
using webservice::WebRequest;

namespace {

// parseDemo throws std::runtime_error on text that is not JSON, so reading a reply body that is
// not JSON fails the test loudly.
Json::Value parse(const std::string& text) { return WebReplies::parseDemo(text); }

// The target is left at its default; the envelope in the body alone names the type.
WebRequest post(const std::string& body) {
    WebRequest request;
    request.body = body;
    return request;
}

// PORT comes from the demo's variables, HOST is set by the test, and NONE is defined nowhere. A
// placeholder that is a whole string takes the value's own type, while one inside a longer string
// is spliced in as text.
const char* const kRepliesDemo = R"({
  "variables": {"PORT": 7000},
  "replies": {
    "_msg_room_service_req": {"serviceCode": 0, "roomid": "${request.roomid}", "roomport": "${PORT}",
                              "roomhost": "${HOST}", "list": ["${request.userid}"],
                              "url": "http://${HOST}:${PORT}/room/${request.roomid}?u=${NONE}"},
    "_msg_hall_nav_req": {"serviceCode": 0, "people": 5}
  }
})";

}  // namespace

// roomid 42 and port 7000 come back as numbers because each filled a whole string; in url they
// become text, and ${NONE} stays since nothing defines it.
TEST(WebReplies, DemoReplyFillsRequestMembersAndVariablesKeepingTheirTypes) {
    WebReplies replies(parse(kRepliesDemo));
    replies.setVariable("HOST", "127.0.0.1");
    const auto answer =
        replies.answer(post(R"({"type": "_msg_room_service_req", "data": {"roomid": 42, "userid": 7}})"));
    EXPECT_EQ(answer.status, 200u);
    const Json::Value reply = parse(answer.body);
    EXPECT_EQ(reply["type"], "_msg_room_service_resp");
    EXPECT_EQ(reply["data"]["roomid"], 42);
    EXPECT_EQ(reply["data"]["roomport"], 7000);
    EXPECT_EQ(reply["data"]["roomhost"], "127.0.0.1");
    EXPECT_EQ(reply["data"]["list"][0], 7);
    EXPECT_EQ(reply["data"]["url"], "http://127.0.0.1:7000/room/42?u=${NONE}");
}

// Without setVariable HOST is unknown, and with no roomid in data ${request.roomid} is also left
// as written.
TEST(WebReplies, UnknownVariableStaysAsWritten) {
    WebReplies replies(parse(kRepliesDemo));
    const auto answer = replies.answer(post(R"({"type": "_msg_room_service_req", "data": {}})"));
    const Json::Value reply = parse(answer.body);
    EXPECT_EQ(reply["data"]["roomhost"], "${HOST}");
    EXPECT_EQ(reply["data"]["roomid"], "${request.roomid}");
}

TEST(WebReplies, RequestsAreRecordedInOrderWithTheirTypeAndData) {
    WebReplies replies(parse(kRepliesDemo));
    replies.answer(post(R"({"type": "_msg_hall_nav_req", "data": {"userid": 3}})"));
    // A body that is not JSON is still recorded, with an empty type and its raw body.
    replies.answer(post("not json"));
    const auto requests = replies.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, "_msg_hall_nav_req");
    EXPECT_EQ(requests[0].data["userid"], 3);
    EXPECT_EQ(requests[1].type, "");
    EXPECT_EQ(requests[1].body, "not json");
    replies.clearRequests();
    EXPECT_TRUE(replies.requests().empty());
}

TEST(WebReplies, StatusOfUnknownTypesAndOfBodiesThatAreNoEnvelope) {
    WebReplies replies(parse(kRepliesDemo));
    // An envelope of unknown type gives 404; a body that is no object, or an object without type,
    // gives 400.
    EXPECT_EQ(replies.answer(post(R"({"type": "_msg_nothing_req", "data": {}})")).status, 404u);
    EXPECT_EQ(replies.answer(post("[1, 2]")).status, 400u);
    EXPECT_EQ(replies.answer(post(R"({"data": {}})")).status, 400u);
}

TEST(WebReplies, ScriptsReplaceDataCodeOrBodyUntilCleared) {
    WebReplies replies(parse(kRepliesDemo));
    const std::string hall = R"({"type": "_msg_hall_nav_req", "data": {}})";

    // withServiceCode changes only serviceCode and keeps the demo's other members; each later
    // script replaces the one before for the same type.
    replies.script("_msg_hall_nav_req", ScriptedReply::withServiceCode(5));
    Json::Value reply = parse(replies.answer(post(hall)).body);
    EXPECT_EQ(reply["data"]["serviceCode"], 5);
    EXPECT_EQ(reply["data"]["people"], 5);

    replies.script("_msg_hall_nav_req", ScriptedReply::withData(Json::Value(Json::arrayValue)));
    reply = parse(replies.answer(post(hall)).body);
    EXPECT_TRUE(reply["data"].isArray());

    replies.script("_msg_hall_nav_req", ScriptedReply::withBody("<html>", 502));
    const auto raw = replies.answer(post(hall));
    EXPECT_EQ(raw.status, 502u);
    EXPECT_EQ(raw.body, "<html>");

    // The delay rides on the answer for the service to wait out; answer itself returns at once.
    replies.script("_msg_hall_nav_req", ScriptedReply::delayedBy(std::chrono::milliseconds(250)));
    EXPECT_EQ(replies.answer(post(hall)).delay, std::chrono::milliseconds(250));

    replies.clearScripts();
    reply = parse(replies.answer(post(hall)).body);
    EXPECT_EQ(reply["data"]["serviceCode"], 0);
}

// A script alone answers a type that has no demo reply, with 200 instead of 404.
TEST(WebReplies, ScriptedDataAnswersATypeWithoutDemoReply) {
    WebReplies replies(parse(kRepliesDemo));
    Json::Value data;
    data["serviceCode"] = 0;
    data["ok"] = true;
    replies.script("_msg_new_req", ScriptedReply::withData(data));
    const auto answer = replies.answer(post(R"({"type": "_msg_new_req", "data": {}})"));
    EXPECT_EQ(answer.status, 200u);
    EXPECT_EQ(parse(answer.body)["data"]["ok"], true);
}

TEST(WebReplies, RepliesKeepNonAsciiTextAsUtf8) {
    WebReplies replies(parse(R"({"replies": {"_msg_a_req": {"name": "${request.name}"}}})"));
    const auto answer = replies.answer(post(R"({"type": "_msg_a_req", "data": {"name": "\u661f\u5149"}})"));
    EXPECT_NE(answer.body.find("\xE6\x98\x9F\xE5\x85\x89"), std::string::npos);
}

// The constructor refuses a demo without a replies member, and parseDemo refuses text that is not
// JSON.
TEST(WebReplies, DemoWithoutRepliesIsRefused) {
    EXPECT_THROW(WebReplies(parse(R"({"variables": {}})")), std::runtime_error);
    EXPECT_THROW(WebReplies::parseDemo("{"), std::runtime_error);
}

TEST(WebReplies, ShippedDemoDataLoads) {
    std::ifstream in(CORVINA_WEB_DEMO_FILE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NO_THROW(WebReplies(parse(text)));
}

TEST(WebReplies, WealthComesFromTheAccountsWhenThereAreSomeElseFromTheDemo) {
    const char* const demo = R"({"replies": {"_msg_user_wealth_req": {"serviceCode": 0, "userid": "${request.userid}",
        "usermoney": 100000, "propmoney": 3200, "valuemoney": 880, "onlinetime": "12小时"}}})";
    const std::string request = R"({"type": "_msg_user_wealth_req", "data": {"roomid": 0, "userid": 10001}})";
    WebReplies replies(parse(demo));
    EXPECT_EQ(parse(replies.answer(post(request)).body)["data"]["valuemoney"], 880);

    auto accounts = std::make_shared<FakeAccounts>();
    // The balance exceeds 32 bits, so usermoney must survive as Int64; onlinetime, which the
    // accounts do not supply, stays from the demo, and userid is filled from the request.
    accounts->wealth[10001] = {4294967297LL, 12, 427010};
    replies.setAccounts(accounts);
    const Json::Value live = parse(replies.answer(post(request)).body)["data"];
    EXPECT_EQ(live["serviceCode"], 0);
    EXPECT_EQ(live["usermoney"].asInt64(), 4294967297LL);
    EXPECT_EQ(live["propmoney"], 12);
    EXPECT_EQ(live["valuemoney"], 427010);
    EXPECT_EQ(live["userid"], 10001);
    EXPECT_EQ(live["onlinetime"], "12小时");

    const Json::Value unknown =
        parse(replies.answer(post(R"({"type": "_msg_user_wealth_req", "data": {"userid": 7}})")).body)["data"];
    // A user the accounts don't know gets a nonzero serviceCode and no balance, not the demo's
    // figures.
    EXPECT_NE(unknown["serviceCode"], 0);
    EXPECT_FALSE(unknown.isMember("usermoney"));
}

// Beside the services' accounts a payout is collected once a run, by each
// user, and pays what its figures offered into his account; without them
// the demo answers every time.
TEST(WebReplies, WithAccountsEachPayoutIsPaidOncePerUser) {
    const char* const demo = R"({"replies": {
        "_msg_room_reward_req": {"serviceCode": 0, "hasstatus": 0, "rewardmoney": 200},
        "_msg_receive_reward_req": {"serviceCode": 0, "usermoney": 100500},
        "_msg_receive_wages_req": {"serviceCode": 0, "usermoney": 100300}}})";
    // Posts an envelope whose data holds only userid and returns the reply's data.
    const auto ask = [](WebReplies& replies, const std::string& type, int userid) {
        return parse(
            replies.answer(post(R"({"type": ")" + type + R"(", "data": {"userid": )" + std::to_string(userid) + "}}"))
                .body)["data"];
    };
    WebReplies plain(parse(demo));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ask(plain, "_msg_receive_reward_req", 10001)["serviceCode"], 0);

    WebReplies replies(parse(demo));
    auto accounts = std::make_shared<FakeAccounts>();
    accounts->wealth[10001] = {437960, 0, 0};
    accounts->wealth[10002] = {5000, 0, 0};
    replies.setAccounts(accounts);
    // hasstatus turns from 0 to 1 once the reward is collected, a second collect gives serviceCode
    // 1, and the reward pays the demo's rewardmoney of 200.
    EXPECT_EQ(ask(replies, "_msg_room_reward_req", 10001)["hasstatus"], 0);
    EXPECT_EQ(ask(replies, "_msg_receive_reward_req", 10001)["usermoney"], 437960 + 200);
    EXPECT_EQ(ask(replies, "_msg_room_reward_req", 10001)["hasstatus"], 1);
    EXPECT_EQ(ask(replies, "_msg_receive_reward_req", 10001)["serviceCode"], 1);
    // Wages pay the accounts' offered 100 on top, not the demo's usermoney.
    EXPECT_EQ(ask(replies, "_msg_receive_wages_req", 10001)["usermoney"], 437960 + 200 + 100);
    EXPECT_EQ(accounts->wealth[10001].coins, 437960 + 200 + 100);
    EXPECT_EQ(ask(replies, "_msg_room_reward_req", 10002)["hasstatus"], 0);
    EXPECT_EQ(ask(replies, "_msg_receive_reward_req", 10002)["usermoney"], 5200);
    EXPECT_EQ(ask(replies, "_msg_receive_wages_req", 7)["serviceCode"], 1) << "an unknown account";
}

TEST(WebReplies, AHandlerAnswersItsTypeUnlessItDeclinesOrTheTypeIsScripted) {
    WebReplies replies(parse(kRepliesDemo));
    std::vector<int> asked;
    replies.setHandler("_msg_hall_nav_req", [&asked](const Json::Value& request) -> std::optional<Json::Value> {
        asked.push_back(request["userid"].asInt());
        if (request["userid"].asInt() == 0) return std::nullopt;
        Json::Value live;
        live["serviceCode"] = 0;
        live["people"] = request["userid"].asInt() * 2;
        return live;
    });
    const auto people = [&](const std::string& data) {
        return parse(replies.answer(post(R"({"type": "_msg_hall_nav_req", "data": )" + data + "}")).body)["data"];
    };
    EXPECT_EQ(people(R"({"userid": 21})")["people"], 42);
    EXPECT_EQ(people(R"({"userid": 0})")["people"], 5) << "declined: the demo's reply";

    // A scripted serviceCode keeps the demo's data and bypasses the handler, though it changes
    // only the code.
    replies.script("_msg_hall_nav_req", ScriptedReply::withServiceCode(3));
    const Json::Value refused = people(R"({"userid": 4})");
    EXPECT_EQ(refused["people"], 5) << "a scripted refusal keeps the handler from acting";
    EXPECT_EQ(refused["serviceCode"], 3);

    Json::Value scripted;
    scripted["people"] = 1;
    replies.script("_msg_hall_nav_req", ScriptedReply::withData(scripted));
    EXPECT_EQ(people(R"({"userid": 9})")["people"], 1);
    // The handler ran for 21 and 0 alone: neither scripted call reached it.
    EXPECT_EQ(asked, (std::vector<int>{21, 0})) << "a scripted type asks no handler";

    replies.clearScripts();
    // An empty handler takes the old one out, so the demo answers again.
    replies.setHandler("_msg_hall_nav_req", {});
    EXPECT_EQ(people(R"({"userid": 21})")["people"], 5);
}
