/*
 * Tests the scripting controls of the services that the room tests do not reach. These include
 * pushing to one connection or a whole room, the request journal, raw text and binary frames,
 * reply rules that drop or delay answers, and closing or dropping a connection. It also covers the
 * live demo mode, in which demo users act on a timer. Journal checks first take nextSequence and
 * then search only from that point, so entries left by earlier steps are ignored. Live-demo tests
 * replace the fixture's services with a new instance that has its own interval and seed.
 */
#include "ServicesFixture.h"

#include <set>

namespace services::testing {
namespace {

class ServicesScripting : public ServicesFixture {
protected:
    // The demo world again, its demo users acting on their own at this pace.
    void restartWithLiveDemo(std::chrono::milliseconds interval, std::uint32_t seed) {
        // The running instance is stopped before the unique_ptr is replaced. The new one loads the
        // same demo world with liveDemo on.
        services->stop();
        ServicesOptions options;
        options.worldFile = DEMO_WORLD_FILE;
        options.liveDemo = true;
        options.liveInterval = interval;
        options.seed = seed;
        services = std::make_unique<Services>(options);
        services->start();
    }
};

// Returns the sole open connection on the endpoint, or 0 when there are none or several; callers
// treat 0 as not found.
ConnectionId onlyConnection(Services& services, Endpoint endpoint) {
    auto open = services.connections(endpoint);
    return open.size() == 1 ? open.front() : 0;
}

// The first room connection listed is expected to be kXiaoMing's, as he entered first. A usermoney
// of 4294967297 exceeds 32 bits and must arrive whole. pushToRoom then reaches every client in the
// hall.
TEST_F(ServicesScripting, PushReachesOneConnectionOrAWholeRoom) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    const auto connections = services->connections(Endpoint::Room);
    ASSERT_EQ(connections.size(), 2u);

    Json::Value money;
    money["serviceCode"] = 0;
    money["userid"] = kXiaoMing;
    money["payprice"] = Json::Int64(100);
    money["usermoney"] = Json::Int64(4294967297LL);
    services->push(connections.front(), "_msg_update_user_money_resp", money);
    auto pushed = ming->waitFor("_msg_update_user_money_resp");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->data["usermoney"].asInt64(), 4294967297LL);
    EXPECT_TRUE(hong->staysQuiet("_msg_update_user_money_resp"));

    Json::Value broadcast;
    broadcast["serviceCode"] = 0;
    broadcast["content"] = "系统公告";
    services->pushToRoom(kHall, "_msg_room_broadcast_resp", broadcast);
    for (TestClient* client : {ming.get(), hong.get()}) {
        auto heard = client->waitFor("_msg_room_broadcast_resp");
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->data["content"].asString(), "系统公告");
    }
}

TEST_F(ServicesScripting, RecordsEveryRequestWithItsConnection) {
    // The sequence is read before the login connection opens, so the open event and the login
    // request both fall after it.
    const std::size_t from = services->journal().nextSequence();
    auto login = connectLogin();
    signIn(*login, kXiaoMing, "demo123");
    auto recorded = services->journal().waitForRequest("_msg_user_login_req", kWait, from);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->endpoint, Endpoint::Login);
    // The journal's connection id must match both the endpoint's only connection and the recorded
    // open event.
    EXPECT_EQ(recorded->connection, onlyConnection(*services, Endpoint::Login));
    EXPECT_EQ(recorded->data["userid"].asInt(), kXiaoMing);
    EXPECT_EQ(recorded->data["logintype"].asInt(), 4);
    auto opened = services->journal().waitForConnection(Endpoint::Login, true, kWait, from);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->connection, recorded->connection);
}

// Seven texts go to the room endpoint. Three have no readable type: plain text, a cut-off object
// and a bare array, so exactly 3 records have an empty type. The others keep their type even when
// their data is wrong, and the 1 MiB chat line is found by its length.
TEST_F(ServicesScripting, UnreadableAndUnknownRequestsAreRecordedAndDoNoHarm) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->roomPort()));
    const std::size_t from = services->journal().nextSequence();
    const std::string huge =
        "{\"type\":\"_msg_chat_msg_req\",\"data\":{\"content\":\"" + std::string(1 << 20, 'x') + "\"}}";
    for (const std::string& text :
         {std::string("not json"), std::string("{\"type\":"), std::string("[1]"),
          std::string(R"({"type":"_msg_no_such_req","data":{}})"),
          std::string(R"({"type":"_msg_chat_msg_req","data":[1,2]})"),
          std::string(R"({"type":"_msg_join_room_req","data":{"roomid":"x","userid":[1]}})"), huge})
        ASSERT_TRUE(client.sendText(text));
    Json::Value beat;
    beat["serviceCode"] = 0;
    // The heartbeat after the bad texts shows the connection is still served.
    client.send("_msg_room_heart_beat_req", beat);
    EXPECT_TRUE(client.waitFor("_msg_room_heart_beat_resp"));

    const auto requests = services->journal().requests();
    std::size_t unreadable = 0;
    bool sawHuge = false;
    for (const auto& request : requests) {
        if (request.sequence < from) continue;
        unreadable += request.type.empty();
        sawHuge = sawHuge || request.text.size() == huge.size();
    }
    EXPECT_EQ(unreadable, 3u);
    EXPECT_TRUE(sawHuge);
}

// sendRaw writes text exactly as given, including invalid JSON and a 1 MiB body. A binary frame
// carrying zero bytes is read back byte for byte through nextText.
TEST_F(ServicesScripting, SendsGarbageHugeAndBinaryMessages) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->loginPort()));
    ASSERT_TRUE(client.waitFor("_msg_connect_login_service_resp"));
    const ConnectionId id = onlyConnection(*services, Endpoint::Login);
    ASSERT_NE(id, 0u);

    services->sendRaw(id, "{not json");
    EXPECT_EQ(client.nextText(), std::optional<std::string>("{not json"));
    const std::string huge(1 << 20, 'a');
    services->sendRaw(id, huge);
    auto received = client.nextText();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->size(), huge.size());
    services->sendRaw(id, std::string("\0\1\2", 3), Frame::Binary);
    EXPECT_EQ(client.nextText(), std::optional<std::string>(std::string("\0\1\2", 3)));
}

// Rules are keyed by the request type. drop suppresses the reply, a 50 ms delay still lets the
// reply arrive within the wait, and clearReplyRules restores normal answers.
TEST_F(ServicesScripting, DropsAndDelaysRepliesOfARequestType) {
    auto login = connectLogin();
    Json::Value beat;
    beat["serviceCode"] = 0;

    services->setReplyRule("_msg_login_heart_beat_req", ReplyRule::drop());
    login->send("_msg_login_heart_beat_req", beat);
    EXPECT_TRUE(login->staysQuiet("_msg_login_heart_beat_resp"));

    services->setReplyRule("_msg_login_heart_beat_req", ReplyRule::delayBy(std::chrono::milliseconds(50)));
    login->send("_msg_login_heart_beat_req", beat);
    EXPECT_TRUE(login->waitFor("_msg_login_heart_beat_resp"));

    services->clearReplyRules();
    login->send("_msg_login_heart_beat_req", beat);
    EXPECT_TRUE(login->waitFor("_msg_login_heart_beat_resp"));
}

// A rule keyed by the greeting's response type suppresses the greeting the service sends on
// connect.
TEST_F(ServicesScripting, DroppedGreetingNeverArrives) {
    services->setReplyRule("_msg_connect_room_service_resp", ReplyRule::drop());
    TestClient client;
    ASSERT_TRUE(client.connect(services->roomPort()));
    EXPECT_TRUE(client.staysQuiet("_msg_connect_room_service_resp"));
}

// Both the graceful close and the abrupt drop must end the client's connection and be journalled
// as a closing event for the room endpoint.
TEST_F(ServicesScripting, ClosesOrDropsAConnection) {
    for (bool graceful : {true, false}) {
        const std::size_t from = services->journal().nextSequence();
        TestClient client;
        ASSERT_TRUE(client.connect(services->roomPort()));
        auto opened = services->journal().waitForConnection(Endpoint::Room, true, kWait, from);
        ASSERT_TRUE(opened);
        graceful ? services->closeConnection(opened->connection) : services->dropConnection(opened->connection);
        EXPECT_TRUE(client.waitClosed()) << graceful;
        EXPECT_TRUE(services->journal().waitForConnection(Endpoint::Room, false, kWait, from)) << graceful;
    }
}

// With a 20 ms pace, the first chat line heard in the hall must come from one of its demo
// residents.
TEST_F(ServicesScripting, LiveDemoUsersActWhileSomeoneIsInTheRoom) {
    restartWithLiveDemo(std::chrono::milliseconds(20), 3);
    auto ming = enterRoom(kXiaoMing);
    auto line = ming->waitFor("_msg_chat_msg_resp");
    ASSERT_TRUE(line);
    const std::set<int> residents = {20001, 20002, 20003, 20004, 20014, 20015, 20016, 20017};
    EXPECT_TRUE(residents.count(line->data["fromid"].asInt())) << line->data["fromid"].asInt();
}

// In the radio room, the crowd users with ids from 300000 up are expected to leave and then
// arrive; an exit is awaited before a join.
TEST_F(ServicesScripting, TheCrowdOfTheBigRoomComesAndGoes) {
    restartWithLiveDemo(std::chrono::milliseconds(10), 5);
    constexpr int kRadio = 8003;
    auto ming = enterRoom(kXiaoMing, kRadio);
    auto left = ming->waitFor("_msg_exit_room_resp");
    ASSERT_TRUE(left);
    EXPECT_GE(left->data["userid"].asInt(), 300000);
    auto came = ming->waitFor("_msg_join_room_resp");
    ASSERT_TRUE(came);
    EXPECT_GE(came->data["userinfo"]["userid"].asInt(), 300000);
}

// Room 8004's visiting demo users are drawn from ids 20008 to 20010, both for those who leave and
// for those who come.
TEST_F(ServicesScripting, TheDemoUsersOfAVisitingRoomComeAndGo) {
    restartWithLiveDemo(std::chrono::milliseconds(10), 5);
    constexpr int kSingers = 8004;
    auto ming = enterRoom(kXiaoMing, kSingers);
    auto left = ming->waitFor("_msg_exit_room_resp");
    ASSERT_TRUE(left);
    const int userid = left->data["userid"].asInt();
    EXPECT_GE(userid, 20008);
    EXPECT_LE(userid, 20010);
    auto came = ming->waitFor("_msg_join_room_resp");
    ASSERT_TRUE(came);
    EXPECT_GE(came->data["userinfo"]["userid"].asInt(), 20008);
    EXPECT_LE(came->data["userinfo"]["userid"].asInt(), 20010);
}

// Reads up to 200 chat lines until 20001 has answered the whisper and msgtypes 0, 3 and 6 have all
// been seen. Every room line (msgtype 0) must start with the font markup the client writes.
TEST_F(ServicesScripting, LiveDemoUsersWriteAsTheClientAndAnswerWhispers) {
    restartWithLiveDemo(std::chrono::milliseconds(20), 5);
    auto ming = enterRoom(kXiaoMing);
    Json::Value whisper = roomRequest(kXiaoMing, kHall, true);
    whisper["toid"] = 20001;
    whisper["content"] = "你好";
    whisper["msgtype"] = 1;
    ASSERT_TRUE(ming->send("_msg_chat_msg_req", whisper));
    std::set<int> types;
    bool answered = false;
    for (int i = 0; i < 200 && !(answered && types.count(0) && types.count(3) && types.count(6)); ++i) {
        auto line = ming->waitFor("_msg_chat_msg_resp");
        ASSERT_TRUE(line);
        const int type = line->data["msgtype"].asInt();
        types.insert(type);
        const std::string content = line->data["content"].asString();
        if (type == 0) {
            EXPECT_EQ(content.rfind("<font style=\"font-family:WenQuanYi Micro Hei;font-size:", 0), 0u) << content;
        }
        if (type == 1 && line->data["fromid"].asInt() == 20001) {
            answered = true;
            EXPECT_EQ(line->data["toid"].asInt(), kXiaoMing);
        }
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(types.count(3) && types.count(6));
}

// Skips all lines but horns, and reads up to 2000 of them until both kinds are seen. Each horn
// starts with font markup. Only a big horn (msgtype 4) ends with the entry link to its sender's
// room.
TEST_F(ServicesScripting, DemoUsersOfAnyRoomSendHornsBigOnesWithTheWayIn) {
    restartWithLiveDemo(std::chrono::milliseconds(5), 11);
    auto ming = enterRoom(kXiaoMing);
    std::set<int> types;
    for (int i = 0; i < 2000 && types.size() < 2; ++i) {
        auto line = ming->waitFor("_msg_chat_msg_resp");
        ASSERT_TRUE(line);
        const int type = line->data["msgtype"].asInt();
        if (type != 4 && type != 5) continue;
        types.insert(type);
        const std::string link =
            "<a href=\"tryroom://" + std::to_string(line->data["roomid"].asInt()) + "\">[房间入口]</a>";
        const std::string content = line->data["content"].asString();
        EXPECT_EQ(content.ends_with(link), type == 4) << content;
        EXPECT_EQ(content.rfind("<font style=", 0), 0u) << content;
    }
    EXPECT_EQ(types, (std::set<int>{4, 5}));
}

}  // namespace
}  // namespace services::testing
