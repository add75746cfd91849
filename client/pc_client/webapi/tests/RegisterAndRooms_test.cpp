// The phone code, the registration, the red envelope logs, the favourite
// rooms and the room search.
#include "WebsFixture.h"

#include <tuple>

namespace {

// Records what the registration callback receives. The -1 defaults and the call count show whether
// it ran and how often.
struct Registration {
    std::wstring password;
    int userid = -1;
    int code = -1;
    int calls = 0;
};

class RegisterAndRooms : public WebsTest {
protected:
    // Registers with a fixed phone number and code token and returns what the callback saw. The
    // callback takes its arguments by reference and writes into a local, so it has to run during
    // the call.
    Registration registerUser(const std::wstring& password = L"secret") {
        Registration seen;
        client.requestUserRegister(1, 1234, L"13800000000", password, L"ct",
                                   [&](std::wstring& handed, int& userid, int& code) {
                                       ++seen.calls;
                                       seen.password = handed;
                                       seen.userid = userid;
                                       seen.code = code;
                                   });
        return seen;
    }

    // Uses the same ownership hand-over as adopt elsewhere: a null result means the callback never
    // ran.
    template <class Record, class Request>
    std::unique_ptr<Record> fetch(Request request) {
        std::unique_ptr<Record> seen;
        request([&](Record*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    // Each log helper sends fixed request arguments, so the tests vary only the reply set for the
    // request type.
    std::unique_ptr<_msg_red_receive_log_resp> receiveLog() {
        return fetch<_msg_red_receive_log_resp>([&](auto cb) { client.requestRedReceiveLog(7, L"tok", 1, cb); });
    }
    std::unique_ptr<_msg_red_sendout_log_resp> sendoutLog() {
        return fetch<_msg_red_sendout_log_resp>([&](auto cb) { client.requestRedSendoutLog(7, L"tok", 0, cb); });
    }
    std::unique_ptr<_msg_red_details_resp> details() {
        return fetch<_msg_red_details_resp>([&](auto cb) { client.requestRedDetails(7, L"tok", 501, cb); });
    }
};

}  // namespace

TEST_F(RegisterAndRooms, PhoneCodeIsHandedOverAlsoWithoutWaitingTime) {
    auto code = fetch<_msg_phone_code_resp>([&](auto cb) { client.requestPhoneCode(L"13800000000", cb); });
    ASSERT_TRUE(code);
    EXPECT_EQ(code->seconds, 60);
    EXPECT_EQ(code->smscode, L"246810");
    EXPECT_EQ(code->codetoken, L"code-13800000000");

    // A zero wait is still handed over, and a reply without smscode gives an empty string.
    reply("_msg_phone_code_req", JsonFromText(R"({"seconds": 0, "codetoken": "t"})"));
    code = fetch<_msg_phone_code_resp>([&](auto cb) { client.requestPhoneCode(L"13800000000", cb); });
    ASSERT_TRUE(code);
    EXPECT_EQ(code->seconds, 0);
    EXPECT_EQ(code->smscode, L"");
}

TEST_F(RegisterAndRooms, RegistrationHandsOverTheNewAccountWithThePasswordSent) {
    // Whatever password the reply carries, the account's is the one sent.
    reply("_msg_user_register_req", JsonFromText(R"({"serviceCode": 0, "userid": 10086, "passwd": "other"})"));
    const Registration seen = registerUser(L"密码secret");
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.code, 0);
    EXPECT_EQ(seen.userid, 10086);
    EXPECT_EQ(seen.password, L"密码secret");
    // The request carries the wide password as UTF-8 text, and it is the same password handed back
    // to the callback.
    EXPECT_EQ(onlyRequest().data["passwd"].asString(), "密码secret");
}

TEST_F(RegisterAndRooms, RegistrationCallsBackForEveryReply) {
    // Each case is a reply, the expected code and the expected userid. A nonzero serviceCode is
    // passed on with userid 0 even when the reply names an account. A success with no userid, or
    // with userid 0, turns into kRegisterWithoutAccount.
    const std::tuple<const char*, int, int> cases[] = {
        {R"({"serviceCode": 3})", 3, 0},
        {R"({"serviceCode": 9, "userid": 10086, "passwd": "p"})", 9, 0},
        // Success that names no account cannot be signed in with.
        {R"({"serviceCode": 0})", kRegisterWithoutAccount, 0},
        {R"({"serviceCode": 0, "userid": 0, "passwd": "p"})", kRegisterWithoutAccount, 0},
        {R"({"serviceCode": 0, "userid": 10086})", 0, 10086},
    };
    for (const auto& [data, code, userid] : cases) {
        SCOPED_TRACE(data);
        reply("_msg_user_register_req", JsonFromText(data));
        const Registration seen = registerUser();
        // Exactly one callback runs per reply, whatever the outcome.
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.code, code);
        EXPECT_EQ(seen.userid, userid);
        // The password is handed back only when the code is 0; every other outcome gives an empty
        // string.
        EXPECT_EQ(seen.password, code == 0 ? L"secret" : L"");
    }
}

TEST_F(RegisterAndRooms, ReceivedEnvelopesCarryAmountsBeyondThirtyTwoBits) {
    auto log = receiveLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->haspage, 0);
    ASSERT_EQ(log->items.size(), 1u);
    EXPECT_EQ(log->items[0].respid, 501);
    EXPECT_EQ(log->items[0].userid, 10002);
    EXPECT_EQ(log->items[0].robtype, 1);
    EXPECT_EQ(log->items[0].robprice, 12000);
    EXPECT_EQ(log->items[0].username, L"小明");
    EXPECT_EQ(log->items[0].createtime, L"2026-12-12 20:00:00");

    // A robprice above the 32-bit range is kept whole.
    reply("_msg_red_receive_log_req", JsonFromText(R"({"items": [{"robprice": 9000000000}]})"));
    log = receiveLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->items.at(0).robprice, 9000000000LL);
}

TEST_F(RegisterAndRooms, ReceivedAmountThatIsNoUnsignedNumberFailsTheReply) {
    // A negative amount, 18446744073709551615 and a quoted number each fail the whole reply, so no
    // log is delivered.
    for (const char* data : {R"({"items": [{"robprice": -1}]})", R"({"items": [{"robprice": 18446744073709551615}]})",
                             R"({"items": [{"robprice": "12"}]})"}) {
        SCOPED_TRACE(data);
        reply("_msg_red_receive_log_req", JsonFromText(data));
        EXPECT_FALSE(receiveLog());
    }
}

TEST_F(RegisterAndRooms, LogPagesWithoutAnArrayOfEntriesAreEmptyPages) {
    // Missing items, an object of entries and null all give an empty page while haspage is still
    // read, and both log types follow this rule.
    for (const char* data : {R"({"serviceCode": 0, "haspage": 1})", R"({"haspage": 1, "items": {"a": {}}})",
                             R"({"haspage": 1, "items": null})"}) {
        SCOPED_TRACE(data);
        reply("_msg_red_receive_log_req", JsonFromText(data));
        reply("_msg_red_sendout_log_req", JsonFromText(data));
        const auto received = receiveLog();
        const auto sent = sendoutLog();
        ASSERT_TRUE(received);
        ASSERT_TRUE(sent);
        EXPECT_EQ(received->haspage, 1);
        EXPECT_EQ(sent->haspage, 1);
        EXPECT_TRUE(received->items.empty());
        EXPECT_TRUE(sent->items.empty());
    }
}

TEST_F(RegisterAndRooms, SentEnvelopesSayWhomTheyWereFor) {
    auto log = sendoutLog();
    ASSERT_TRUE(log);
    ASSERT_EQ(log->items.size(), 1u);
    const _tagRedSendoutItems& sent = log->items[0];
    EXPECT_EQ(sent.type, 0);
    EXPECT_EQ(sent.price, 50000);
    EXPECT_EQ(sent.respid, 502);
    EXPECT_EQ(sent.number, 5);
    EXPECT_EQ(sent.robnum, 2);
    EXPECT_EQ(sent.status, 0);
    EXPECT_EQ(sent.createtime, L"2026-12-12 20:30:00");

    // An entry without type reads 0, while status and a 64-bit price come through as sent.
    reply("_msg_red_sendout_log_req", JsonFromText(R"({"items": [{"status": 2, "price": 6000000000}]})"));
    log = sendoutLog();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->items.at(0).type, 0);
    EXPECT_EQ(log->items.at(0).status, 2);
    EXPECT_EQ(log->items.at(0).price, 6000000000LL);
}

TEST_F(RegisterAndRooms, EnvelopeDetailsListTheGrabs) {
    auto envelope = details();
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->number, 5);
    EXPECT_EQ(envelope->robnum, 2);
    EXPECT_EQ(envelope->userid, 10002);
    EXPECT_EQ(envelope->username, L"小明");
    EXPECT_EQ(envelope->createtime, L"2026-12-12 20:00:00");
    ASSERT_EQ(envelope->items.size(), 2u);
    EXPECT_EQ(envelope->items[1].userid, 7);
    EXPECT_EQ(envelope->items[1].robprice, 8000);
    EXPECT_EQ(envelope->items[1].username, L"演示用户");
    EXPECT_EQ(envelope->items[1].createtime, L"2026-12-12 20:00:09");
}

TEST_F(RegisterAndRooms, EnvelopeDetailsWithGrabsThatAreNoArrayKeepTheEnvelope) {
    // A grab list given as an object becomes empty, but the envelope's own members are still read.
    reply("_msg_red_details_req",
          JsonFromText(R"({"number": 3, "robnum": 1, "userid": 5, "username": "u", "createtime": "t",
                           "items": {"x": {"userid": 1}}})"));
    const auto envelope = details();
    ASSERT_TRUE(envelope);
    EXPECT_TRUE(envelope->items.empty());
    EXPECT_EQ(envelope->number, 3);
    EXPECT_EQ(envelope->robnum, 1);
    EXPECT_EQ(envelope->userid, 5);
    EXPECT_EQ(envelope->username, L"u");
    EXPECT_EQ(envelope->createtime, L"t");

    // Grab amounts are read at 64 bits as well.
    reply("_msg_red_details_req", JsonFromText(R"({"items": [{"robprice": 5000000000}]})"));
    const auto big = details();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->items.at(0).robprice, 5000000000LL);
}

TEST_F(RegisterAndRooms, FavouritesHandOverTheServiceCode) {
    // Each case pairs a reply with the code both callbacks must get: the serviceCode as sent, or 0
    // when it is absent. An unrelated member changes nothing.
    const std::pair<const char*, int> cases[] = {{R"({"serviceCode": 3})", 3}, {R"({})", 0}, {R"({"x": 1})", 0}};
    for (const auto& [data, expected] : cases) {
        SCOPED_TRACE(data);
        reply("_msg_collect_room_req", JsonFromText(data));
        reply("_msg_delete_log_room_req", JsonFromText(data));
        std::vector<int> codes;
        client.requestCollectRoom(7, L"tok", 10001, [&](int code) { codes.push_back(code); });
        client.requestDeleteLogRoom(7, L"tok", 10001, true, [&](int code) { codes.push_back(code); });
        EXPECT_EQ(codes, std::vector<int>({expected, expected}));
    }
}

TEST_F(RegisterAndRooms, RemovingARoomSendsItsListKindAsAFlag) {
    for (bool status : {false, true}) {
        // Clearing first leaves a single request, which onlyRequest needs.
        service.clearRequests();
        client.requestDeleteLogRoom(7, L"tok", 10002, status, [](int) {});
        // status must go out as a JSON boolean, not as a number.
        const Json::Value sent = onlyRequest().data["status"];
        EXPECT_TRUE(sent.isBool());
        EXPECT_EQ(sent.asBool(), status);
    }
}

TEST_F(RegisterAndRooms, SearchSendsTheKeywordAsUtf8AndListsTheRooms) {
    const auto rooms =
        fetch<_msg_child_nav_items_resp>([&](auto cb) { client.requestSearchRoom(7, L"tok", L"星光大厅", cb); });
    ASSERT_TRUE(rooms);
    ASSERT_EQ(rooms->items.size(), 1u);
    EXPECT_EQ(rooms->items[0].roomid, 10001);
    EXPECT_EQ(rooms->items[0].roomname, L"星光大厅");
    // The wide keyword is sent as its UTF-8 text.
    EXPECT_EQ(onlyRequest().data["keyword"].asString(), "星光大厅");

    // Cleared so that onlyRequest sees only the second search. An empty keyword is still sent, as
    // an empty string.
    service.clearRequests();
    fetch<_msg_child_nav_items_resp>([&](auto cb) { client.requestSearchRoom(7, L"tok", L"", cb); });
    EXPECT_EQ(onlyRequest().data["keyword"], "");
}

TEST_F(RegisterAndRooms, ChineseKeywordGoesAsItsUtf8BytesInTheStyledLayout) {
    fetch<_msg_child_nav_items_resp>([&](auto cb) { client.requestSearchRoom(7, L"tok", L"星光 \"大厅\"", cb); });
    EXPECT_EQ(onlyRequest().body,
              "{\n"
              "   \"data\" : {\n"
              "      \"keyword\" : \"\xE6\x98\x9F\xE5\x85\x89 \\\"\xE5\xA4\xA7\xE5\x8E\x85\\\"\",\n"
              "      \"userid\" : 7,\n"
              "      \"usertoken\" : \"tok\"\n"
              "   },\n"
              "   \"type\" : \"_msg_search_room_req\"\n"
              "}\n");
}
