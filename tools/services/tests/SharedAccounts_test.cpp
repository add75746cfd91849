// The demo's web service reading the login and room services' accounts:
// balances, recent rooms and user counts follow what happens in the rooms.
#include "ServicesFixture.h"
#include "WebLink.h"
#include "WebReplies.h"

#include <json/reader.h>
#include <json/writer.h>

#include <fstream>
#include <iterator>

namespace services::testing {
namespace {

// Tests that the web replies built from a demo file read the same accounts the running services
// change. SetUp starts the fixture's services, parses the web demo text into a WebReplies, calls
// liveHall and hands it accountsOf(*services), so room traffic from TestClient connections shows
// up in later web answers. The helpers build a JSON document of type and data, pass it to
// WebReplies::answer as a request to /api and return the reply's data member. Room actions go over
// WebSocket clients, while account reads call the web object directly on the test thread.
constexpr int kRadio = 8003;
// The category under which the radio room kRadio is listed; hallCount looks the room up in this
// category's list.
constexpr int kMusicCategory = 12;
// The nav id that, sent with type 2, lists a user's recent rooms in the order the tests expect.
constexpr int kRecentRooms = 2;

class ServicesSharedAccounts : public ServicesFixture {
protected:
    void SetUp() override {
        // Must run first: it creates and starts the services that accountsOf reads below.
        ServicesFixture::SetUp();
        std::ifstream in(CORVINA_WEB_DEMO_FILE);
        // Reads the whole file through istreambuf_iterator; the extra parentheses keep the
        // declaration from parsing as a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        web = std::make_unique<webservice::WebReplies>(webservice::WebReplies::parseDemo(text));
        web->liveHall();
        // The web side is linked to the services' own accounts, so gifts, payouts and room entries
        // made through the room service appear in later answers.
        web->setAccounts(accountsOf(*services));
    }

    // The reply data of one web request, as the client would read it.
    Json::Value ask(const std::string& type, Json::Value data) {
        Json::Value document;
        document["type"] = type;
        document["data"] = std::move(data);
        webservice::WebRequest request;
        request.target = "/api";
        // The request body is the same type/data envelope a client would send.
        request.body = Json::writeString(Json::StreamWriterBuilder(), document);
        const webservice::WebAnswer answer = web->answer(request);
        Json::Value reply;
        std::istringstream body(answer.body);
        // A reply that does not parse fails the test and prints the raw body; reply then stays
        // null, so the data returned is null too.
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), body, &reply, nullptr)) << answer.body;
        return reply["data"];
    }

    Json::Value wealth(int userid) {
        Json::Value request;
        request["roomid"] = kHall;
        request["userid"] = userid;
        // Any token string is accepted here, as the zero serviceCode checked at sign-in shows; the
        // room is always the hall.
        request["usertoken"] = "any";
        return ask("_msg_user_wealth_req", request);
    }

    std::vector<int> listed(int userid, int category) {
        Json::Value request;
        request["userid"] = userid;
        request["type"] = 2;
        request["id"] = category;
        const Json::Value reply = ask("_msg_child_nav_items_req", request);
        std::vector<int> ids;
        // Room ids are kept in reply order, so tests compare the order of the list as well as its
        // contents.
        for (const Json::Value& item : reply["items"]) ids.push_back(item["roomid"].asInt());
        return ids;
    }

    // The usernumber of a room in its category's list.
    int hallCount(int category, int roomid) {
        Json::Value request;
        request["userid"] = kXiaoMing;
        request["id"] = category;
        const Json::Value reply = ask("_msg_child_nav_items_req", request);
        // No type member is sent here, unlike listed, so this reads the category's list rather
        // than the recent rooms.
        for (const Json::Value& item : reply["items"])
            if (item["roomid"].asInt() == roomid) return item["usernumber"].asInt();
        // -1 marks a room missing from the list, which no expected count matches.
        return -1;
    }

    std::unique_ptr<webservice::WebReplies> web;
};

TEST_F(ServicesSharedAccounts, EveryHallRoomIsPeopledByItsDemoUsers) {
    // Pairs of room id and the number of demo users seeded into it; the radio room starts with
    // 10000.
    const std::vector<std::pair<int, int>> rooms = {{8001, 8}, {8002, 2}, {kRadio, 10000}, {8004, 3}, {8005, 2}};
    for (const auto& [roomid, users] : rooms) EXPECT_EQ(services->usersIn(roomid), users) << roomid;
    // An unknown room gives nullopt rather than zero.
    EXPECT_EQ(services->usersIn(9999), std::nullopt);
}

TEST_F(ServicesSharedAccounts, TheHallCountFollowsUsersJoiningAndLeaving) {
    constexpr int kRadioUsers = 10000;
    EXPECT_EQ(hallCount(kMusicCategory, kRadio), kRadioUsers);

    auto ming = enterRoom(kXiaoMing, kRadio);
    // Each client that joins raises the listed count by one.
    EXPECT_EQ(hallCount(kMusicCategory, kRadio), kRadioUsers + 1);
    auto hong = enterRoom(kXiaoHong, kRadio);
    EXPECT_EQ(hallCount(kMusicCategory, kRadio), kRadioUsers + 2);

    // Ming's socket is closed without an exit request, yet Hong still receives the exit notice
    // naming Ming.
    ming->close();
    auto dropped = hong->waitFor("_msg_exit_room_resp");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->data["userid"].asInt(), kXiaoMing);
    // The count is read only after Hong has seen the exit notice, so the service has already
    // removed Ming.
    EXPECT_EQ(hallCount(kMusicCategory, kRadio), kRadioUsers + 1);
    // An explicit exit request brings the count back to the seeded 10000.
    hong->send("_msg_exit_room_req", roomRequest(kXiaoHong, kRadio));
    ASSERT_TRUE(hong->waitFor("_msg_exit_room_resp"));
    EXPECT_EQ(hallCount(kMusicCategory, kRadio), kRadioUsers);
}

TEST_F(ServicesSharedAccounts, TheWealthIsWhatTheSignInGaveAndWhatGiftsAndHornsLeft) {
    auto login = connectLogin();
    const Json::Value signedIn = signIn(*login, kXiaoMing, "demo123");
    Json::Value before = wealth(kXiaoMing);
    EXPECT_EQ(before["serviceCode"].asInt(), 0);
    // The web's propmoney and valuemoney match the sign-in reply's userminute and uservalue.
    EXPECT_EQ(before["usermoney"].asInt64(), signedIn["usermoney"].asInt64());
    EXPECT_EQ(before["propmoney"].asInt64(), signedIn["userminute"].asInt64());
    EXPECT_EQ(before["valuemoney"].asInt64(), signedIn["uservalue"].asInt64());

    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    Json::Value gift = roomRequest(kXiaoMing, kHall, true);
    gift["toid"] = kXiaoHong;
    gift["propid"] = 3;  // 2,000 coins, 1,000 of it the receiver's charm
    // Two of prop 3 cost Ming 2 × 2,000 = 4,000 coins.
    gift["propnum"] = 2;
    gift["sendtype"] = 0;
    gift["rucksack"] = false;
    ming->send("_msg_send_prop_req", gift);
    // Waiting for the score update means the gift has been charged before the horn is sent.
    ASSERT_TRUE(ming->waitFor("_msg_update_user_score_resp"));
    Json::Value horn = roomRequest(kXiaoMing, kHall, true);
    horn["toid"] = 0;
    horn["msgtype"] = 5;  // a small horn, 100 coins
    horn["content"] = "喇叭";
    ming->send("_msg_chat_msg_req", horn);
    ASSERT_TRUE(ming->waitFor("_msg_chat_msg_resp"));

    // 4,000 for the two gifts plus 100 for the horn are taken from Ming's balance.
    EXPECT_EQ(wealth(kXiaoMing)["usermoney"].asInt64(), before["usermoney"].asInt64() - 4000 - 100);
    // Hong's value starts at 5000 and gains 2 × 1,000 charm from the gifts: 7000.
    EXPECT_EQ(wealth(kXiaoHong)["valuemoney"].asInt64(), 5000 + 2000);
    // An unknown user id is refused.
    EXPECT_NE(wealth(99)["serviceCode"].asInt(), 0);
}

TEST_F(ServicesSharedAccounts, PayoutsArePaidIntoTheAccountOnceARun) {
    // The balance is read through the web before Ming enters any room.
    const std::int64_t before = wealth(kXiaoMing)["usermoney"].asInt64();
    auto ming = enterRoom(kXiaoMing);
    ming->send("_msg_user_wages_req", roomRequest(kXiaoMing));
    const auto offered = ming->waitFor("_msg_user_wages_resp");
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->data["is_status"].asInt(), 0);
    const std::int64_t wages = offered->data["moneywages"].asInt64();
    ASSERT_GT(wages, 0);

    // The reward and consume amounts are only read here; nothing is collected yet.
    const std::int64_t reward = ask("_msg_room_reward_req", roomRequest(kXiaoMing))["rewardmoney"].asInt64();
    const std::int64_t consume = ask("_msg_room_consume_req", roomRequest(kXiaoMing))["rewardmoney"].asInt64();
    std::int64_t expected = before;
    for (const auto& [type, amount] :
         {std::pair{"_msg_receive_wages_req", wages}, std::pair{"_msg_receive_reward_req", reward},
          std::pair{"_msg_receive_consume_req", consume}}) {
        // The expected balance grows by each payout in turn: with wages 100 and reward 50, the
        // second collection expects before + 150.
        expected += amount;
        const Json::Value collected = ask(type, roomRequest(kXiaoMing));
        EXPECT_EQ(collected["serviceCode"].asInt(), 0) << type;
        EXPECT_EQ(collected["usermoney"].asInt64(), expected) << type;
        // Asking for the same payout a second time must be refused.
        EXPECT_NE(ask(type, roomRequest(kXiaoMing))["serviceCode"].asInt(), 0) << "twice: " << type;
    }
    EXPECT_EQ(wealth(kXiaoMing)["usermoney"].asInt64(), before + wages + reward + consume);
    EXPECT_EQ(ask("_msg_room_reward_req", roomRequest(kXiaoMing))["hasstatus"].asInt(), 1);
    ming->send("_msg_user_wages_req", roomRequest(kXiaoMing));
    const auto after = ming->waitFor("_msg_user_wages_resp");
    ASSERT_TRUE(after);
    // The room service now reports the wages as taken, because the web's collection changed the
    // shared account.
    EXPECT_EQ(after->data["is_status"].asInt(), 1);
}

TEST_F(ServicesSharedAccounts, EnteringARoomMakesItTheLatestRecentRoomUntilItIsDeleted) {
    // Ming starts with two recent rooms; the guest has none.
    EXPECT_EQ(listed(kXiaoMing, kRecentRooms), (std::vector<int>{8001, kRadio}));
    EXPECT_EQ(listed(kGuest, kRecentRooms), std::vector<int>{});

    auto ming = enterRoom(kXiaoMing, 8004);
    auto guest = enterRoom(kGuest, kRadio);
    // A newly entered room goes to the front of the list.
    EXPECT_EQ(listed(kXiaoMing, kRecentRooms), (std::vector<int>{8004, 8001, kRadio}));
    EXPECT_EQ(listed(kGuest, kRecentRooms), std::vector<int>{kRadio});

    Json::Value again = joinData(kXiaoMing, kRadio);
    ming->send("_msg_join_room_req", again);
    ASSERT_TRUE(ming->waitFor("_msg_join_room_resp"));
    // Joining the radio again on the same connection moves it to the front instead of adding a
    // second entry.
    EXPECT_EQ(listed(kXiaoMing, kRecentRooms), (std::vector<int>{kRadio, 8004, 8001}));

    Json::Value forget;
    forget["userid"] = kXiaoMing;
    forget["roomid"] = 8004;
    forget["status"] = false;
    EXPECT_EQ(ask("_msg_delete_log_room_req", forget)["serviceCode"].asInt(), 0);
    // Deleting one entry leaves the others in their order.
    EXPECT_EQ(listed(kXiaoMing, kRecentRooms), (std::vector<int>{kRadio, 8001}));
}

TEST_F(ServicesSharedAccounts, ARenamedRoomKeepsItsNewNameInTheHallItsRecentListAndTheSearch) {
    constexpr int kPrivateCategory = 11;
    // Returns the name of the room in a list, or "(not listed)", so a missing room fails with a
    // readable value.
    const auto nameIn = [](const Json::Value& items, int roomid) {
        for (const Json::Value& item : items)
            if (item["roomid"].asInt() == roomid) return item["roomname"].asString();
        return std::string("(not listed)");
    };
    auto ming = enterRoom(kXiaoMing, kPrivateRoom);
    Json::Value rename = roomRequest(kXiaoMing, kPrivateRoom);
    rename["roomname"] = "新名字包厢";
    ming->send("_msg_room_property_set_req", rename);
    // The names are read only after the room service has confirmed the change.
    ASSERT_TRUE(ming->waitFor("_msg_room_property_set_resp"));

    Json::Value recent;
    recent["userid"] = kXiaoMing;
    recent["type"] = 2;
    recent["id"] = kRecentRooms;
    EXPECT_EQ(nameIn(ask("_msg_child_nav_items_req", recent)["items"], kPrivateRoom), "新名字包厢");
    Json::Value category;
    category["userid"] = kXiaoMing;
    category["id"] = kPrivateCategory;
    // The private category is asked without a type member, like hallCount does.
    EXPECT_EQ(nameIn(ask("_msg_child_nav_items_req", category)["items"], kPrivateRoom), "新名字包厢");
    Json::Value search;
    search["userid"] = kXiaoMing;
    search["keyword"] = "新名字";
    // The search uses only part of the new name.
    EXPECT_EQ(nameIn(ask("_msg_search_room_req", search)["items"], kPrivateRoom), "新名字包厢");
}

}  // namespace
}  // namespace services::testing
