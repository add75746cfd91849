/*
 * Drives join and user-list replies through RoomDispatchWorld and reads back the room, the
 * signed-in user and the room's users. The signed-in user's own join fills the room settings, his
 * profile and the role sets and flags. Another user's join adds that user, with roles taken from
 * the room's sets. The user list adds users and mic-queue entries only for the current room.
 * Unreadable joins still post a join result.
 */
#include "RoomDispatchWorld.h"
#include "RoomResultText.h"

#include <gtest/gtest.h>

#include <string>
#include <ostream>

namespace {

// Returns "nothing" when no result was posted, so a missing post reads plainly in a failed
// comparison.
std::string LastPosted(const RoomDispatchWorld& w) {
    return w.posted.empty() ? "nothing" : RoomResultText::of(w.posted.back());
}

// A successful join whose userinfo carries 1001, the id these tests expect for the signed-in user.
std::string SelfJoin(const std::string& rolesAndRoom) {
    return R"({"serviceCode":0,"userinfo":{"userid":1001,"username":"Me","userlevel":5},)" + rolesAndRoom + "}";
}

TEST(RoomDispatchJoin, OwnJoinFillsTheRoomThenTheUserThenTheRoleSets) {
    RoomDispatchWorld w;
    // Preset so the test can tell whether the join overwrote it.
    w.self->setLevelName(L"from sign-in");
    ASSERT_TRUE(
        w.feed("_msg_join_room_resp",
               SelfJoin(R"("roominfo":{"roomid":888,"userid":1001,"roomname":"Lounge","sitemaleid":4,"sitefemaleid":5,
                                    "roomnote":"n","roomtheme":"t","roompass":"p","roompubs":"u","roomimge":"i","roomattr":3,"isreward":1},
                                    "roomvice":[7,7,8],"banschat":[1001],"roommanage":[],"tempmanage":[9])")));
    EXPECT_EQ(LastPosted(w), "12132 w=1001 l=0");
    EXPECT_EQ(w.room->getOwnerId(), RoomDispatchWorld::kSelfId);
    EXPECT_EQ(w.room->getRoomName(), L"Lounge");
    EXPECT_EQ(w.room->getSiteMaleId(), 4);
    EXPECT_EQ(w.room->getIsReward(), 1);
    EXPECT_EQ(w.self->getUserName(), L"Me");
    EXPECT_EQ(w.self->getUserLevel(), 5);
    EXPECT_EQ(w.self->getLevelName(), L"from sign-in") << "the signed-in user's level name is not looked up again";
    EXPECT_TRUE(w.self->isRoomAdmin());
    EXPECT_TRUE(w.self->isRoomManager());
    EXPECT_TRUE(w.self->isBanChat());
    // Duplicates collapse, so roomvice [7,7,8] gives {7, 8}.
    EXPECT_EQ(w.room->getViceList(), (std::set<int>{7, 8}));
    // The manager set also takes the vice-owners and the owner; roommanage itself is empty here.
    EXPECT_EQ(w.room->getManagerList(), (std::set<int>{7, 8, RoomDispatchWorld::kSelfId}));
    EXPECT_EQ(w.room->getTempManagerList(), (std::set<int>{9}));
    EXPECT_EQ(w.room->findUser(RoomDispatchWorld::kSelfId), nullptr) << "the own join adds nobody to the users";
}

// roominfo names owner 5 and no list names 1001, so flags set beforehand must be cleared.
TEST(RoomDispatchJoin, OwnJoinOfAUserInNoListClearsHisRoles) {
    RoomDispatchWorld w;
    w.self->setRoomAdmin(true);
    w.self->setRoomManager(true);
    w.self->setTempManager(true);
    w.self->setRoomVice(true);
    ASSERT_TRUE(w.feed("_msg_join_room_resp", SelfJoin(R"("roominfo":{"roomid":888,"userid":5})")));
    EXPECT_FALSE(w.self->isRoomAdmin());
    EXPECT_FALSE(w.self->isRoomManager());
    EXPECT_FALSE(w.self->isTempManager());
    EXPECT_TRUE(w.self->isRoomVice()) << "the vice-owner flag is not the join's to reset";
}

TEST(RoomDispatchJoin, OwnJoinWithoutARoomObjectKeepsTheRoom) {
    RoomDispatchWorld w;
    w.room->setRoomName(L"Kept");
    // With no roominfo, the room id and name stay as they were, while the role lists still apply.
    ASSERT_TRUE(w.feed("_msg_join_room_resp", SelfJoin(R"("roommanage":[1001])")));
    EXPECT_EQ(LastPosted(w), "12132 w=1001 l=0");
    EXPECT_EQ(w.room->getRoomId(), RoomDispatchWorld::kRoomId);
    EXPECT_EQ(w.room->getRoomName(), L"Kept");
    EXPECT_TRUE(w.self->isRoomManager());
}

struct UnreadableJoin {
    const char* name;
    const char* data;
    const char* posted;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const UnreadableJoin& c, std::ostream* os) { *os << c.name; }

class RoomDispatchUnreadableJoin : public testing::TestWithParam<UnreadableJoin> {};

// Each row must still post the join result, with l= showing its serviceCode (2 for Refused, 0 when
// none is given). It must add no user and leave the name and vice list untouched.
TEST_P(RoomDispatchUnreadableJoin, AddsNobodyAndStillAnswers) {
    RoomDispatchWorld w;
    w.self->setUserName(L"Me");
    w.feed("_msg_join_room_resp", GetParam().data);
    EXPECT_EQ(LastPosted(w), GetParam().posted);
    EXPECT_EQ(w.room->findUser(0), nullptr);
    EXPECT_EQ(w.room->findUser(3003), nullptr);
    EXPECT_EQ(w.self->getUserName(), L"Me");
    EXPECT_TRUE(w.room->getViceList().empty());
}

// RoomIdTooLarge is 2^32, one past the 32-bit range.
const UnreadableJoin kUnreadableJoins[] = {
    {"Refused", R"({"serviceCode":2,"userinfo":{"userid":3003}})", "12132 w=0 l=2"},
    {"NoData", "null", "12132 w=0 l=0"},
    {"NoUserObject", R"({"serviceCode":0,"roomvice":[1]})", "12132 w=0 l=0"},
    {"UserObjectIsAnArray", R"({"userinfo":[3003]})", "12132 w=0 l=0"},
    {"UserObjectIsEmpty", R"({"serviceCode":0,"userinfo":{}})", "12132 w=0 l=0"},
    {"UserIdIsZero", R"({"userinfo":{"userid":0,"username":"Nobody"}})", "12132 w=0 l=0"},
    {"UserIdIsText", R"({"userinfo":{"userid":"3003"}})", "12132 w=0 l=0"},
    {"UserNameIsAnObject", R"({"userinfo":{"userid":3003,"username":{}}})", "12132 w=0 l=0"},
    {"RoleIdIsText", R"({"userinfo":{"userid":1001},"roomvice":["7"]})", "12132 w=0 l=0"},
    {"RoomIdTooLarge", R"({"userinfo":{"userid":1001},"roominfo":{"roomid":4294967296}})", "12132 w=0 l=0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoomDispatchUnreadableJoin, testing::ValuesIn(kUnreadableJoins),
                         [](const testing::TestParamInfo<UnreadableJoin>& info) {
                             return std::string(info.param.name);
                         });

// The roles come from the room's sets as they stood before the join, not from the reply.
TEST(RoomDispatchJoin, AnotherUsersJoinTakesHisRolesFromTheRoom) {
    RoomDispatchWorld w;
    w.room->addVice(3003);
    w.room->addManager(3003);
    w.room->addBanChat(3003);
    ASSERT_TRUE(w.feed("_msg_join_room_resp", R"({"userinfo":{"userid":3003,"userdepot":2,"userlevel":5}})"));
    const auto cat = w.room->findUser(3003);
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->isRoomVice());
    EXPECT_TRUE(cat->isRoomManager());
    EXPECT_TRUE(cat->isBanChat());
    EXPECT_FALSE(cat->isRoomAdmin());
    EXPECT_EQ(cat->getSort(), 3) << "a pipe level of type 1 gives the sort key";
    EXPECT_EQ(cat->getDepotName(), L"Gold pipe");
    EXPECT_EQ(cat->getLevelName(), L"Star");
}

// Room 777 is not the current room: a result is still posted, but neither the users nor the mic
// queue change.
TEST(RoomDispatchJoin, UserListForAnotherRoomAddsNobody) {
    RoomDispatchWorld w;
    ASSERT_TRUE(
        w.feed("_msg_user_list_resp", R"({"roomid":777,"useritems":[{"userid":5}],"micsitems":[{"userid":5}]})"));
    EXPECT_EQ(LastPosted(w), "12134 w=0 l=0");
    EXPECT_EQ(w.room->findUser(5), nullptr);
    EXPECT_EQ(w.room->getMicQueueCount(), 0);
}

// useritems given as an object adds no user, yet the separate micsitems array is still read.
TEST(RoomDispatchJoin, UserListAsAnObjectStillQueuesTheMicList) {
    RoomDispatchWorld w;
    ASSERT_TRUE(w.feed("_msg_user_list_resp", R"({"roomid":888,"useritems":{"userid":5},"micsitems":[{"userid":6}]})"));
    EXPECT_EQ(w.room->findUser(5), nullptr);
    EXPECT_NE(w.room->findMicQueue(6), nullptr);
}

TEST(RoomDispatchJoin, RefusedUserListPostsItsCode) {
    RoomDispatchWorld w;
    ASSERT_TRUE(w.feed("_msg_user_list_resp", R"({"serviceCode":4,"roomid":888,"useritems":[{"userid":5}]})"));
    EXPECT_EQ(LastPosted(w), "12134 w=0 l=4");
    EXPECT_EQ(w.room->findUser(5), nullptr);
}

// The road into a crowded room: the own join, then the user list.
TEST(RoomDispatchJoin, JoinThenUserListFillsARoomOfFiveThousand) {
    RoomDispatchWorld w;
    // Starting from room id 0, the list for 888 is accepted only after the join has set the room.
    w.room->setRoomId(0);
    ASSERT_TRUE(w.feed("_msg_join_room_resp",
                       SelfJoin(R"("roominfo":{"roomid":888,"userid":1},"roommanage":[2,3],"banschat":[4])")));
    Json::Value list;
    list["roomid"] = 888;
    Json::Value& users = list["useritems"];
    Json::Value& queued = list["micsitems"];
    for (int id = 1; id <= 5000; ++id) {
        Json::Value user;
        user["userid"] = id;
        user["username"] = "user" + std::to_string(id);
        user["userlevel"] = id % 2 ? 5 : 9;
        user["micorders"] = id;
        users.append(user);
        // Every hundredth user also joins micsitems: 5000 / 100 = 50 queue entries.
        if (id % 100 == 0) queued.append(user);
    }
    ASSERT_TRUE(w.feed("_msg_user_list_resp", list.toStyledString()));
    EXPECT_EQ(LastPosted(w), "12134 w=0 l=0");
    int count = 0;
    w.room->forEachUser([&count](CRoomObj::UserPtr&) { ++count; });
    EXPECT_EQ(count, 5000);
    EXPECT_EQ(w.room->getMicQueueCount(), 50);
    EXPECT_EQ(w.room->findUser(4999)->getUserName(), L"user4999");
    // Odd ids get level 5 and even ids level 9, so 4999 reads "Star" and 5000 reads "Crown".
    EXPECT_EQ(w.room->findUser(4999)->getLevelName(), L"Star");
    EXPECT_EQ(w.room->findUser(5000)->getLevelName(), L"Crown");
    // The join's managers (2, 3) and ban-chat entry (4) carry over to users the list adds.
    EXPECT_TRUE(w.room->findUser(2)->isRoomManager());
    EXPECT_TRUE(w.room->findUser(4)->isBanChat());
    EXPECT_FALSE(w.room->findUser(5)->isRoomManager());
}

}  // namespace
