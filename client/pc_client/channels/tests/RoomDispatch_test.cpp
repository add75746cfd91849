/*
 * Table-driven tests for the room dispatcher. Each TypeCase feeds one message type and JSON body
 * to a fresh RoomDispatchWorld seeded by SeedRoom, and expects feed to return true. It then
 * compares every posted result, rendered by RoomResultText::of, with the expected lines, and can
 * also render part of the model through a lambda to compare with expectedModel. Helpers such as
 * UserText, Ids and kSelfMoney flatten many fields into one string, so a single EXPECT_EQ covers
 * them all.
 */
#include "RoomDispatchWorld.h"
#include "RoomResultText.h"
#include "channels/ChannelMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include <ostream>

namespace {

// Bob is put into the room's user list and, as a separate object, into the mic queue, so cases can
// see whether an update reaches either copy.
constexpr int kBob = 2002;

// The signed-in user and Bob are in the room; Bob is also queued for a mic.
void SeedRoom(RoomDispatchWorld& w) {
    // These values are the baseline for kSelfMoney: money 1000, minute 100, value 7, box 3.
    // MoneyAdded, for example, adds 50 to reach 1050, and ScoreReceiverPointsAdded adds 30 minutes
    // to reach 130.
    w.self->setUserName(L"Me");
    w.self->setUserMoney(1000);
    w.self->setUserMinute(100);
    w.self->setUserValue(7);
    w.self->setBoxzNumber(3);
    // The room holds its own CUserObj for the signed-in id, distinct from w.self. OpenVideoOfSelf
    // shows its video flag staying 0 while w.self's flag is set.
    auto selfInRoom = std::make_shared<CUserObj>();
    selfInRoom->setUserId(RoomDispatchWorld::kSelfId);
    w.room->addUser(RoomDispatchWorld::kSelfId, selfInRoom);
    auto bob = std::make_shared<CUserObj>();
    bob->setUserId(kBob);
    bob->setUserName(L"Bob");
    w.room->addUser(kBob, bob);
    // A third object with Bob's id, in the mic queue. AddRoomManager and UserInfoSetting check
    // through findMicQueue that their change reaches this copy as well.
    auto queuedBob = std::make_shared<CUserObj>();
    queuedBob->setUserId(kBob);
    w.room->addMicQueue(kBob, queuedBob);
}

// Renders each posted result in order, so the comparison also checks how many results were posted
// and their order; an empty vector means nothing was posted.
std::vector<std::string> PostedText(const RoomDispatchWorld& w) {
    std::vector<std::string> lines;
    for (const PostedRoomResult& r : w.posted) lines.push_back(RoomResultText::of(r));
    return lines;
}

// Consecutive calls are concatenated in UserText: "mgr=10000" reads manager, temp manager, admin,
// vice and ban-chat flags in that order, and "av=10" reads audio, then video.
std::string Yes(bool b) { return b ? "1" : "0"; }

// std::set iterates in ascending order, so the ids come out sorted and comma-joined; an empty set
// gives an empty string, as in "vice= mgr=2002".
std::string Ids(const std::set<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// A null user renders as "none", which LevelOfUserNotInRoom relies on. Level name and colour are
// joined without a space, e.g. "Star#ff0000", so when both are empty the line shows two spaces:
// "sort=0  depot=".
std::string UserText(const std::shared_ptr<CUserObj>& u) {
    if (!u) return "none";
    return std::to_string(u->getUserId()) + " " + win::WideToUtf8(u->getUserName()) +
           " lvl=" + std::to_string(u->getUserLevel()) + " sort=" + std::to_string(u->getSort()) + " " +
           win::WideToUtf8(u->getLevelName()) + win::WideToUtf8(u->getLevelColor()) +
           " depot=" + win::WideToUtf8(u->getDepotName()) + " mgr=" + Yes(u->isRoomManager()) +
           Yes(u->isTempManager()) + Yes(u->isRoomAdmin()) + Yes(u->isRoomVice()) + Yes(u->isBanChat()) +
           " av=" + Yes(u->isOpenAudio()) + Yes(u->isOpenVideo()) + " online=" + Yes(u->getOnlineStatus());
}

// name labels the instantiated test, type and data are fed to the dispatcher, and posted lists
// every expected rendered result in order.
struct TypeCase {
    const char* name;
    const char* type;
    const char* data;
    std::vector<std::string> posted;
    // What the reply changed, written down after it was handled; empty when
    // nothing is checked beyond the posted result.
    std::function<std::string(RoomDispatchWorld&)> model = {};
    std::string expectedModel = {};
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

// The parameterised fixture; each instance gets one TypeCase from kTypeCases.
class RoomDispatchTypes : public testing::TestWithParam<TypeCase> {};

// A fresh world per case keeps state from leaking between cases. feed must return true even where
// nothing is posted, as in LuckyPropWithoutItems and most score cases.
TEST_P(RoomDispatchTypes, UpdatesTheModelAndPostsOneResult) {
    const TypeCase& c = GetParam();
    RoomDispatchWorld w;
    SeedRoom(w);
    EXPECT_TRUE(w.feed(c.type, c.data));
    EXPECT_EQ(PostedText(w), c.posted);
    // Only cases that set a model lambda check the model; the rest check only the posted results.
    if (c.model) {
        EXPECT_EQ(c.model(w), c.expectedModel);
    }
}

// Reads the four balance fields of the signed-in user; every score, money and red-envelope case
// compares against the SeedRoom baseline.
const auto kSelfMoney = [](RoomDispatchWorld& w) {
    return "money=" + std::to_string(w.self->getUserMoney()) + " minute=" + std::to_string(w.self->getUserMinute()) +
           " value=" + std::to_string(w.self->getUserValue()) + " box=" + std::to_string(w.self->getBoxzNumber());
};
// Looks Bob up in the room's user list, not in the mic queue, so it shows only the room copy.
const auto kBobInRoom = [](RoomDispatchWorld& w) { return UserText(w.room->findUser(kBob)); };
const auto kSelfText = [](RoomDispatchWorld& w) { return UserText(w.self); };
// The room's four role sets as sorted id lists, used by the manager and ban-chat cases.
const auto kRoomSets = [](RoomDispatchWorld& w) {
    return "vice=" + Ids(w.room->getViceList()) + " mgr=" + Ids(w.room->getManagerList()) +
           " temp=" + Ids(w.room->getTempManagerList()) + " ban=" + Ids(w.room->getBanChatList());
};

// Each posted line is "message w=wParam l=lParam" plus an optional payload in braces. Several
// cases use values beyond 32 bits (oldsnum 9000000000, propnum 5000000000, usermoney 6000000000)
// and expect them back unchanged. Cases with the same type cover different branches.
// SendPropFailure's serviceCode 7 lands in wParam with no payload. LuckyProp merges items by rate:
// rate 2 with 1/10 and 3/30 gives 2/4/40, while rate 5 stays 5/1/20. The sender name Bob comes
// from room user 2002, and without items nothing is posted.
const TypeCase kTypeCases[] = {
    {"ConnectRoomService", "_msg_connect_room_service_resp", R"({"serviceCode":0})", {"12130 w=0 l=0"}},
    {"RoomHeartBeat", "_msg_room_heart_beat_resp", "null", {"12131 w=0 l=0"}},
    {"RoomBroadcast",
     "_msg_room_broadcast_resp",
     R"({"serviceCode":0,"content":"Welcome"})",
     {"12171 w=0 l=0 {text=\"Welcome\"}"}},
    {"JoinOfAnotherUser",
     "_msg_join_room_resp",
     R"({"serviceCode":0,"userinfo":{"userid":3003,"username":"Cat","userlevel":5,"userdepot":3}})",
     {"12132 w=3003 l=0"},
     [](RoomDispatchWorld& w) { return UserText(w.room->findUser(3003)); },
     "3003 Cat lvl=5 sort=50 Star#ff0000 depot=Silver pipe mgr=00000 av=00 online=0"},
    {"ExitRoom",
     "_msg_exit_room_resp",
     R"({"exittype":2,"roomid":888,"userid":2002,"username":"Bob"})",
     {"12133 w=0 l=0 {exittype=2 roomid=888 userid=2002 username=\"Bob\"}"},
     kBobInRoom,
     "2002 Bob lvl=0 sort=0  depot= mgr=00000 av=00 online=0"},
    {"UserList",
     "_msg_user_list_resp",
     R"({"roomid":888,"useritems":[{"userid":4004,"username":"Dan"}],"micsitems":[{"userid":4004,"micorders":2}]})",
     {"12134 w=0 l=0"},
     [](RoomDispatchWorld& w) {
         // UserList adds Dan with no level, so catalogue level 0 gives him sort 90 and the name
         // Newcomer. The queue count goes from Bob's 1 to 2, and the queued Dan is a different
         // object from the room's Dan, which "separate" records.
         return UserText(w.room->findUser(4004)) + " | queued " + std::to_string(w.room->getMicQueueCount()) +
                (w.room->findMicQueue(4004) != w.room->findUser(4004) ? " separate" : " same");
     },
     "4004 Dan lvl=0 sort=90 Newcomer#999999 depot= mgr=00000 av=00 online=0 | queued 2 separate"},
    {"ChatMsg",
     "_msg_chat_msg_resp",
     R"({"roomid":888,"fromid":2002,"fromlevel":5,"fromdepot":2,"fromname":"Bob","toid":0,"tolevel":0,"todepot":0,"toname":"","msgtype":1,"content":"hi <b>all</b>"})",
     {"12135 w=0 l=0 {roomid=888 fromid=2002 fromlevel=5 fromdepot=2 fromname=\"Bob\" toid=0 tolevel=0 todepot=0 toname=\"\" msgtype=1 content=\"hi <b>all</b>\"}"}},
    {"ThankYou",
     "_msg_thank_you_resp",
     R"({"roomid":888,"fromid":1,"fromlevel":2,"fromdepot":3,"fromname":"A","toid":4,"tolevel":5,"todepot":6,"toname":"B","propid":7,"propnum":8})",
     {"12136 w=0 l=0 {roomid=888 fromid=1 fromlevel=2 fromdepot=3 fromname=\"A\" toid=4 tolevel=5 todepot=6 toname=\"B\" propid=7 propnum=8}"}},
    {"Forward",
     "_msg_forward_resp",
     R"({"roomid":888,"fromid":1,"fromlevel":2,"fromdepot":3,"fromname":"A","userid":4,"propid":5,"propmoney":6,"content":"horn"})",
     {"12137 w=0 l=0 {roomid=888 fromid=1 fromlevel=2 fromdepot=3 fromname=\"A\" userid=4 propid=5 propmoney=6 content=\"horn\"}"}},
    {"SendProp",
     "_msg_send_prop_resp",
     R"({"roomid":888,"propid":11,"propnum":99,"propprice":10,"toid":2002,"fromid":1001,"sendtype":1,"rucksack":0,"oldsnum":9000000000,"propname":"Rose","propunit":"pc","propicon":"rose.png"})",
     {"12138 w=0 l=0 {roomid=888 propid=11 propnum=99 propprice=10 toid=2002 fromid=1001 sendtype=1 rucksack=0 oldsnum=9000000000 propname=\"Rose\" propunit=\"pc\" propicon=\"rose.png\"}"}},
    {"SendPropFailure", "_msg_send_prop_resp", R"({"serviceCode":7,"propid":11})", {"12138 w=7 l=0"}},
    {"TrackList",
     "_msg_track_list_resp",
     R"({"toid":1,"fromid":2,"roomid":3,"propid":4,"propnum":5,"tolevel":6,"fromlevel":7,"sendtype":8,"toname":"T","fromname":"F","roomname":"R","propicon":"I","propunit":"U","propname":"N","sendtime":"12:00"})",
     {"12139 w=0 l=0 {toid=1 fromid=2 roomid=3 propid=4 propnum=5 tolevel=6 fromlevel=7 sendtype=8 toname=\"T\" fromname=\"F\" roomname=\"R\" propicon=\"I\" propunit=\"U\" propname=\"N\" sendtime=\"12:00\"}"}},
    {"SiegeListCaptured",
     "_msg_siege_list_resp",
     R"({"toid":1,"fromid":2,"roomid":3,"propid":4,"propnum":5000000000,"toname":"T","fromname":"F","sendtime":"S"})",
     {"12140 w=0 l=0 {toid=1 fromid=2 roomid=3 propid=4 propnum=5000000000 captured=true toname=\"T\" fromname=\"F\" sendtime=\"S\"}"}},
    {"SiegeListNotCaptured",
     "_msg_siege_list_resp",
     R"({"propid":0})",
     {"12140 w=0 l=0 {toid=0 fromid=0 roomid=0 propid=0 propnum=0 captured=false toname=\"\" fromname=\"\" sendtime=\"\"}"}},
    {"LuckyPropMergesRatesAndNamesTheSender",
     "_msg_lucky_prop_resp",
     R"({"roomid":888,"fromid":2002,"propid":5,"usermoney":6000000000,"propname":"Clover","propunit":"pc","propicon":"c.png",
         "items":[{"rate":2,"count":1,"money":10},{"rate":5,"count":1,"money":20},{"rate":2,"count":3,"money":30}]})",
     {"12141 w=0 l=0 {roomid=888 fromid=2002 propid=5 usermoney=6000000000 fromname=\"Bob\" propicon=\"c.png\" propunit=\"pc\" propname=\"Clover\" items=[2/4/40,5/1/20]}"}},
    {"LuckyPropWithoutItems", "_msg_lucky_prop_resp", R"({"roomid":888,"fromid":2002})", {}},
    {"LotteryProp",
     "_msg_lottery_prop_resp",
     R"({"roomid":888,"propid":1,"fromid":2,"fromlevel":3,"fromdepot":4,"rate":500,"count":6,"money":7000000000,"fromname":"F","propname":"P"})",
     {"12142 w=0 l=0 {roomid=888 propid=1 fromid=2 fromlevel=3 fromdepot=4 rate=500 count=6 money=7000000000 fromname=\"F\" propname=\"P\"}"}},
    {"ScoreReceiverPointsAdded",
     "_msg_update_user_score_resp",
     R"({"toid":1001,"fromid":2002,"sendtype":4,"sendcharm":0,"minute":30,"userminute":30})",
     {},
     kSelfMoney,
     "money=1000 minute=130 value=7 box=3"},
    {"ScoreReceiverPoints",
     "_msg_update_user_score_resp",
     R"({"toid":1001,"fromid":2002,"sendtype":2,"sendcharm":0,"minute":5000000000,"userminute":8000000000})",
     {"12143 w=1001 l=5000000000"},
     kSelfMoney,
     "money=1000 minute=8000000000 value=7 box=3"},
    {"ScoreReceiverCharm",
     "_msg_update_user_score_resp",
     R"({"toid":1001,"fromid":2002,"sendtype":2,"sendcharm":1,"minute":9,"uservalue":9000000000})",
     {"12144 w=1001 l=9"},
     kSelfMoney,
     "money=1000 minute=100 value=9000000000 box=3"},
    {"ScoreReceiverCharmBySendType8",
     "_msg_update_user_score_resp",
     R"({"toid":1001,"fromid":2002,"sendtype":8,"sendcharm":0,"minute":9,"uservalue":55})",
     {"12144 w=1001 l=9"},
     kSelfMoney,
     "money=1000 minute=100 value=55 box=3"},
    {"ScoreReceiverOtherCharm",
     "_msg_update_user_score_resp",
     R"({"toid":1001,"fromid":2002,"sendtype":2,"sendcharm":2,"minute":9,"userminute":1,"uservalue":1})",
     {},
     kSelfMoney,
     "money=1000 minute=100 value=7 box=3"},
    {"ScoreSender",
     "_msg_update_user_score_resp",
     R"({"toid":2002,"fromid":1001,"sendtype":1,"sendcharm":0,"usermoney":7000000000,"keynumber":12})",
     {},
     kSelfMoney,
     "money=7000000000 minute=100 value=7 box=12"},
    {"ScoreSenderSendType8",
     "_msg_update_user_score_resp",
     R"({"toid":2002,"fromid":1001,"sendtype":8,"usermoney":444,"keynumber":12})",
     {},
     kSelfMoney,
     "money=1000 minute=444 value=7 box=3"},
    {"ScoreOfOthers",
     "_msg_update_user_score_resp",
     R"({"toid":2002,"fromid":3003,"sendtype":1,"usermoney":1,"userminute":1})",
     {},
     kSelfMoney,
     "money=1000 minute=100 value=7 box=3"},
    {"MoneyAdded",
     "_msg_update_user_money_resp",
     R"({"userid":1001,"payprice":5000000001,"usermoney":50})",
     {"12145 w=5000000001 l=50"},
     kSelfMoney,
     "money=1050 minute=100 value=7 box=3"},
    {"MoneyTakenAway",
     "_msg_update_user_money_resp",
     R"({"userid":1001,"payprice":1,"usermoney":-50})",
     {"12145 w=1 l=-50"},
     kSelfMoney,
     "money=950 minute=100 value=7 box=3"},
    {"MoneyKeepsAll64Bits",
     "_msg_update_user_money_resp",
     R"({"userid":1001,"payprice":1,"usermoney":4294967297})",
     {"12145 w=1 l=4294967297"},
     kSelfMoney,
     "money=4294968297 minute=100 value=7 box=3"},
    {"MoneyOfAnotherUser",
     "_msg_update_user_money_resp",
     R"({"userid":2002,"usermoney":50})",
     {},
     kSelfMoney,
     "money=1000 minute=100 value=7 box=3"},
    {"LevelOfRoomUser",
     "_msg_update_user_level_resp",
     R"({"userid":2002,"userlevel":9})",
     {"12146 w=2002 l=9"},
     kBobInRoom,
     "2002 Bob lvl=9 sort=10 Crown#ffd700 depot= mgr=00000 av=00 online=0"},
    {"LevelOfSelf",
     "_msg_update_user_level_resp",
     R"({"userid":1001,"userlevel":5})",
     {"12146 w=1001 l=5"},
     kSelfText,
     "1001 Me lvl=5 sort=50 Star#ff0000 depot= mgr=00000 av=00 online=0"},
    {"LevelOfUserNotInRoom",
     "_msg_update_user_level_resp",
     R"({"userid":7777,"userlevel":5})",
     {"12146 w=7777 l=5"},
     [](RoomDispatchWorld& w) { return UserText(w.room->findUser(7777)); },
     "none"},
    {"LevelMissingFromCatalogue",
     "_msg_update_user_level_resp",
     R"({"userid":2002,"userlevel":42})",
     {},
     kBobInRoom,
     "2002 Bob lvl=0 sort=0  depot= mgr=00000 av=00 online=0"},
    {"RoomMic",
     "_msg_room_mic_resp",
     R"({"toid":2002,"fromid":1001,"roomid":888,"action":1,"micstatus":2,"micorders":3,"micsitems":[{"userid":2002,"username":"Bob"},{"userid":3003,"username":"Cat"}]})",
     {"12147 w=0 l=0 {toid=2002 fromid=1001 roomid=888 micstatus=2 action=1 micorders=3 users=[2002:Bob,3003:Cat]}"},
     [](RoomDispatchWorld& w) { return std::to_string(w.room->getMicQueueCount()); },
     "1"},
    {"ForceMicUp",
     "_msg_force_mic_up_resp",
     R"({"toid":2002,"fromid":1001,"roomid":1,"action":1,"micstatus":2,"micorders":3})",
     {"12158 w=0 l=0 {toid=2002 fromid=1001 roomid=1 micstatus=2 action=1 micorders=3 users=[]}"}},
    {"UserRepairMicrop",
     "_msg_user_repair_microp_resp",
     R"({"toid":2002,"fromid":1001,"roomid":888,"action":1,"micstatus":2,"micorders":3,"micsitems":[{"userid":5}]})",
     {"12159 w=0 l=0 {toid=2002 fromid=1001 roomid=888 micstatus=2 action=1 micorders=3 users=[5:]}"}},
    {"UserSeizeMicrop",
     "_msg_user_seize_microp_resp",
     R"({"toid":2002,"fromid":1001,"roomid":888,"action":1,"micstatus":2,"micorders":3})",
     {"12160 w=0 l=0 {toid=0 fromid=1001 roomid=888 micstatus=0 action=0 micorders=0 users=[]}"}},
    {"RoomPropertySet",
     "_msg_room_property_set_resp",
     R"({"roomid":888,"roomname":"Lounge","roomtheme":"Jazz","roompass":"pw","roompubs":"pub","userid":2002,"ownerid":3003,"roomattr":5,"roomvice":[0,12,0,34]})",
     {"12148 w=0 l=0 {roomid=888 userid=2002 ownerid=3003 roomvice=[12,34]}"},
     [](RoomDispatchWorld& w) {
         // The room's name, theme, password and public text come from the reply. In the posted
         // payload, roomvice [0,12,0,34] is reported as [12,34], with the zeros left out.
         return win::WideToUtf8(w.room->getRoomName() + L"/" + w.room->getRoomTheme() + L"/" + w.room->getRoomPass() +
                                L"/" + w.room->getRoomPubs()) +
                " attr=" + std::to_string(w.room->getRoomAttr()) + " owner=" + std::to_string(w.room->getOwnerId());
     },
     "Lounge/Jazz/pw/pub attr=5 owner=0"},
    {"RoomBroadcastSet",
     "_msg_room_broadcast_set_resp",
     R"({"roomid":888,"roomnoteimgs":"notice.png","roomnotetext":"Be kind"})",
     {"12149 w=888 l=0"},
     [](RoomDispatchWorld& w) { return win::WideToUtf8(w.room->getRoomImge() + L"|" + w.room->getRoomNote()); },
     "notice.png|Be kind"},
    {"AddRoomManager",
     "_msg_add_room_manager_resp",
     R"({"roomid":888,"toid":2002,"userid":1001,"manage":0})",
     {"12150 w=0 l=0 {toid=2002 userid=1001 manage=0}"},
     [](RoomDispatchWorld& w) {
         // With manage 0, Bob joins the manager set and his manager flag is set on both the room
         // copy and the queued copy.
         return kBobInRoom(w) + " | queued mgr=" + Yes(w.room->findMicQueue(kBob)->isRoomManager()) + " | " +
                kRoomSets(w);
     },
     "2002 Bob lvl=0 sort=0  depot= mgr=10000 av=00 online=0 | queued mgr=1 | vice= mgr=2002 temp= ban="},
    {"AddTempManagerOfSelf",
     "_msg_add_room_manager_resp",
     R"({"roomid":888,"toid":1001,"userid":2002,"manage":1})",
     {"12150 w=0 l=0 {toid=1001 userid=2002 manage=1}"},
     [](RoomDispatchWorld& w) { return kSelfText(w) + " | " + kRoomSets(w); },
     "1001 Me lvl=0 sort=0  depot= mgr=01100 av=00 online=0 | vice= mgr= temp=1001 ban="},
    {"DelRoomManager",
     "_msg_del_room_manager_resp",
     R"({"roomid":888,"toid":2002,"userid":1001,"manage":0})",
     {"12151 w=0 l=0 {toid=2002 userid=1001 manage=0}"},
     kRoomSets,
     "vice= mgr= temp= ban="},
    {"UpdateOnline",
     "_msg_update_online_resp",
     R"({"userid":2002,"roomid":888,"online":true})",
     {"12152 w=0 l=2002"},
     kBobInRoom,
     "2002 Bob lvl=0 sort=0  depot= mgr=00000 av=00 online=1"},
    {"OpenAudioOfRoomUser",
     "_msg_is_open_audio_mic_resp",
     R"({"userid":2002,"roomid":888,"status":true})",
     {"12153 w=888 l=2002"},
     kBobInRoom,
     "2002 Bob lvl=0 sort=0  depot= mgr=00000 av=10 online=0"},
    {"OpenVideoOfSelf",
     "_msg_is_open_video_mic_resp",
     R"({"userid":1001,"roomid":5,"status":1})",
     {"12154 w=5 l=1001"},
     [](RoomDispatchWorld& w) {
         // roomid 5 is not the current room's 888, yet w.self's video flag is set (av=01), while
         // the room's own copy of the signed-in user keeps av=0.
         return kSelfText(w) + " | in room av=" + Yes(w.room->findUser(RoomDispatchWorld::kSelfId)->isOpenVideo());
     },
     "1001 Me lvl=0 sort=0  depot= mgr=00000 av=01 online=0 | in room av=0"},
    {"KickOutRoom",
     "_msg_kick_out_room_resp",
     R"({"toid":2002,"userid":1001,"roomid":888,"kicktime":60,"kickwhys":"spam"})",
     {"12155 w=0 l=0 {roomid=888 userid=1001 toid=2002 kicktime=60 kickwhys=\"spam\"}"}},
    {"BlackList",
     "_msg_black_list_resp",
     R"({"toid":2002,"userid":1001,"roomid":888})",
     {"12156 w=0 l=0 {roomid=888 userid=1001 toid=2002}"}},
    {"ForbidUser",
     "_msg_forbid_user_resp",
     R"({"toid":2002,"userid":1001,"roomid":888,"forbidtime":3600,"forbidwhys":"abuse"})",
     {"12157 w=0 l=0 {roomid=888 userid=1001 toid=2002 forbidtime=3600 forbidwhys=\"abuse\"}"}},
    {"UserInfoSetting",
     "_msg_user_info_setting_resp",
     R"({"roomid":1,"userid":2002,"userseks":1,"userheadid":4,"city":"Oslo","username":"Robert","province":"P","birthday":"B","signature":"S"})",
     {"12161 w=0 l=2002"},
     [](RoomDispatchWorld& w) {
         // The new name Robert reaches both the room's Bob and the queued Bob, while the city is
         // read from the room copy only.
         return win::WideToUtf8(w.room->findUser(kBob)->getUserName() + L"/" + w.room->findUser(kBob)->getCity() +
                                L"/" + w.room->findMicQueue(kBob)->getUserName());
     },
     "Robert/Oslo/Robert"},
    {"AddBanChat",
     "_msg_add_ban_chat_resp",
     R"({"toid":2002,"fromid":1001,"roomid":888,"bantime":300})",
     {"12162 w=0 l=0 {toid=2002 fromid=1001 roomid=888 bantime=300}"},
     [](RoomDispatchWorld& w) { return kBobInRoom(w) + " | " + kRoomSets(w); },
     "2002 Bob lvl=0 sort=0  depot= mgr=00001 av=00 online=0 | vice= mgr= temp= ban=2002"},
    {"DelBanChatOfSelf",
     "_msg_del_ban_chat_resp",
     R"({"toid":1001,"fromid":2002,"roomid":888,"bantime":0})",
     {"12163 w=0 l=0 {toid=1001 fromid=2002 roomid=888 bantime=0}"},
     kSelfText,
     "1001 Me lvl=0 sort=0  depot= mgr=00000 av=00 online=0"},
    {"ResponseInvite",
     "_msg_response_invite_resp",
     R"({"toid":2002,"fromid":1001,"roomid":888,"action":true,"micstatus":4})",
     {"12165 w=0 l=0 {toid=2002 fromid=1001 roomid=888 micstatus=4 action=true}"}},
    {"ExitUserChat",
     "_msg_exit_user_chat_resp",
     R"({"toid":2002,"fromid":1001,"roomid":888,"micstatus":0})",
     {"12166 w=0 l=0 {toid=2002 fromid=1001 roomid=888 micstatus=0}"}},
    {"RedEnvelope",
     "_msg_red_envelope_resp",
     R"({"roomid":888,"userid":2002,"respid":77,"status":1,"sendmsg":"Luck!"})",
     {"12167 w=0 l=0 {status=1 roomid=888 respid=77 userid=2002 sendmsg=\"Luck!\"}"}},
    {"RedEnvelopeGrabbedBySelf",
     "_msg_red_envelope_grab_resp",
     R"({"roomid":888,"respid":77,"errorid":0,"userid":1001,"fromid":2002,"usermoney":25,"userminute":6000000000,"fromname":"Bob"})",
     {"12168 w=0 l=0 {roomid=888 respid=77 userid=1001 fromid=2002 errorid=0 usermoney=25 fromname=\"Bob\"}"},
     kSelfMoney,
     "money=6000000000 minute=100 value=7 box=3"},
    {"RedEnvelopeAlreadyGrabbed",
     "_msg_red_envelope_grab_resp",
     R"({"roomid":888,"respid":77,"errorid":9,"userid":1001,"fromid":2002,"usermoney":25,"userminute":6,"fromname":"Bob"})",
     {"12168 w=0 l=0 {roomid=888 respid=77 userid=0 fromid=0 errorid=9 usermoney=0 fromname=\"\"}"},
     kSelfMoney,
     "money=1000 minute=100 value=7 box=3"},
    {"UserWages",
     "_msg_user_wages_resp",
     R"({"pastwages":8000000000,"canswages":2,"todaywages":3,"is_status":1,"todaystime":4,"onlinetime":5,"moneywages":6,"onlinedate":"2026-12-13"})",
     {"12169 w=0 l=0 {pastwages=8000000000 canswages=2 todaywages=3 is_status=1 onlinetime=5 todaystime=4 moneywages=6 onlinedate=\"2026-12-13\"}"}},
    {"StartRotary",
     "_msg_start_rotary_resp",
     R"({"userid":2002,"number":3,"propid":9,"userlevel":5,"username":"Bob","items":[{"propid":1,"number":2,"propname":"Car"},{"propid":3,"number":4,"propname":"Ring"}]})",
     {"12170 w=0 l=0 {userid=2002 number=3 propid=9 userlevel=5 username=\"Bob\" items=[1/2/Car,3/4/Ring]}"}},
    {"StartRotaryWithoutItems",
     "_msg_start_rotary_resp",
     R"({"userid":2002})",
     {"12170 w=0 l=0 {userid=2002 number=0 propid=0 userlevel=0 username=\"\" items=[]}"}},
};

// Each instance is named after TypeCase::name, so the names must be unique valid test-name
// identifiers; PrintTo keeps failure output to that name too.
INSTANTIATE_TEST_SUITE_P(EveryType, RoomDispatchTypes, testing::ValuesIn(kTypeCases),
                         [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

}  // namespace
