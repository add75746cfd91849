// How every list of a reply may come: missing, null, an object, with a null
// element, empty. Most lists then hold no entries and the callback runs; the
// catalogues (which replace a stored catalogue) fail without their list.
#include "WebsFixture.h"

#include <functional>
#include <string>
#include <vector>
#include <ostream>

namespace {

// Collects what one list callback saw: how often it ran, the size of the last list it got, and
// whether that list's first entry held only default values in the members the case names.
struct Seen {
    int calls = 0;
    std::size_t size = 0;
    bool firstBlank = false;  // the first entry has its key members at 0 or empty
};

enum class Rule {
    Plain,      // anything but an array is an empty list
    Catalogue,  // an array or an object of entries; anything else fails the reply
    ArrayOnly,  // an array; anything else fails the reply
};

using Run = std::function<void(libWebsSockt&, TestWebsContext&, Seen&)>;

struct ListCase {
    const char* name;
    const char* type;
    std::vector<std::string> path;  // the list member, inside "data"
    Rule rule;
    Run run;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Records one callback run into seen. The fold over members is true only when every named member
// of the first entry equals a value-initialized Member, which is 0 for numbers and an empty string
// for texts. For example, a list holding one entry parsed from null gives size 1 and firstBlank
// true, while an empty list gives size 0 and firstBlank false.
template <class Entry, class... Member>
void see(Seen& seen, const std::vector<Entry>& list, Member Entry::*... members) {
    ++seen.calls;
    seen.size = list.size();
    seen.firstBlank = !list.empty() && ((list.front().*members == Member{}) && ...);
}

// A callback taking a record that sees one of its lists.
template <class Record, class Entry, class... Member>
libWebsSockt::RecordCallback<Record> record(Seen& seen, std::vector<Entry> Record::*list, Member Entry::*... members) {
    // seen is captured by reference, so it must outlive the request call. adopt hands the received
    // record to an owner that frees it when the lambda returns, after see has read the chosen list
    // through the member pointer.
    return [&seen, list, members...](Record*& received) {
        const auto owned = libWebsSockt::adopt(received);
        see(seen, (*owned).*list, members...);
    };
}

// Token passed to every request that takes one; its value plays no part in the checks.
const std::wstring kListToken = L"tok";
using W = libWebsSockt;
using C = TestWebsContext;
using I = _tagRoomItems;

// Each case names the request type whose demo reply gets edited, the path of the list member
// inside data, the rule that decides the expected outcome, and a lambda that issues the request
// with a callback feeding Seen.
std::vector<ListCase> listCases() {
    return {
        // Hall navigation, room lists and the room search.
        {"HallParent",
         "_msg_hall_nav_req",
         {"parent"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestHallNav(
                 7, kListToken,
                 record(s, &_msg_hall_nav_resp::parent, &_tagNavParentItems::id, &_tagNavParentItems::name));
         }},
        {"HallChild",
         "_msg_hall_nav_req",
         {"child"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestHallNav(7, kListToken,
                              record(s, &_msg_hall_nav_resp::child, &_tagNavChildItems::id, &_tagNavChildItems::name));
         }},
        {"ChildNavRooms",
         "_msg_child_nav_items_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestChildNavItems(7, kListToken, 0, 1, 2,
                                    record(s, &_msg_child_nav_items_resp::items, &I::roomid, &I::roomname));
         }},
        {"ParentNavSwiper",
         "_msg_parent_nav_items_req",
         {"swiper"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             // The same parent navigation request serves two cases, one for each list its reply
             // holds.
             w.requestParentNavItems(7, kListToken, 0, 0, 2,
                                     record(s, &_msg_parent_nav_items_resp::swiper, &_tagSwiperItems::title));
         }},
        {"ParentNavRooms",
         "_msg_parent_nav_items_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestParentNavItems(7, kListToken, 0, 0, 2,
                                     record(s, &_msg_parent_nav_items_resp::items, &I::roomid, &I::roomname));
         }},
        {"SearchRooms",
         "_msg_search_room_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             // The room search reply is read into the child navigation record, so it reuses that
             // record's items list.
             w.requestSearchRoom(7, kListToken, L"x", record(s, &_msg_child_nav_items_resp::items, &I::roomid));
         }},
        // Catalogues.
        {"PropClasses",
         "_msg_prop_items_req",
         {"items", "classitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             // Catalogue lists sit one level down, under data.items, so the path has two steps and
             // the test edits the member inside data["items"].
             w.requestPropItems(
                 1, record(s, &_msg_prop_data_resp::classitems, &_tagPropClass::nClassId, &_tagPropClass::nClassName));
         }},
        {"PropGifts",
         "_msg_prop_items_req",
         {"items", "childitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestPropItems(1, record(s, &_msg_prop_data_resp::childitems, &_tagPropItems::nGiftId));
         }},
        {"SealClasses",
         "_msg_seal_items_req",
         {"items", "classitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestSealItems(1, record(s, &_msg_seal_data_resp::classitems, &_tagSealClass::nClassId));
         }},
        {"Seals",
         "_msg_seal_items_req",
         {"items", "childitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestSealItems(1, record(s, &_msg_seal_data_resp::childitems, &_tagSealItems::nSealId));
         }},
        {"UserLevels",
         "_msg_level_items_req",
         {"items", "useritems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestLevelItems(
                 1, record(s, &_msg_level_items_resp::useritems, &_tagLevelItems::id, &_tagLevelItems::color));
         }},
        {"PipeLevels",
         "_msg_level_items_req",
         {"items", "pipeitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestLevelItems(1, record(s, &_msg_level_items_resp::pipeitems, &_tagPipeLevelItems::id));
         }},
        {"RoomLimits",
         "_msg_limits_items_req",
         {"items", "grouproomitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestLimitsItems(1, record(s, &_msg_limits_items_resp::grouproomitems, &_tagLimitsItems::levelid));
         }},
        {"ManagerLimits",
         "_msg_limits_items_req",
         {"items", "groupmanageritems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestLimitsItems(
                 1, record(s, &_msg_limits_items_resp::groupmanageritems, &_tagGroupManagerItems::copyid));
         }},
        {"EmotionClasses",
         "_msg_emotion_items_req",
         {"items", "classitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestEmotionItems(1, record(s, &_msg_emotion_items_resp::classitems, &_tagEmotionClass::nClassId));
         }},
        {"Emotions",
         "_msg_emotion_items_req",
         {"items", "childitems"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             w.requestEmotionItems(1, record(s, &_msg_emotion_items_resp::childitems, &_tagEmotionItems::nId));
         }},
        {"JoinRoomEffects",
         "_msg_join_room_user_items_req",
         {"items"},
         Rule::Catalogue,
         [](W& w, C&, Seen& s) {
             // This catalogue's list is data.items itself, a one-step path unlike the other
             // catalogues.
             w.requestJoinRoomUserItems(1, record(s, &_msg_join_room_user_resp::items, &_tagJoinRoomItems::userid,
                                                  &_tagJoinRoomItems::prompt));
         }},
        {"Flowers",
         "_msg_flower_items_req",
         {"items"},
         Rule::ArrayOnly,
         [](W& w, C&, Seen& s) {
             // The only ArrayOnly case: an object in place of the array fails the reply, just as a
             // missing or null list does.
             w.requestFlowerItems(1, record(s, &_msg_flower_items_resp::items, &_tagFlowerItems::key));
         }},
        // Lucky gifts of the current room.
        {"LotteryRates",
         "_msg_room_lottery_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             // Room 10001 and user 7 match the numbers the test writes back into the demo's roomid
             // and userid echoes.
             w.requestRoomLottery(10001, 7, kListToken,
                                  record(s, &_msg_room_lottery_resp::items, &_tagRoomLotteryItems::propid));
         }},
        {"BigWins",
         "_msg_room_rate_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRoomRate(
                 10001, 7, kListToken,
                 record(s, &_msg_room_rate_resp::items, &_tagRoomRateItems::propid, &_tagRoomRateItems::username));
         }},
        // Cars: the list replaces the configuration's.
        {"CarMall",
         "_msg_car_mall_info_req",
         {"items"},
         Rule::Plain,
         [](W& w, C& c, Seen& s) {
             // Seeding two entries before the request makes a reply with no entries show up as
             // size 0, which proves the list was replaced rather than left alone. The callback
             // only gets a bool, so the list is read from the context.
             c.carMall = std::vector<_tagCarItems>(2);
             w.requestCarMallInfo(7, kListToken, [&](bool) { see(s, c.carMall.value(), &_tagCarItems::carid); });
         }},
        {"Garage",
         "_msg_car_mine_req",
         {"items"},
         Rule::Plain,
         [](W& w, C& c, Seen& s) {
             c.myCars = std::vector<_tagCarItems>(2);
             w.requestCarMine(7, kListToken, [&](bool) { see(s, c.myCars.value(), &_tagCarItems::carname); });
         }},
        // Logs and lists handed over by value.
        {"GiftsReceived",
         "_msg_receive_prop_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             // Lists handed over by value are checked directly in the callback; the page count
             // argument is ignored here.
             w.requestReceiveProp(7, kListToken, 0, [&](std::vector<_tagPropLogItems> list, int) {
                 see(s, list, &_tagPropLogItems::userid, &_tagPropLogItems::propname);
             });
         }},
        {"GiftsSent",
         "_msg_sendout_prop_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestSendoutProp(7, kListToken, 0, [&](std::vector<_tagPropLogItems> list, int) {
                 see(s, list, &_tagPropLogItems::propnum);
             });
         }},
        {"PayOffers",
         "_msg_user_pay_items_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestUserPayItems(7, kListToken, [&](std::vector<_tagAppPayItems> list) {
                 see(s, list, &_tagAppPayItems::id, &_tagAppPayItems::price);
             });
         }},
        {"RedReceived",
         "_msg_red_receive_log_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRedReceiveLog(7, kListToken, 0,
                                    record(s, &_msg_red_receive_log_resp::items, &_tagRedReceiveItems::respid));
         }},
        {"RedSent",
         "_msg_red_sendout_log_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRedSendoutLog(7, kListToken, 0,
                                    record(s, &_msg_red_sendout_log_resp::items, &_tagRedSendoutItems::price));
         }},
        {"RedGrabs",
         "_msg_red_details_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRedDetails(
                 7, kListToken, 5,
                 record(s, &_msg_red_details_resp::items, &_tagRedGrabItems::userid, &_tagRedGrabItems::username));
         }},
        {"BoxLog",
         "_msg_user_box_log_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestUserBoxLog(7, kListToken, [&](std::vector<_tagBoxsLogItems> list) {
                 see(s, list, &_tagBoxsLogItems::boxmoney, &_tagBoxsLogItems::createtime);
             });
         }},
        {"PayLog",
         "_msg_user_pay_log_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestUserPayLog(
                 7, kListToken, 0,
                 record(s, &_msg_user_pay_log_resp::items, &_tagPayLogItems::orderid, &_tagPayLogItems::status));
         }},
        {"RoomManagers",
         "_msg_room_manage_list_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRoomManageList(7, kListToken, 10001, 0, [&](std::vector<_tagRoomManageItems> list, int) {
                 see(s, list, &_tagRoomManageItems::userid);
             });
         }},
        {"RoomTopUsers",
         "_msg_room_user_top_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRoomUserTop(7, kListToken, 10001, 0, [&](std::vector<_tagRoomUserTopItems> list) {
                 see(s, list, &_tagRoomUserTopItems::userid);
             });
         }},
        {"TurntablePrizes",
         "_msg_turntable_items_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestTurntableItems(7, kListToken,
                                     record(s, &_msg_turntable_items_resp::items, &_tagTurntableItems::propid));
         }},
        {"TurntableDraw",
         "_msg_start_rotary_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestStartRotary(7, kListToken, 1,
                                  record(s, &_msg_turntable_luck_resp::items, &_tagLuckPropItems::propid));
         }},
        {"TurntableLogAll",
         "_msg_rotary_log_all_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRotaryLogAll(7, kListToken,
                                   record(s, &_msg_turntable_lottery_log_resp::items, &_tagRotaryLogItems::userid));
         }},
        {"TurntableLogMine",
         "_msg_rotary_log_mys_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestRotaryLogMys(7, kListToken,
                                   record(s, &_msg_turntable_lottery_log_resp::items, &_tagRotaryLogItems::headid));
         }},
        {"Backpack",
         "_msg_user_rucksack_req",
         {"items"},
         Rule::Plain,
         [](W& w, C&, Seen& s) {
             w.requestUserRucksack(7, kListToken,
                                   record(s, &_msg_user_rucksack_resp::items, &_tagRucksackItems::propid));
         }},
    };
}

// One way the list member can appear in the reply.
struct ListMemberForm {
    const char* name;
    const char* json;  // the list member's value; "" for a missing member
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const ListMemberForm& c, std::ostream* os) { *os << c.name; }

// Every list case runs against every form listed here, so a new form also needs its outcome in
// expected.
const ListMemberForm kForms[] = {
    {"Missing", ""}, {"Null", "null"}, {"Object", R"({"k": null})"}, {"NullElement", "[null]"}, {"Empty", "[]"},
};

struct Expected {
    int calls;
    std::size_t size;
    bool firstBlank;
};

// Derives the callback count, list size and blank-first-entry flag a case should see. An array is
// read the same way under every rule; only the non-array forms depend on the rule. For example,
// Catalogue with Object gives {1, 1, true}, because the single member value null becomes one blank
// entry. Catalogue with Missing or Null gives {0, 0, false}, because the reply fails and the
// callback never runs.
Expected expected(Rule rule, const std::string& form) {
    // A null element still counts as an entry, parsed with every member at its default.
    if (form == "NullElement") return {1, 1, true};
    if (form == "Empty") return {1, 0, false};
    const bool object = form == "Object";
    switch (rule) {
        case Rule::Plain:
            // Plain treats missing, null and object alike as an empty list, and the callback still
            // runs.
            return {1, 0, false};
        case Rule::Catalogue:
            return object ? Expected{1, 1, true} : Expected{0, 0, false};
        case Rule::ArrayOnly:
            // ArrayOnly fails every non-array form, the object included.
            return {0, 0, false};
    }
    // Reached only for a Rule value outside the three listed; it returns all zeros.
    return {};
}

// Parameterized over every pair of list case and member form.
class ListRuleTest : public WebsTest, public ::testing::WithParamInterface<std::tuple<ListCase, ListMemberForm>> {};

}  // namespace

TEST_P(ListRuleTest, ListFormDecidesEntriesAndCallback) {
    const auto& [list, form] = GetParam();
    // Starts from the fixture's demo reply for the request type, then changes only the list member
    // under test.
    Json::Value data = demoData(list.type);
    // The demo's echoes of the request, as the request sends them.
    for (const char* echoed : {"roomid", "userid"})
        if (data[echoed].isString()) data[echoed] = std::string(echoed) == "roomid" ? 10001 : 7;
    // Walks to the object that holds the list. For the path {"items", "classitems"} the loop runs
    // once and parent ends at data["items"]; for a one-step path parent stays at data.
    Json::Value* parent = &data;
    for (std::size_t i = 0; i + 1 < list.path.size(); ++i) parent = &(*parent)[list.path[i]];
    // An empty json text stands for the Missing form, so the member is removed instead of
    // replaced.
    if (*form.json)
        (*parent)[list.path.back()] = JsonFromText(form.json);
    else
        parent->removeMember(list.path.back());
    // The reply is set before run, since the checks below read seen right after run returns, with
    // no waiting.
    reply(list.type, data);

    // Seen starts at zero calls, so a failed reply leaves calls 0, size 0 and firstBlank false,
    // which matches the failing rows of expected.
    Seen seen;
    list.run(client, context, seen);
    const Expected want = expected(list.rule, form.name);
    EXPECT_EQ(seen.calls, want.calls);
    EXPECT_EQ(seen.size, want.size);
    EXPECT_EQ(seen.firstBlank, want.firstBlank);
}

INSTANTIATE_TEST_SUITE_P(Web, ListRuleTest,
                         ::testing::Combine(::testing::ValuesIn(listCases()), ::testing::ValuesIn(kForms)),
                         [](const ::testing::TestParamInfo<std::tuple<ListCase, ListMemberForm>>& info) {
                             // Test names join the case and the form, such as PropClasses_Object.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });
