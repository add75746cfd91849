/*
 * Feeds refused, misdirected and malformed replies through RoomDispatchWorld and checks that
 * dispatch drops them: nothing is posted and a text snapshot of the user and room model stays the
 * same. Three parameterized suites cover a non-zero serviceCode, a reply for another room or for
 * no room at all, and a table of bad inputs with the exact posted text each one expects. Two plain
 * tests cover a very large user list and a list whose entry has a mistyped member.
 */
#include "RoomDispatchWorld.h"
#include "RoomResultText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

namespace {

// Every type that acts only on success: a non-zero "serviceCode" drops it.
const char* const kDroppedOnFailure[] = {
    "_msg_connect_room_service_resp",
    "_msg_room_heart_beat_resp",
    "_msg_room_broadcast_resp",
    "_msg_exit_room_resp",
    "_msg_chat_msg_resp",
    "_msg_thank_you_resp",
    "_msg_forward_resp",
    "_msg_track_list_resp",
    "_msg_siege_list_resp",
    "_msg_lucky_prop_resp",
    "_msg_lottery_prop_resp",
    "_msg_update_user_score_resp",
    "_msg_update_user_money_resp",
    "_msg_update_user_level_resp",
    "_msg_room_mic_resp",
    "_msg_room_property_set_resp",
    "_msg_room_broadcast_set_resp",
    "_msg_add_room_manager_resp",
    "_msg_del_room_manager_resp",
    "_msg_update_online_resp",
    "_msg_is_open_audio_mic_resp",
    "_msg_is_open_video_mic_resp",
    "_msg_kick_out_room_resp",
    "_msg_black_list_resp",
    "_msg_forbid_user_resp",
    "_msg_force_mic_up_resp",
    "_msg_user_repair_microp_resp",
    "_msg_user_seize_microp_resp",
    "_msg_user_info_setting_resp",
    "_msg_add_ban_chat_resp",
    "_msg_del_ban_chat_resp",
    "_msg_response_invite_resp",
    "_msg_exit_user_chat_resp",
    "_msg_red_envelope_resp",
    "_msg_red_envelope_grab_resp",
    "_msg_user_wages_resp",
    "_msg_start_rotary_resp",
};

// Every type that acts only for the current room.
const char* const kCurrentRoomOnly[] = {
    "_msg_room_property_set_resp", "_msg_room_broadcast_set_resp", "_msg_add_room_manager_resp",
    "_msg_del_room_manager_resp",  "_msg_update_online_resp",      "_msg_user_repair_microp_resp",
    "_msg_user_seize_microp_resp", "_msg_add_ban_chat_resp",       "_msg_del_ban_chat_resp",
    "_msg_response_invite_resp",   "_msg_exit_user_chat_resp",     "_msg_red_envelope_resp",
    "_msg_red_envelope_grab_resp",
};

// Members that would change something for every type above.
const std::string kActiveMembers =
    R"("roomid":888,"userid":1001,"toid":1001,"fromid":1001,"manage":0,"online":true,"status":true,"usermoney":5,)"
    R"("userlevel":5,"sendcharm":1,"uservalue":9,"roomname":"X","roomnotetext":"X","username":"X","items":[])";

// The model as a test can see it, to show that a dropped reply changed nothing.
std::string ModelText(RoomDispatchWorld& w) {
    // Joins money, value, level, name, four flags, room name and note, and the manager and
    // ban-chat counts. Each user's name follows, so any change a reply makes to these gives a
    // different string.
    std::string text = std::to_string(w.self->getUserMoney()) + "/" + std::to_string(w.self->getUserValue()) + "/" +
                       std::to_string(w.self->getUserLevel()) + "/" + win::WideToUtf8(w.self->getUserName()) + "/" +
                       std::to_string(w.self->isRoomManager()) + std::to_string(w.self->isBanChat()) +
                       std::to_string(w.self->isOpenAudio()) + std::to_string(w.self->getOnlineStatus()) + "/" +
                       win::WideToUtf8(w.room->getRoomName() + w.room->getRoomNote()) + "/" +
                       std::to_string(w.room->getManagerList().size()) +
                       std::to_string(w.room->getBanChatList().size());
    w.room->forEachUser([&text](CRoomObj::UserPtr& u) { text += "/" + win::WideToUtf8(u->getUserName()); });
    return text;
}

// Adds a separate CUserObj with the signed-in id and the name "Me" to the room, so handlers that
// act on room users find someone to change.
void SeedSelfInRoom(RoomDispatchWorld& w) {
    auto inRoom = std::make_shared<CUserObj>();
    inRoom->setUserId(RoomDispatchWorld::kSelfId);
    inRoom->setUserName(L"Me");
    w.room->addUser(RoomDispatchWorld::kSelfId, inRoom);
}

class RoomDispatchFailureCode : public testing::TestWithParam<const char*> {};

TEST_P(RoomDispatchFailureCode, DropsTheReply) {
    RoomDispatchWorld w;
    SeedSelfInRoom(w);
    // Taken after seeding, so the comparison sees only what the reply itself changed.
    const std::string before = ModelText(w);
    // serviceCode 5 is non-zero while every member that would act is present, so the code alone
    // accounts for the drop.
    w.feed(GetParam(), R"({"serviceCode":5,)" + kActiveMembers + "}");
    EXPECT_TRUE(w.posted.empty());
    EXPECT_EQ(ModelText(w), before);
}

INSTANTIATE_TEST_SUITE_P(EveryType, RoomDispatchFailureCode, testing::ValuesIn(kDroppedOnFailure));

class RoomDispatchOtherRoom : public testing::TestWithParam<const char*> {};

TEST_P(RoomDispatchOtherRoom, DropsTheReply) {
    RoomDispatchWorld w;
    SeedSelfInRoom(w);
    // kActiveMembers names room 888. With the room now 999, the reply addresses another room.
    w.room->setRoomId(999);
    const std::string before = ModelText(w);
    // No serviceCode is given here, so a drop can come only from the room check.
    w.feed(GetParam(), "{" + kActiveMembers + "}");
    EXPECT_TRUE(w.posted.empty());
    EXPECT_EQ(ModelText(w), before);
}

TEST_P(RoomDispatchOtherRoom, DropsTheReplyOutsideAnyRoom) {
    RoomDispatchWorld w;
    // With no room object, only the post count is checked, since ModelText reads through w.room.
    w.room.reset();
    w.feed(GetParam(), "{" + kActiveMembers + "}");
    EXPECT_TRUE(w.posted.empty());
}

// The same members for the current room do act: the drop above is the room's.
TEST_P(RoomDispatchOtherRoom, ActsForTheCurrentRoom) {
    // Control case: without the room change, the same reply posts exactly one result.
    RoomDispatchWorld w;
    SeedSelfInRoom(w);
    w.feed(GetParam(), "{" + kActiveMembers + "}");
    EXPECT_EQ(w.posted.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryType, RoomDispatchOtherRoom, testing::ValuesIn(kCurrentRoomOnly));

// A large message is made by makeData when its case runs: every test process
// copies each case's parameters when it starts.
struct BadInput {
    const char* name;
    const char* type;
    std::string data;
    // Expected results as RoomResultText renders them; an empty list means the reply must be
    // dropped.
    std::vector<std::string> posted;
    std::string (*makeData)() = nullptr;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class RoomDispatchBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(RoomDispatchBadInput, IsDroppedOrReadAsDefaults) {
    RoomDispatchWorld w;
    SeedSelfInRoom(w);
    const std::string before = ModelText(w);
    w.feed(GetParam().type, GetParam().makeData ? GetParam().makeData() : GetParam().data);
    std::vector<std::string> posted;
    for (const PostedRoomResult& r : w.posted) posted.push_back(RoomResultText::of(r));
    EXPECT_EQ(posted, GetParam().posted);
    // Only a dropped reply must leave the model alone; a reply read as defaults may change it.
    if (posted.empty()) {
        EXPECT_EQ(ModelText(w), before);
    }
}

// Builds count lucky items whose rate cycles from 0 to 999. For example, 100000 items give each of
// the 1000 rates 100 times, each with count 1 and money 2.
std::string ManyLuckyItems(int count) {
    std::string items;
    for (int i = 0; i < count; ++i)
        items += (i ? "," : "") + std::string(R"({"rate":)") + std::to_string(i % 1000) + R"(,"count":1,"money":2})";
    return R"({"roomid":888,"items":[)" + items + "]}";
}

std::string ManyUsers(int count) {
    std::string users;
    for (int i = 1; i <= count; ++i)
        users += (i > 1 ? "," : "") + std::string(R"({"userid":)") + std::to_string(i) + "}";
    return R"({"roomid":888,"useritems":[)" + users + "]}";
}

const BadInput kBadInputs[] = {
    {"UnknownType", "_msg_no_such_resp", "{}", {}},
    {"TypeInOtherCase", "_MSG_CHAT_MSG_RESP", "{}", {}},
    {"DataNotJson", "_msg_chat_msg_resp", "{\"content\":", {}},
    {"DataIsANumber", "_msg_chat_msg_resp", "42", {}},
    {"DataIsAnArray", "_msg_room_heart_beat_resp", "[0]", {}},
    {"ServiceCodeIsText", "_msg_room_heart_beat_resp", R"({"serviceCode":"0"})", {}},
    {"IdIsText", "_msg_chat_msg_resp", R"({"fromid":"12"})", {}},
    {"IdIsFractional",
     "_msg_chat_msg_resp",
     R"({"fromid":12.9})",
     {"12135 w=0 l=0 {roomid=0 fromid=12 fromlevel=0 fromdepot=0 fromname=\"\" toid=0 tolevel=0 todepot=0 toname=\"\" msgtype=0 content=\"\"}"}},
    {"IdBeyond32Bits", "_msg_update_online_resp", R"({"roomid":888,"userid":4294968297,"online":true})", {}},
    {"NegativeId", "_msg_update_online_resp", R"({"roomid":888,"userid":-1001,"online":true})", {}},
    {"TextIsAnArray", "_msg_room_broadcast_resp", R"({"content":["a"]})", {}},
    {"TextIsANumber", "_msg_room_broadcast_resp", R"({"content":123})", {"12171 w=0 l=0 {text=\"123\"}"}},
    {"FlagIsText", "_msg_update_online_resp", R"({"roomid":888,"userid":1001,"online":"1"})", {}},
    {"MoneyIsText", "_msg_update_user_money_resp", R"({"userid":1001,"usermoney":"50"})", {}},
    {"MoneyBeyond64Bits", "_msg_update_user_money_resp", R"({"userid":1001,"usermoney":18446744073709551616})", {}},
    {"MoneyOverflowHolds",
     "_msg_update_user_money_resp",
     R"({"userid":1001,"usermoney":9223372036854775807})",
     {"12145 w=0 l=9223372036854775807"}},
    {"EveryMemberMissing",
     "_msg_red_envelope_grab_resp",
     R"({"roomid":888})",
     {"12168 w=0 l=0 {roomid=888 respid=0 userid=0 fromid=0 errorid=0 usermoney=0 fromname=\"\"}"}},
    {"LuckyItemNotAnObject", "_msg_lucky_prop_resp", R"({"items":[1,2]})", {}},
    {"LuckyItemsHugeCounts",
     "_msg_lucky_prop_resp",
     R"({"items":[{"rate":1,"count":2147483647,"money":9223372036854775807},{"rate":1,"count":5,"money":5},{"rate":-3,"count":-7,"money":-9}]})",
     {"12141 w=0 l=0 {roomid=0 fromid=0 propid=0 usermoney=0 fromname=\"\" propicon=\"\" propunit=\"\" propname=\"\" items=[1/2147483647/9223372036854775807,-3/-7/-9]}"}},
    {"HundredThousandLuckyItems",
     "_msg_lucky_prop_resp",
     "",
     {"12141 w=0 l=0 {roomid=888 fromid=0 propid=0 usermoney=0 fromname=\"\" propicon=\"\" propunit=\"\" propname=\"\" items=[" +
      [] {
          std::string items;
          // Items with the same rate are expected merged: 100 items of count 1 and money 2 per
          // rate give "rate/100/200".
          for (int rate = 0; rate < 1000; ++rate) items += (rate ? "," : "") + std::to_string(rate) + "/100/200";
          return items;
      }() +
      "]}"},
     [] { return ManyLuckyItems(100000); }},
    {"MicListElementsNotObjectsNameNobody",
     "_msg_room_mic_resp",
     R"({"micsitems":[null,7,"x",[],{"userid":3}]})",
     {"12147 w=0 l=0 {toid=0 fromid=0 roomid=0 micstatus=0 action=0 micorders=0 users=[3:]}"}},
    {"RoomViceElementIsText", "_msg_room_property_set_resp", R"({"roomid":888,"roomname":"X","roomvice":["1"]})", {}},
    {"RotaryItemNameIsAnObject", "_msg_start_rotary_resp", R"({"items":[{"propname":{}}]})", {}},
    {"DeeplyNested", "_msg_chat_msg_resp", std::string(5000, '[') + std::string(5000, ']'), {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoomDispatchBadInput, testing::ValuesIn(kBadInputs),
                         [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// A 100000-entry list is read in full: feed succeeds and ids 1 through 100000 all land in the
// room.
TEST(RoomDispatchBadInput, HundredThousandUsersAllEnterTheRoom) {
    RoomDispatchWorld w;
    ASSERT_TRUE(w.feed("_msg_user_list_resp", ManyUsers(100000)));
    int count = 0;
    w.room->forEachUser([&count](CRoomObj::UserPtr&) { ++count; });
    EXPECT_EQ(count, 100000);
}

TEST(RoomDispatchBadInput, UserListWithAWrongMemberAddsNobody) {
    RoomDispatchWorld w;
    // The second entry's isrobot is text, which fails the whole list. feed returns false, and even
    // the well-formed user 5 is not added.
    EXPECT_FALSE(
        w.feed("_msg_user_list_resp", R"({"roomid":888,"useritems":[{"userid":5},{"userid":6,"isrobot":"1"}]})"));
    EXPECT_EQ(w.room->findUser(5), nullptr);
    EXPECT_TRUE(w.posted.empty());
}

}  // namespace
