// The start-up configuration, the room service's address and the hall lists.
#include "WebsFixture.h"

namespace {

// Adds a helper that asks for a room and hands back the record that the callback received.
class SetupAndHall : public WebsTest {
protected:
    // Asks for the room as user 7 with token "tok". It returns the adopted record, or null when
    // the callback never ran. The result is read as soon as requestRoomService returns, so the
    // helper relies on the callback running before that return, which the Transfer tests check.
    std::unique_ptr<_msg_room_service_resp> roomService(int roomid, bool online = true) {
        std::unique_ptr<_msg_room_service_resp> result;
        client.requestRoomService(7, online, L"tok", roomid,
                                  [&](_msg_room_service_resp*& record) { result = libWebsSockt::adopt(record); });
        return result;
    }
};

}  // namespace

// Uses the demo reply. Its roomid 20002, and the 9100 that SetUp gives the service as ROOM_PORT,
// must reach both the context and the record.
TEST_F(SetupAndHall, RoomServiceWritesTheRoomAndTheUserBeforeCallingBack) {
    std::unique_ptr<_msg_room_service_resp> seen;
    client.requestRoomService(7, true, L"tok", 20002, [&](_msg_room_service_resp*& record) {
        // The room is written by the time the callback runs.
        EXPECT_EQ(context.roomId, 20002);
        EXPECT_EQ(context.roomPort, 9100);
        EXPECT_EQ(context.roomHost, L"127.0.0.1");
        EXPECT_TRUE(context.user->getOnlineStatus());
        seen = libWebsSockt::adopt(record);
    });
    // Stops here when the callback never ran, before any member of the record is read.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->appid, 1700000001);
    EXPECT_EQ(seen->barsid, 1);
    EXPECT_EQ(seen->navsid, 11);
    EXPECT_EQ(seen->roomid, 20002);
    EXPECT_EQ(seen->roomport, 9100);
    EXPECT_EQ(seen->appkey, L"demo-app-key");
    EXPECT_EQ(seen->roomimgs, L"room_20002.png");
}

// The client asks for room 10001 but the reply names 30003, so the context follows the reply and
// not the request.
TEST_F(SetupAndHall, RoomServiceReplyForAnotherRoomStillMovesTheRoom) {
    reply("_msg_room_service_req",
          JsonFromText(R"({"roomid": 30003, "roomport": 1, "roomhost": "h", "online": false})"));
    // Set to true first, so that writing the reply's "online": false can be seen.
    context.user->setOnlineStatus(true);
    ASSERT_TRUE(roomService(10001));
    EXPECT_EQ(context.roomId, 30003);
    EXPECT_EQ(context.roomHost, L"h");
    EXPECT_FALSE(context.user->getOnlineStatus());
}

// The room's address stays as it was when the reply leaves it out (an empty
// host or port 0 can never be connected to); the rest is written as read.
TEST_F(SetupAndHall, RoomServiceKeepsTheAddressTheReplyDoesNotSay) {
    reply("_msg_room_service_req", JsonFromText(R"({"serviceCode": 0})"));
    // A port other than the default 0, so that keeping it can be seen. The host keeps the
    // fixture's "old.host".
    context.roomPort = 9000;
    context.user->setOnlineStatus(true);
    // The user was set online and ends offline after this request. The request passes online as
    // false, and its reply has no "online".
    const auto record = roomService(10001, false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->roomhost, L"");
    EXPECT_EQ(record->roomport, 0);
    EXPECT_EQ(context.roomHost, L"old.host");
    EXPECT_EQ(context.roomPort, 9000);
    // The reply has no roomid, so 0 is written, unlike the host and the port.
    EXPECT_EQ(context.roomId, 0);
    EXPECT_FALSE(context.user->getOnlineStatus());
}

TEST_F(SetupAndHall, RoomServiceFailureChangesNothing) {
    // Each reply fails in a different way: a nonzero serviceCode, a host given as an array, and an
    // appid given as text.
    for (const char* data : {R"({"serviceCode": 3, "roomid": 1, "roomport": 1, "roomhost": "h"})",
                             R"({"roomid": 1, "roomport": 1, "roomhost": ["h"]})",
                             R"({"appid": "1700000001", "roomid": 1, "roomport": 1, "roomhost": "h"})"}) {
        SCOPED_TRACE(data);
        reply("_msg_room_service_req", JsonFromText(data));
        // With no callback, the helper returns null.
        EXPECT_FALSE(roomService(10001));
        // These are the fixture's start values, and they are unchanged after each of the three
        // replies.
        EXPECT_EQ(context.roomId, 10001);
        EXPECT_EQ(context.roomPort, 0);
        EXPECT_EQ(context.roomHost, L"old.host");
    }
}

// A numeric appid arrives as the text "1700000001". The appsecret is absent from the reply and is
// left empty.
TEST_F(SetupAndHall, InitReplyReadsAppIdAsTextAndLeavesMissingTextsEmpty) {
    reply("_msg_init_res_conf_req", JsonFromText(R"({"appid": 1700000001, "appkey": "k", "appsign": "s",
        "apppushurl": "rtmp://p", "appplayurl": "http://q"})"));
    std::unique_ptr<_msg_init_res_conf_resp> seen;
    client.requestInitResConf(7, L"tok", [&](_msg_init_res_conf_resp*& r) { seen = libWebsSockt::adopt(r); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->appid, L"1700000001");
    EXPECT_EQ(seen->appkey, L"k");
    EXPECT_EQ(seen->appsign, L"s");
    EXPECT_EQ(seen->appsecret, L"");
    EXPECT_EQ(seen->apppushurl, L"rtmp://p");
    EXPECT_EQ(seen->appplayurl, L"http://q");
}

// Reads the demo reply unchanged: the counters, two parent entries and two child entries.
TEST_F(SetupAndHall, HallNavigationCarriesBothListsAndTheCountersOfData) {
    std::unique_ptr<_msg_hall_nav_resp> seen;
    client.requestHallNav(7, L"tok", [&](_msg_hall_nav_resp*& r) { seen = libWebsSockt::adopt(r); });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->people, 128);
    EXPECT_EQ(seen->lately, 3);
    EXPECT_EQ(seen->collect, 2);
    ASSERT_EQ(seen->parent.size(), 2u);
    EXPECT_EQ(seen->parent[0].name, L"热门");
    EXPECT_EQ(seen->parent[1].icon, L"nav_music.png");
    ASSERT_EQ(seen->child.size(), 2u);
    EXPECT_EQ(seen->child[1].id, 21);
    EXPECT_EQ(seen->child[1].idx, 2);
    EXPECT_EQ(seen->child[1].type, 2);
    EXPECT_EQ(seen->child[1].number, 1);
    EXPECT_EQ(seen->child[1].name, L"K歌之王");
}

TEST_F(SetupAndHall, HallListGivenAsAnObjectIsEmptyAndTheCountersStillCome) {
    Json::Value data = demoData("_msg_hall_nav_req");
    // Starts from the demo reply and swaps only "parent" for an object, so the other members still
    // hold demo values.
    data["parent"] = JsonFromText(R"({"a": {"id": 1}})");
    reply("_msg_hall_nav_req", data);
    std::unique_ptr<_msg_hall_nav_resp> hall;
    client.requestHallNav(7, L"tok", [&](_msg_hall_nav_resp*& r) { hall = libWebsSockt::adopt(r); });
    ASSERT_TRUE(hall);
    // A list given as an object reads as no entries, yet the callback still comes.
    EXPECT_TRUE(hall->parent.empty());
    EXPECT_FALSE(hall->child.empty());
    // The people count is compared with the demo value itself rather than with a fixed number.
    EXPECT_EQ(hall->people, data["people"].asInt());
}

TEST_F(SetupAndHall, RoomListsMayBeEmptyAndEntriesMayLackMembers) {
    // An empty items array still gives a record, with no entries.
    reply("_msg_child_nav_items_req", JsonFromText(R"({"items": []})"));
    std::unique_ptr<_msg_child_nav_items_resp> child;
    client.requestChildNavItems(7, L"tok", 0, 1, 11,
                                [&](_msg_child_nav_items_resp*& r) { child = libWebsSockt::adopt(r); });
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->items.empty());

    // The one entry lacks roomimage, which reads as empty text, while the members it does have are
    // read.
    reply(
        "_msg_parent_nav_items_req",
        JsonFromText(
            R"({"swiper": [], "items": [{"barsid": 1, "navsid": 2, "roomid": 3, "usernumber": 4, "roomname": "星光"}]})"));
    std::unique_ptr<_msg_parent_nav_items_resp> parent;
    client.requestParentNavItems(7, L"tok", 0, 0, 2,
                                 [&](_msg_parent_nav_items_resp*& r) { parent = libWebsSockt::adopt(r); });
    ASSERT_TRUE(parent);
    EXPECT_TRUE(parent->swiper.empty());
    ASSERT_EQ(parent->items.size(), 1u);
    EXPECT_EQ(parent->items[0].roomid, 3);
    EXPECT_EQ(parent->items[0].usernumber, 4);
    EXPECT_EQ(parent->items[0].roomname, L"星光");
    EXPECT_EQ(parent->items[0].roomimage, L"");
}

TEST_F(SetupAndHall, BannersKeepTheirAddresses) {
    // Port 1 is never contacted. The expected image and jump addresses begin with this WEB_URL, so
    // the client hands the banner addresses on as the service wrote them.
    service.setVariable("WEB_URL", "http://127.0.0.1:1");
    std::unique_ptr<_msg_parent_nav_items_resp> parent;
    client.requestParentNavItems(7, L"tok", 0, 0, 2,
                                 [&](_msg_parent_nav_items_resp*& r) { parent = libWebsSockt::adopt(r); });
    ASSERT_TRUE(parent);
    ASSERT_EQ(parent->swiper.size(), 1u);
    EXPECT_EQ(parent->swiper[0].title, L"欢迎来到演示大厅");
    EXPECT_EQ(parent->swiper[0].imgUrl, L"http://127.0.0.1:1/banner1.png");
    EXPECT_EQ(parent->swiper[0].jumpUrl, L"http://127.0.0.1:1/");
}
