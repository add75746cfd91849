/*
 * Drives the room endpoint of the services through TestClient connections and checks both the
 * pushed replies and the service's own state. It covers joining and refused joins, pushes to
 * others in the room, chat and whispers, gifts with their money and score changes, lucky gifts,
 * mic seats, kicks, red envelopes, horns, the heartbeat, the siege record and the whole installed
 * gift catalogue. Each test takes clients from the ServicesFixture helpers (enterRoom, join,
 * joinData, roomRequest). It waits for named reply types with waitFor and proves a client hears
 * nothing with staysQuiet. Balances are confirmed through snapshot(), where account "10001" is
 * kXiaoMing's purse, "10002" kXiaoHong's and "10004" the guest's.
 */
#include "PropCatalogue.h"
#include "ServicesFixture.h"

#include <set>

namespace services::testing {
namespace {

using ServicesRoom = ServicesFixture;

// Scans the user array and returns true at the first entry whose userid matches; an empty or
// non-array value yields false.
bool listsUser(const Json::Value& items, int userid) {
    for (const auto& user : items)
        if (user["userid"].asInt() == userid) return true;
    return false;
}

// The reply to a join carries the user, the room and its role lists in one message. The hall's
// owner 20001 and its single vice owner 20002 come from the demo world the fixture loads.
TEST_F(ServicesRoom, JoinAnswersUserRoomAndRoleLists) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->roomPort()));
    EXPECT_EQ(client.acceptedSubprotocol(), "subprotocol");
    const Json::Value joined = join(client, kXiaoMing, kHall);
    EXPECT_EQ(joined["serviceCode"].asInt(), 0);
    EXPECT_EQ(joined["userinfo"]["userid"].asInt(), kXiaoMing);
    EXPECT_TRUE(joined["userinfo"]["isrobot"].isBool());
    EXPECT_TRUE(joined["userinfo"]["onlinestatus"].isBool());
    EXPECT_EQ(joined["roominfo"]["roomid"].asInt(), kHall);
    EXPECT_EQ(joined["roominfo"]["userid"].asInt(), 20001);
    ASSERT_EQ(joined["roomvice"].size(), 1u);
    EXPECT_EQ(joined["roomvice"][0].asInt(), 20002);
    EXPECT_TRUE(joined["banschat"].isArray());
    EXPECT_TRUE(joined["roommanage"].isArray());
    EXPECT_TRUE(joined["tempmanage"].isArray());
}

// One connection serves every case in turn, so a refused join must leave the connection usable;
// the final successful join proves that. Expected codes: 3 for an unknown room, 1 for a bad token,
// 2 for a missing or wrong room password.
TEST_F(ServicesRoom, JoinRefusals) {
    struct Case {
        const char* what;
        int roomid;
        std::string token;  // empty: a valid one
        std::string roompass;
        int code;
    };
    // Each row gives a label for failure messages, the room, an optional token override, the
    // password sent and the serviceCode expected.
    const Case cases[] = {
        {"unknown room", 9999, "", "", 3},
        {"forged token", kHall, "0123456789abcdef0123456789abcdef", "", 1},
        {"password missing", kPrivateRoom, "", "", 2},
        {"password wrong", kPrivateRoom, "", "nope", 2},
    };
    TestClient client;
    ASSERT_TRUE(client.connect(services->roomPort()));
    // The join requests are sent only after the service's connect greeting has arrived on this
    // connection.
    ASSERT_TRUE(client.waitFor("_msg_connect_room_service_resp"));
    // The token is issued and stored in the fixture's tokens map before any joinData call, since
    // the rows with an empty token expect a valid one to be sent.
    tokens[kXiaoHong] = services->issueToken(kXiaoHong);
    for (const Case& c : cases) {
        Json::Value data = joinData(kXiaoHong, c.roomid, c.roompass);
        // Only the forged row replaces the token that joinData put in.
        if (!c.token.empty()) data["usertoken"] = c.token;
        client.send("_msg_join_room_req", data);
        auto reply = client.waitFor("_msg_join_room_resp");
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(reply->data["serviceCode"].asInt(), c.code) << c.what;
    }
    // The same user then joins with the correct password and is admitted with code 0.
    client.send("_msg_join_room_req", joinData(kXiaoHong, kPrivateRoom, "demo-room"));
    auto admitted = client.waitFor("_msg_join_room_resp");
    ASSERT_TRUE(admitted);
    EXPECT_EQ(admitted->data["serviceCode"].asInt(), 0);
    EXPECT_EQ(admitted->data["roominfo"]["roompass"].asString(), "");  // only the owner learns it
}

// The owner of the private room joins without sending any password and receives the password back
// in roominfo, unlike the guest in JoinRefusals, who gets an empty string.
TEST_F(ServicesRoom, OwnerLearnsTheRoomPasswordAndNeedsNone) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->roomPort()));
    const Json::Value joined = join(client, kXiaoMing, kPrivateRoom);
    EXPECT_EQ(joined["serviceCode"].asInt(), 0);
    EXPECT_EQ(joined["roominfo"]["roompass"].asString(), "demo-room");
}

// kXiaoMing enters first, so kXiaoHong's later join reaches him as a pushed _msg_join_room_resp.
// The user list must hold both live users and the demo residents 20001 to 20004.
TEST_F(ServicesRoom, JoinIsPushedToOthersAndTheUserListHoldsEveryone) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    auto arrived = ming->waitFor("_msg_join_room_resp");
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->data["userinfo"]["userid"].asInt(), kXiaoHong);

    hong->send("_msg_user_list_req", roomRequest(kXiaoHong));
    auto list = hong->waitFor("_msg_user_list_resp");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->data["roomid"].asInt(), kHall);
    for (int userid : {kXiaoMing, kXiaoHong, 20001, 20002, 20003, 20004})
        EXPECT_TRUE(listsUser(list->data["useritems"], userid)) << userid;
    EXPECT_TRUE(list->data["micsitems"].isArray());
}

// A room line (toid 0, msgtype 0) must reach all three clients, the sender included. A whisper
// (msgtype 1) reaches the addressee and the sender only, and the guest stays quiet.
TEST_F(ServicesRoom, ChatGoesToTheRoomAndPrivateLinesToTheAddresseeOnly) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    auto guest = enterRoom(kGuest);

    Json::Value line = roomRequest(kXiaoMing, kHall, true);
    line["toid"] = 0;
    line["content"] = "大家好";
    line["msgtype"] = 0;
    ASSERT_TRUE(ming->send("_msg_chat_msg_req", line));
    for (TestClient* client : {ming.get(), hong.get(), guest.get()}) {
        auto heard = client->waitFor("_msg_chat_msg_resp");
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->data["content"].asString(), "大家好");
        EXPECT_EQ(heard->data["fromid"].asInt(), kXiaoMing);
        EXPECT_EQ(heard->data["fromname"].asString(), "小明");
        EXPECT_EQ(heard->data["msgtype"].asInt(), 0);
    }

    Json::Value secret = roomRequest(kXiaoHong, kHall, true);
    secret["toid"] = kXiaoMing;
    secret["content"] = "悄悄话";
    secret["msgtype"] = 1;
    hong->send("_msg_chat_msg_req", secret);
    // The whisper's toname is filled in by the service from the addressee's id.
    auto whispered = ming->waitFor("_msg_chat_msg_resp");
    ASSERT_TRUE(whispered);
    EXPECT_EQ(whispered->data["toname"].asString(), "小明");
    // The sender also receives its own whisper back.
    EXPECT_TRUE(hong->waitFor("_msg_chat_msg_resp"));
    EXPECT_TRUE(guest->staysQuiet("_msg_chat_msg_resp"));
}

// The request names kXiaoMing as sender but travels on kXiaoHong's connection. The service answers
// that connection with code 1 and relays nothing to the named user.
TEST_F(ServicesRoom, RequestsNamingSomeoneElseAreRefused) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    Json::Value forged = roomRequest(kXiaoMing, kHall, true);  // sent on Xiaohong's connection
    forged["toid"] = 0;
    forged["content"] = "冒充";
    forged["msgtype"] = 0;
    hong->send("_msg_chat_msg_req", forged);
    auto refused = hong->waitFor("_msg_chat_msg_resp");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->data["serviceCode"].asInt(), 1);
    EXPECT_TRUE(ming->staysQuiet("_msg_chat_msg_resp"));
}

// Three of prop 1 cost 30, so each costs 10. The receiver's minute is 3 × 5 = 15, and its
// uservalue rises from 5000 to 5015.
TEST_F(ServicesRoom, GiftMovesMoneyAndIsPushedWithScores) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    Json::Value gift = roomRequest(kXiaoMing, kHall, true);
    gift["toid"] = kXiaoHong;
    gift["propid"] = 1;
    gift["propnum"] = 3;
    gift["sendtype"] = 0;
    gift["rucksack"] = false;
    ming->send("_msg_send_prop_req", gift);

    auto shown = hong->waitFor("_msg_send_prop_resp");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->data["serviceCode"].asInt(), 0);
    EXPECT_EQ(shown->data["propnum"].asInt(), 3);
    EXPECT_EQ(shown->data["propname"].asString(), "玫瑰");
    EXPECT_TRUE(shown->data["oldsnum"].isIntegral());
    // The sender learns its new balance through a score push, not through the gift reply.
    auto score = ming->waitFor("_msg_update_user_score_resp");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->data["usermoney"].asInt64(), 500000 - 30);
    auto gained = hong->waitFor("_msg_update_user_score_resp");
    ASSERT_TRUE(gained);
    // The receiver gains the rose's income, 5 a rose, as charm.
    EXPECT_EQ(gained->data["minute"].asInt64(), 15);
    EXPECT_EQ(gained->data["uservalue"].asInt64(), 5000 + 15);
    // The balance is also read from the service's own state, so the push and the stored account
    // must agree.
    EXPECT_EQ(services->snapshot()["accounts"]["10001"]["usermoney"].asInt64(), 500000 - 30);
}

// A hundred of prop 4 cost more than the 80000 in kXiaoHong's purse. The refusal has code 4 and
// leaves the account untouched.
TEST_F(ServicesRoom, GiftBeyondThePurseIsRefusedWithCodeFour) {
    auto hong = enterRoom(kXiaoHong);
    Json::Value gift = roomRequest(kXiaoHong, kHall, true);
    gift["toid"] = 20001;
    gift["propid"] = 4;
    gift["propnum"] = 100;
    gift["sendtype"] = 0;
    gift["rucksack"] = false;
    hong->send("_msg_send_prop_req", gift);
    auto refused = hong->waitFor("_msg_send_prop_resp");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->data["serviceCode"].asInt(), 4);
    EXPECT_EQ(services->snapshot()["accounts"]["10002"]["usermoney"].asInt64(), 80000);
}

// A lucky gift of 999 costs 9990, so 10 each. The winnings come back as one entry per distinct
// rate. Each entry's money is 10 × rate × count; for example, rate 50 with count 2 gives 1000.
TEST_F(ServicesRoom, LuckyGiftsWinByRate) {
    auto ming = enterRoom(kXiaoMing);
    Json::Value gift = roomRequest(kXiaoMing, kHall, true);
    gift["toid"] = 20001;
    gift["propid"] = 5;
    gift["propnum"] = 999;  // certain to win something
    gift["sendtype"] = 0;
    gift["rucksack"] = false;
    ming->send("_msg_send_prop_req", gift);
    auto luck = ming->waitFor("_msg_lucky_prop_resp");
    ASSERT_TRUE(luck);
    EXPECT_EQ(luck->data["fromid"].asInt(), kXiaoMing);
    std::int64_t total = 0;
    std::set<int> rates;
    for (const auto& item : luck->data["items"]) {
        EXPECT_TRUE(rates.insert(item["rate"].asInt()).second) << "one entry per rate";
        EXPECT_TRUE(std::set<int>({10, 50, 250, 500}).count(item["rate"].asInt())) << item["rate"].asInt();
        EXPECT_EQ(item["money"].asInt64(), 10LL * item["rate"].asInt() * item["count"].asInt());
        total += item["money"].asInt64();
    }
    // usermoney in the lucky reply is the sum of the winnings, not the new balance.
    EXPECT_EQ(luck->data["usermoney"].asInt64(), total);
    // The stored balance is the start minus the cost plus the winnings.
    EXPECT_EQ(services->snapshot()["accounts"]["10001"]["usermoney"].asInt64(), 500000 - 9990 + total);
}

// An explicit exit is pushed to the others and echoed to the leaver. A rejoin followed by a plain
// socket close must also produce an exit push to the room.
TEST_F(ServicesRoom, ExitAndDisconnectArePushedToTheRoom) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    hong->send("_msg_exit_room_req", roomRequest(kXiaoHong));
    auto left = ming->waitFor("_msg_exit_room_resp");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->data["userid"].asInt(), kXiaoHong);
    EXPECT_EQ(left->data["username"].asString(), "小红");
    EXPECT_TRUE(hong->waitFor("_msg_exit_room_resp"));

    auto again = enterRoom(kXiaoHong);
    again->close();
    auto dropped = ming->waitFor("_msg_exit_room_resp");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->data["userid"].asInt(), kXiaoHong);
}

// Type 4 with action 0 asks for a public seat. The room sees action 1, micstatus 0 and micorders
// 2, because the demo hall already has its first two seats taken.
TEST_F(ServicesRoom, PublicMicTakesAFreeSeatThenQueues) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    Json::Value take = roomRequest(kXiaoMing, kHall, true);
    take["toid"] = 0;
    take["type"] = 4;
    take["action"] = 0;
    ming->send("_msg_room_mic_req", take);
    auto seated = hong->waitFor("_msg_room_mic_resp");
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->data["fromid"].asInt(), kXiaoMing);
    EXPECT_EQ(seated->data["action"].asInt(), 1);
    EXPECT_EQ(seated->data["micstatus"].asInt(), 0);
    EXPECT_EQ(seated->data["micorders"].asInt(), 2) << "the hall's first two seats are taken";
    EXPECT_TRUE(seated->data["micsitems"].isArray());
    // The stored mic entry is keyed by room id and then user id as strings. The test expects
    // openaudio true and openvideo false.
    const Json::Value mic = services->snapshot()["rooms"][std::to_string(kHall)]["mics"][std::to_string(kXiaoMing)];
    EXPECT_TRUE(mic["openaudio"].asBool()) << "the microphone starts closed";
    EXPECT_FALSE(mic["openvideo"].asBool()) << "the camera open";

    // Action 1 on the same request leaves the seat, and the room sees micstatus 1.
    take["action"] = 1;
    ming->send("_msg_room_mic_req", take);
    auto off = hong->waitFor("_msg_room_mic_resp");
    ASSERT_TRUE(off);
    EXPECT_EQ(off->data["micstatus"].asInt(), 1);
}

// Leaving with type 1 while holding no seat is refused with a nonzero code. After the user takes a
// public seat with type 4, the same type 1 leave is accepted and pushed to the room.
TEST_F(ServicesRoom, ASeatedUserLeavesBySeatKindButAnUnseatedOneIsRefused) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    Json::Value mic = roomRequest(kXiaoMing, kHall, true);
    mic["toid"] = 0;
    mic["type"] = 1;
    mic["action"] = 1;
    ming->send("_msg_room_mic_req", mic);
    auto refused = ming->waitFor("_msg_room_mic_resp");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->data["serviceCode"].asInt(), 0);

    mic["type"] = 4;
    mic["action"] = 0;
    ming->send("_msg_room_mic_req", mic);
    ASSERT_TRUE(hong->waitFor("_msg_room_mic_resp"));
    mic["type"] = 1;
    mic["action"] = 1;
    ming->send("_msg_room_mic_req", mic);
    auto off = hong->waitFor("_msg_room_mic_resp");
    ASSERT_TRUE(off);
    EXPECT_EQ(off->data["fromid"].asInt(), kXiaoMing);
    EXPECT_EQ(off->data["micstatus"].asInt(), 1);
}

// kXiaoHong holds no managing role in kXiaoMing's private room, so her kick is refused with code
// 1. The owner's kick is pushed to its target with the reason, and the target's rejoin is then
// refused with code 5 while the 60 kicktime lasts.
TEST_F(ServicesRoom, ManagersKickAndOthersMayNot) {
    auto ming = enterRoom(kXiaoMing, kPrivateRoom);  // the owner
    auto hong = enterRoom(kXiaoHong, kPrivateRoom, "demo-room");
    Json::Value kick = roomRequest(kXiaoHong, kPrivateRoom);
    kick["toid"] = kXiaoMing;
    kick["kickwhys"] = "";
    kick["kicktime"] = 60;
    hong->send("_msg_kick_out_room_req", kick);
    auto refused = hong->waitFor("_msg_kick_out_room_resp");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->data["serviceCode"].asInt(), 1);

    kick = roomRequest(kXiaoMing, kPrivateRoom);
    kick["toid"] = kXiaoHong;
    kick["kickwhys"] = "刷屏";
    kick["kicktime"] = 60;
    ming->send("_msg_kick_out_room_req", kick);
    auto kicked = hong->waitFor("_msg_kick_out_room_resp");
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->data["toid"].asInt(), kXiaoHong);
    EXPECT_EQ(kicked->data["kickwhys"].asString(), "刷屏");

    hong->send("_msg_join_room_req", joinData(kXiaoHong, kPrivateRoom, "demo-room"));
    auto barred = hong->waitFor("_msg_join_room_resp");
    ASSERT_TRUE(barred);
    EXPECT_EQ(barred->data["serviceCode"].asInt(), 5);
}

// A price far past the purse is refused with code 4. An envelope of 100 in 2 shares gives
// kXiaoHong 50. A second grab by the same user returns errorid 9.
TEST_F(ServicesRoom, RedEnvelopeIsSharedOnceAPerson) {
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    Json::Value envelope = roomRequest(kXiaoMing);
    // Json::Int64 keeps the value as a 64-bit integer, since it exceeds the int range.
    envelope["price"] = Json::Int64(10000000000LL);
    envelope["number"] = 2;
    envelope["types"] = 0;
    envelope["status"] = 0;
    envelope["sendmsg"] = "";
    ming->send("_msg_red_envelope_req", envelope);
    auto tooDear = ming->waitFor("_msg_red_envelope_resp");
    ASSERT_TRUE(tooDear);
    EXPECT_EQ(tooDear->data["serviceCode"].asInt(), 4);

    envelope["price"] = Json::Int64(100);
    envelope["sendmsg"] = "恭喜发财";
    ming->send("_msg_red_envelope_req", envelope);
    auto sent = hong->waitFor("_msg_red_envelope_resp");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->data["sendmsg"].asString(), "恭喜发财");
    // Only the sender hears of his money: the change, as a money push.
    auto charged = ming->waitFor("_msg_update_user_money_resp");
    ASSERT_TRUE(charged);
    EXPECT_EQ(charged->data["userid"].asInt(), kXiaoMing);
    // The money push reports the change, -100, rather than the new balance.
    EXPECT_EQ(charged->data["usermoney"].asInt64(), -100);
    EXPECT_TRUE(hong->staysQuiet("_msg_update_user_money_resp"));

    Json::Value grab = roomRequest(kXiaoHong);
    // The grab names the envelope by the respid taken from the push the room received.
    grab["respid"] = sent->data["respid"];
    hong->send("_msg_red_envelope_grab_req", grab);
    auto got = hong->waitFor("_msg_red_envelope_grab_resp");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data["errorid"].asInt(), 0);
    EXPECT_EQ(got->data["usermoney"].asInt64(), 50);
    EXPECT_EQ(got->data["fromname"].asString(), "小明");
    hong->send("_msg_red_envelope_grab_req", grab);
    auto twice = hong->waitFor("_msg_red_envelope_grab_resp");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->data["errorid"].asInt(), 9);
}

// Takes the request by value, fills in the horn fields with toid 0 (addressed to no single user)
// and returns the copy, so one base request can be reused.
Json::Value HornRequest(Json::Value request, int msgtype, const std::string& content) {
    request["toid"] = 0;
    request["msgtype"] = msgtype;
    request["content"] = content;
    return request;
}

// A horn sent in the hall also reaches a user in room 8004, and its push names the sender's room,
// the hall. msgtype 5 costs 100 and msgtype 4 costs 1000, so the purse goes 500000 → 499900 →
// 498900, checked after each case.
TEST_F(ServicesRoom, HornsReachEveryRoomWithTheSendersRoomAndCostTheGreetingsPrice) {
    constexpr int kSongRoom = 8004;
    const struct {
        int msgtype;
        std::int64_t price;
    } cases[] = {{5, 100}, {4, 1000}};
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong, kSongRoom);
    std::int64_t purse = 500000;
    for (const auto& horn : cases) {
        const std::string content = "喇叭" + std::to_string(horn.msgtype);
        ASSERT_TRUE(
            ming->send("_msg_chat_msg_req", HornRequest(roomRequest(kXiaoMing, kHall, true), horn.msgtype, content)));
        for (TestClient* client : {ming.get(), hong.get()}) {
            auto heard = client->waitFor("_msg_chat_msg_resp");
            ASSERT_TRUE(heard) << horn.msgtype;
            EXPECT_EQ(heard->data["serviceCode"].asInt(), 0);
            EXPECT_EQ(heard->data["msgtype"].asInt(), horn.msgtype);
            EXPECT_EQ(heard->data["roomid"].asInt(), kHall);
            EXPECT_EQ(heard->data["fromid"].asInt(), kXiaoMing);
            EXPECT_EQ(heard->data["fromname"].asString(), "小明");
            EXPECT_EQ(heard->data["toid"].asInt(), 0);
            EXPECT_EQ(heard->data["content"].asString(), content);
        }
        purse -= horn.price;
        EXPECT_EQ(services->snapshot()["accounts"]["10001"]["usermoney"].asInt64(), purse);
    }
}

// The guest's big horn takes his whole 1000, so the small one that follows is refused with code 4
// and the balance stays 0.
TEST_F(ServicesRoom, HornsBeyondThePurseOrFromABarredUserAreRefused) {
    constexpr int kRadio = 8003;  // Xiaoming is its vice owner
    auto guest = enterRoom(kGuest);
    auto big = HornRequest(roomRequest(kGuest, kHall, true), 4, "大喇叭");
    guest->send("_msg_chat_msg_req", big);  // costs all of his 1000
    ASSERT_TRUE(guest->waitFor("_msg_chat_msg_resp"));
    guest->send("_msg_chat_msg_req", HornRequest(roomRequest(kGuest, kHall, true), 5, "小喇叭"));
    auto poor = guest->waitFor("_msg_chat_msg_resp");
    ASSERT_TRUE(poor);
    EXPECT_EQ(poor->data["serviceCode"].asInt(), 4);
    EXPECT_EQ(services->snapshot()["accounts"]["10004"]["usermoney"].asInt64(), 0);

    auto ming = enterRoom(kXiaoMing, kRadio);
    auto hong = enterRoom(kXiaoHong, kRadio);
    // The vice owner bans kXiaoHong from chat in the radio room. Her horn is then refused with
    // code 9, relayed to nobody and charged nothing, so her 80000 is unchanged.
    Json::Value ban = roomRequest(kXiaoMing, kRadio);
    ban["fromid"] = kXiaoMing;
    ban["toid"] = kXiaoHong;
    ban["bantime"] = 60;
    ming->send("_msg_add_ban_chat_req", ban);
    ASSERT_TRUE(hong->waitFor("_msg_add_ban_chat_resp"));
    hong->send("_msg_chat_msg_req", HornRequest(roomRequest(kXiaoHong, kRadio, true), 5, "小喇叭"));
    auto barred = hong->waitFor("_msg_chat_msg_resp");
    ASSERT_TRUE(barred);
    EXPECT_EQ(barred->data["serviceCode"].asInt(), 9);
    EXPECT_TRUE(ming->staysQuiet("_msg_chat_msg_resp"));
    EXPECT_EQ(services->snapshot()["accounts"]["10002"]["usermoney"].asInt64(), 80000);
}

// The heartbeat is answered on a fresh connection that has joined no room.
TEST_F(ServicesRoom, RoomHeartBeatIsAnswered) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->roomPort()));
    Json::Value beat;
    beat["serviceCode"] = 0;
    client.send("_msg_room_heart_beat_req", beat);
    auto reply = client.waitFor("_msg_room_heart_beat_resp");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data["serviceCode"].asInt(), 0);
}

// Each row gives the share count and the number of demo-user grabs pushed to the sender before the
// sender grabs. With 10 shares 3 demo users grab, with 4 shares 2 grab, and with 2 shares none do.
// In every case the sender's own grab still succeeds.
TEST_F(ServicesRoom, DemoUsersGrabAnEnvelopeOfManySharesAndLeaveTwo) {
    auto ming = enterRoom(kXiaoMing);
    Json::Value envelope = roomRequest(kXiaoMing);
    envelope["price"] = Json::Int64(10000);
    envelope["types"] = 1;
    envelope["status"] = 0;
    envelope["sendmsg"] = "";
    const struct { int number, demoGrabs; } cases[] = {{10, 3}, {4, 2}, {2, 0}};
    for (const auto& c : cases) {
        envelope["number"] = c.number;
        ming->send("_msg_red_envelope_req", envelope);
        auto sent = ming->waitFor("_msg_red_envelope_resp");
        ASSERT_TRUE(sent);
        for (int grab = 0; grab < c.demoGrabs; ++grab) {
            auto grabbed = ming->waitFor("_msg_red_envelope_grab_resp");
            ASSERT_TRUE(grabbed) << c.number;
            // Each demo grab must belong to the envelope just sent and give a demo user id from
            // 20001 up at least 1.
            EXPECT_EQ(grabbed->data["respid"], sent->data["respid"]);
            EXPECT_GE(grabbed->data["userid"].asInt(), 20001);
            EXPECT_GE(grabbed->data["usermoney"].asInt64(), 1);
        }
        Json::Value grab = roomRequest(kXiaoMing);
        grab["respid"] = sent->data["respid"];
        ming->send("_msg_red_envelope_grab_req", grab);
        auto own = ming->waitFor("_msg_red_envelope_grab_resp");
        ASSERT_TRUE(own);
        EXPECT_EQ(own->data["userid"].asInt(), kXiaoMing) << "no demo user took more than his part";
        EXPECT_EQ(own->data["errorid"].asInt(), 0);
    }
}

// The siege record of the hall is read back as stored in the demo world: 20002 as fromid, 20001 as
// toid, and sendtime compared as a fixed string.
TEST_F(ServicesRoom, TheSiegeRecordNamesTheRoomsCastleLordAndLadyAndWhenTheyTookIt) {
    auto ming = enterRoom(kXiaoMing);
    ming->send("_msg_siege_list_req", roomRequest(kXiaoMing));
    const auto siege = ming->waitFor("_msg_siege_list_resp");
    ASSERT_TRUE(siege);
    EXPECT_EQ(siege->data["fromid"].asInt(), 20002);
    EXPECT_EQ(siege->data["toid"].asInt(), 20001);
    EXPECT_EQ(siege->data["sendtime"].asString(), "2026-12-13 20:18:06");
}

// The service sells the catalogue the client offers: every gift goes, at
// the catalogue's price, and the receiver gains its income; a gift to
// everybody shares its income among the room.
TEST_F(ServicesRoom, EveryGiftOfTheInstalledCatalogueIsSold) {
    // Reads the catalogue installed with the client. The size check stops an empty or short read
    // from passing the loop vacuously.
    const std::map<int, Prop> catalogue = readPropCatalogue(CORVINA_PROP_CATALOGUE);
    ASSERT_GT(catalogue.size(), 40u);
    // The credit keeps the purse from limiting any gift, so each failure points at the catalogue
    // entry.
    ASSERT_TRUE(services->credit(kXiaoMing, 100000000));
    auto ming = enterRoom(kXiaoMing);
    auto hong = enterRoom(kXiaoHong);
    for (const auto& [propid, prop] : catalogue) {
        // Entries with attr 4 are sent to everybody, with toid 0 and sendtype 4; all others go to
        // kXiaoHong alone.
        const bool everybody = prop.attr == 4;
        Json::Value gift = roomRequest(kXiaoMing, kHall, true);
        gift["toid"] = everybody ? 0 : kXiaoHong;
        gift["propid"] = propid;
        gift["propnum"] = 2;
        gift["sendtype"] = everybody ? 4 : 0;
        gift["rucksack"] = false;
        ming->send("_msg_send_prop_req", gift);
        const auto sent = ming->waitFor("_msg_send_prop_resp");
        ASSERT_TRUE(sent) << propid;
        EXPECT_EQ(sent->data["serviceCode"].asInt(), 0) << propid;
        EXPECT_EQ(sent->data["propname"].asString(), prop.propname) << propid;
        const auto gained = hong->waitFor("_msg_update_user_score_resp");
        ASSERT_TRUE(gained) << propid;
        if (everybody) {
            // The income of two gifts is split among the hall's users less the sender, with
            // integer division. For example, an income of 10 with 6 users in the hall gives 20 / 5
            // = 4.
            const std::int64_t share =
                prop.income * 2 / static_cast<std::int64_t>(services->usersIn(kHall).value() - 1);
            EXPECT_EQ(gained->data["userminute"].asInt64(), share) << propid;
        } else {
            EXPECT_EQ(gained->data["minute"].asInt64(), prop.income * 2) << propid;
            // sendcharm is 0 for lucky props and 1 for all others.
            EXPECT_EQ(gained->data["sendcharm"].asInt(), prop.lucky ? 0 : 1) << propid;
        }
    }
}

}  // namespace
}  // namespace services::testing
