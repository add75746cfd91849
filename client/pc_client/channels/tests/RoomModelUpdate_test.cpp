/*
 * Unit tests for CRoomModelUpdate and the field readers RoomUserFields, RoomInfoFields and
 * ReadIdList, using RoomDispatchWorld for its level catalogue, signed-in user and room. They check
 * the defaults for absent members, that each JSON member reaches its setter, and which member
 * types throw Json::Exception and which are turned into text. They also check how role id lists
 * merge into the room's sets and the signed-in user's flags, and that null room or user pointers
 * stop neither model updates nor dispatch.
 */
#include "RoomDispatchWorld.h"
#include "channels/Envelope.h"
#include "channels/RoomModelUpdate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A parse failure fails the test but still returns the value, so the test goes on and reports
// later mismatches too.
Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value)) << text;
    return value;
}

// addUserFromJson hands the user it built to the callback. If the callback never runs, made stays
// null, which the callers' null checks catch.
std::shared_ptr<CUserObj> NewUser(RoomDispatchWorld& w, const std::string& json) {
    std::shared_ptr<CUserObj> made;
    CRoomModelUpdate(w).addUserFromJson(RoomUserFields(ParseJson(json)),
                                        [&made](std::shared_ptr<CUserObj>& user) { made = user; });
    return made;
}

// With only an id, level 0 is looked up in the catalogue, giving Newcomer and sort 90, and every
// other field keeps its default.
TEST(RoomModelUpdate, UserWithOnlyAnIdReadsDefaults) {
    RoomDispatchWorld w;
    const auto user = NewUser(w, R"({"userid":7})");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->getUserId(), 7);
    EXPECT_EQ(user->getUserLevel(), 0);
    EXPECT_EQ(user->getMicOrders(), 0);
    EXPECT_FALSE(user->isRobot());
    EXPECT_FALSE(user->isRoomManager());
    EXPECT_EQ(user->getUserName(), L"");
    EXPECT_EQ(user->getLevelName(), L"Newcomer") << "level 0 of the catalogue";
    EXPECT_EQ(user->getSort(), 90);
    EXPECT_EQ(user->getDepotName(), L"");
    EXPECT_EQ(user->getUserMoney(), 0);
}

// userlevel 9 gives sort 10 from the Crown entry, and userdepot 3 gives Silver pipe. usermoney and
// userpass are present in the JSON but are expected to stay unset.
TEST(RoomModelUpdate, EveryMemberReachesItsSetter) {
    RoomDispatchWorld w;
    const auto user = NewUser(w, R"({"carid":1,"userid":2,"userhost":3,"userseks":4,"micstatus":5,"micorders":6,
        "userlevel":9,"userdepot":3,"userheadid":8,"isrobot":1,"carstart":true,"openaudio":true,"openvideo":true,
        "onlinestatus":true,"city":"c","carname":"cn","username":"u","province":"p","birthday":"b","signature":"s",
        "userlabel":"l","userimages":"i","occupation":"o","userheadurl":"h","usermoney":99,"userpass":"x"})");
    EXPECT_EQ(user->getCarId(), 1);
    EXPECT_EQ(user->getUserHost(), 3);
    EXPECT_EQ(user->getUserSeks(), 4);
    EXPECT_EQ(user->getMicStatus(), 5);
    EXPECT_EQ(user->getMicOrders(), 6);
    EXPECT_EQ(user->getUserDepot(), 3);
    EXPECT_EQ(user->getUserHeadId(), 8);
    EXPECT_TRUE(user->isRobot() && user->isCarStart() && user->isOpenAudio() && user->isOpenVideo() &&
                user->getOnlineStatus());
    EXPECT_EQ(user->getCity() + user->getCarName() + user->getUserName() + user->getProvince() + user->getBirthday() +
                  user->getSignature() + user->getUserLabel() + user->getUserImages() + user->getOccupation() +
                  user->getUserHeadUrl(),
              L"ccnupbslioh");
    EXPECT_EQ(user->getSort(), 10) << "a pipe level of another type keeps the level's sort key";
    EXPECT_EQ(user->getDepotName(), L"Silver pipe");
    EXPECT_EQ(user->getUserMoney(), 0) << "no money is read from a user object";
    EXPECT_EQ(user->getUserPass(), L"");
}

// A string for a boolean, an array for a string, a string for an integer id and a mixed id array
// all throw. A number for a string member, however, is turned into the text "123".
TEST(RoomModelUpdate, WrongMemberTypesThrowBeforeAnythingIsStored) {
    EXPECT_THROW(RoomUserFields(ParseJson(R"({"userid":7,"isrobot":"1"})")), Json::Exception);
    EXPECT_THROW(RoomUserFields(ParseJson(R"({"username":[1]})")), Json::Exception);
    EXPECT_THROW(RoomInfoFields(ParseJson(R"({"roomid":"12"})")), Json::Exception);
    EXPECT_THROW(ReadIdList(ParseJson(R"([1,"2"])")), Json::Exception);
    EXPECT_EQ(RoomInfoFields(ParseJson(R"({"roomname":123})")).roomname, L"123");
}

// Members match by exact name only: "Userid", "userid " and "usernam" leave the defaults. userid
// 7.9 reads as 7, a NUL inside username is kept (length 3), and numbers or booleans become their
// text.
TEST(RoomModelUpdate, UserObjectMembersReadByNameOnly) {
    struct Case {
        const char* json;
        int userid;
        std::wstring username;
    };
    const Case cases[] = {
        {R"({"userid":7,"username":"plain"})", 7, L"plain"},
        {R"({"userid":7,"username":"\u4e2d\u6587 caf\u00e9"})", 7, L"\u4e2d\u6587 caf\u00e9"},
        {R"({"userid":7,"username":123})", 7, L"123"},
        {R"({"userid":7,"username":true})", 7, L"true"},
        {R"({"userid":7,"username":null})", 7, L""},
        {R"({"userid":7.9,"username":"a\u0000b"})", 7, std::wstring(L"a\0b", 3)},
        {R"({"Userid":7,"userid ":8,"user":9,"usernam":"x","usernamex":"y"})", 0, L""},
        {R"({})", 0, L""},
        {"null", 0, L""},
    };
    for (const Case& c : cases) {
        const RoomUserFields fields(ParseJson(c.json));
        EXPECT_EQ(fields.userid, c.userid) << c.json;
        EXPECT_EQ(fields.username, c.username) << c.json;
    }
    // JSON null reads as an empty object, but any other non-object value throws.
    for (const char* notAnObject : {"[1]", "7", R"("user")", "true"})
        EXPECT_THROW(RoomUserFields(ParseJson(notAnObject)), Json::Exception) << notAnObject;
}

// A value that is not an array reads as an empty list. Duplicates stay in the vector; the room's
// sets drop them later.
TEST(RoomModelUpdate, RoleListsThatAreNoArraysChangeNothing) {
    for (const char* list : {"[]", "null", "{}", "7"}) EXPECT_TRUE(ReadIdList(ParseJson(list)).empty()) << list;
    EXPECT_EQ(ReadIdList(ParseJson("[3,3,4]")), (std::vector<int>{3, 3, 4}));
}

// Manager 50, added beforehand, survives, and vice ids are added to the manager set too, so 5
// appears there. Listing 1001 as a manager sets the signed-in user's admin and manager flags but
// not the temp flag.
TEST(RoomModelUpdate, ListedIdsAddToTheSetsOnce) {
    RoomDispatchWorld w;
    CRoomModelUpdate model(w);
    w.room->addManager(50);
    model.applyRoomViceList({5, 5});
    model.applyBanChatList({6});
    model.applyRoomManageList({1001});
    model.applyTempManageList({8, 8});
    EXPECT_EQ(w.room->getViceList(), (std::set<int>{5}));
    EXPECT_EQ(w.room->getManagerList(), (std::set<int>{5, 50, 1001}));
    EXPECT_EQ(w.room->getBanChatList(), (std::set<int>{6}));
    EXPECT_EQ(w.room->getTempManagerList(), (std::set<int>{8}));
    EXPECT_TRUE(w.self->isRoomAdmin());
    EXPECT_TRUE(w.self->isRoomManager());
    EXPECT_FALSE(w.self->isTempManager());
}

// A vice list naming the signed-in user grants admin and manager, yet leaves the vice flag unset.
TEST(RoomModelUpdate, SignedInViceOwnerGetsTheManagerFlags) {
    RoomDispatchWorld w;
    CRoomModelUpdate(w).applyRoomViceList({1001});
    EXPECT_TRUE(w.self->isRoomAdmin());
    EXPECT_TRUE(w.self->isRoomManager());
    EXPECT_FALSE(w.self->isRoomVice());
}

// The room info names 1001 through userid. An empty manager list then neither clears the signed-in
// user's flags nor removes 1001 from the room's managers.
TEST(RoomModelUpdate, OwnerStaysAManager) {
    RoomDispatchWorld w;
    CRoomModelUpdate model(w);
    model.updateRoomFromJson(RoomInfoFields(ParseJson(R"({"roomid":888,"userid":1001})")));
    model.updateSelfFromJson(RoomUserFields(ParseJson(R"({"userid":1001})")));
    model.applyRoomManageList({});
    EXPECT_TRUE(w.self->isRoomAdmin());
    EXPECT_TRUE(w.self->isRoomManager());
    EXPECT_TRUE(w.room->isManager(1001));
}

// With both pointers reset, every call must return without crashing. NewUser still builds a user,
// and feed still reports both messages as handled.
TEST(RoomModelUpdate, WithoutARoomOrAUserNothingBreaks) {
    RoomDispatchWorld w;
    w.room.reset();
    w.self.reset();
    CRoomModelUpdate model(w);
    model.updateRoomFromJson(RoomInfoFields(ParseJson(R"({"roomid":888})")));
    model.updateSelfFromJson(RoomUserFields(ParseJson(R"({"userid":1001})")));
    model.applyRoomViceList({1001});
    EXPECT_NE(NewUser(w, R"({"userid":3})"), nullptr);
    EXPECT_TRUE(w.feed("_msg_join_room_resp", R"({"userinfo":{"userid":3}})"));
    EXPECT_TRUE(w.feed("_msg_update_user_score_resp", R"({"toid":1001,"sendcharm":0})"));
}

}  // namespace
