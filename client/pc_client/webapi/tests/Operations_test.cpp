// Every operation against the same table of requests and replies: the exact
// request it posts, and when its callback runs.
#include "WebsFixture.h"

#include <functional>
#include <ostream>

namespace {

using Invoke = std::function<void(libWebsSockt&, CallbackLog&)>;

// One row of the table that every OperationTest runs against; invoke must make its callback report
// to the CallbackLog it is given.
struct Operation {
    const char* name;
    const char* type;
    Invoke invoke;
    const char* request;       // the expected "data", as JSON text
    bool callsBackOnCode;      // hands a non-zero serviceCode to its callback
    const char* brokenMember;  // a member read from the reply
    const char* requiredList;  // a catalogue's list member, which must be there; "" when none
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const Operation& c, std::ostream* os) { *os << c.name; }

// Builds a code-only callback that just logs the call; the code value itself is ignored.
libWebsSockt::CodeCallback code(CallbackLog& log) {
    return [&log](int&) { log.called(); };
}

const std::wstring kOperationToken = L"tok";

// Each row pairs a request call with the JSON data it must post. It also records whether a
// non-zero serviceCode still reaches its callback and a reply member to break with a wrong type.
// For the seven catalogue rows, it names the list member that must be present.
std::vector<Operation> operations() {
    using W = libWebsSockt;
    return {
        {"InitResConf", "_msg_init_res_conf_req",
         [](W& c, CallbackLog& l) { c.requestInitResConf(7, kOperationToken, take<_msg_init_res_conf_resp>(l)); },
         R"({"userid": 7, "usertoken": "tok"})", false, "appkey", ""},
        {"RoomService", "_msg_room_service_req",
         [](W& c, CallbackLog& l) {
             // The online flag is posted as a JSON boolean, not a number.
             c.requestRoomService(7, true, kOperationToken, 10001, take<_msg_room_service_resp>(l));
         },
         R"({"roomid": 10001, "userid": 7, "online": true, "usertoken": "tok"})", false, "roomport", ""},
        {"HallNav", "_msg_hall_nav_req",
         [](W& c, CallbackLog& l) { c.requestHallNav(7, kOperationToken, take<_msg_hall_nav_resp>(l)); },
         R"({"userid": 7, "usertoken": "tok"})", false, "people", ""},
        {"ChildNavItems", "_msg_child_nav_items_req",
         [](W& c, CallbackLog& l) {
             // Arguments 2, 3 and 11 land in pages, type and id, as the expected document shows.
             c.requestChildNavItems(7, kOperationToken, 2, 3, 11, take<_msg_child_nav_items_resp>(l));
         },
         R"({"id": 11, "type": 3, "pages": 2, "userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"ParentNavItems", "_msg_parent_nav_items_req",
         [](W& c, CallbackLog& l) {
             c.requestParentNavItems(7, kOperationToken, 0, 0, 2, take<_msg_parent_nav_items_resp>(l));
         },
         R"({"id": 2, "type": 0, "pages": 0, "userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"PropItems", "_msg_prop_items_req",
         [](W& c, CallbackLog& l) { c.requestPropItems(12, take<_msg_prop_data_resp>(l)); }, R"({"version": 12})",
         false, "items", "items"},
        {"SealItems", "_msg_seal_items_req",
         [](W& c, CallbackLog& l) { c.requestSealItems(3, take<_msg_seal_data_resp>(l)); }, R"({"version": 3})", false,
         "items", "items"},
        {"LevelItems", "_msg_level_items_req",
         [](W& c, CallbackLog& l) { c.requestLevelItems(4, take<_msg_level_items_resp>(l)); }, R"({"version": 4})",
         false, "items", "items"},
        {"FlowerItems", "_msg_flower_items_req",
         [](W& c, CallbackLog& l) { c.requestFlowerItems(5, take<_msg_flower_items_resp>(l)); }, R"({"version": 5})",
         false, "items", "items"},
        {"LimitsItems", "_msg_limits_items_req",
         [](W& c, CallbackLog& l) { c.requestLimitsItems(6, take<_msg_limits_items_resp>(l)); }, R"({"version": 6})",
         false, "items", "items"},
        {"EmotionItems", "_msg_emotion_items_req",
         [](W& c, CallbackLog& l) { c.requestEmotionItems(7, take<_msg_emotion_items_resp>(l)); }, R"({"version": 7})",
         false, "items", "items"},
        {"JoinRoomUserItems", "_msg_join_room_user_items_req",
         [](W& c, CallbackLog& l) { c.requestJoinRoomUserItems(8, take<_msg_join_room_user_resp>(l)); },
         R"({"version": 8})", false, "items", "items"},
        {"UserInfoSetting", "_msg_user_info_setting_req",
         [](W& c, CallbackLog& l) {
             // Photo 3 and gender 1 are posted as photoid and gender, and each wide text becomes a
             // JSON string with the same content.
             c.requestUserInfoSetting(10001, 7, kOperationToken, 3, 1, L"nick", L"2000-01-02", L"country", L"province",
                                      L"city", L"hello", code(l));
         },
         R"({"roomid": 10001, "userid": 7, "gender": 1, "photoid": 3, "usertoken": "tok", "signature": "hello",
             "nickname": "nick", "birthday": "2000-01-02", "province": "province", "country": "country",
             "city": "city"})",
         false, "username", ""},
        {"UserPassSetting", "_msg_user_pass_setting_req",
         [](W& c, CallbackLog& l) { c.requestUserPassSetting(7, kOperationToken, L"old", L"new", code(l)); },
         R"({"userid": 7, "oldpwd": "old", "newpwd": "new", "usertoken": "tok"})", true, "userid", ""},
        {"BoxPassSetting", "_msg_box_pass_setting_req",
         [](W& c, CallbackLog& l) { c.requestBoxPassSetting(7, kOperationToken, L"box", code(l)); },
         R"({"userid": 7, "newpwd": "box", "usertoken": "tok"})", true, "userid", ""},
        {"UserPasswdFind", "_msg_user_passwd_find_req",
         [](W& c, CallbackLog& l) { c.requestUserPasswdFind(7, L"13800000000", L"new", code(l)); },
         R"({"userid": 7, "iphone": "13800000000", "newpwd": "new"})", true, "serviceCode", ""},
        {"RoomLottery", "_msg_room_lottery_req",
         [](W& c, CallbackLog& l) { c.requestRoomLottery(10001, 7, kOperationToken, take<_msg_room_lottery_resp>(l)); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "roomid", ""},
        {"RoomRate", "_msg_room_rate_req",
         [](W& c, CallbackLog& l) { c.requestRoomRate(10001, 7, kOperationToken, take<_msg_room_rate_resp>(l)); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "roomid", ""},
        {"MoneyExchange", "_msg_money_exchange_req",
         [](W& c, CallbackLog& l) {
             // 5000000000 exceeds 32 bits and must reach the document unchanged as a JSON integer.
             c.requestMoneyExchange(10001, 7, kOperationToken, 5000000000LL, take<_msg_money_exchange_resp>(l));
         },
         R"({"roomid": 10001, "userid": 7, "propmoney": 5000000000, "usertoken": "tok"})", false, "usermoney", ""},
        {"UserWages", "_msg_user_wages_req",
         [](W& c, CallbackLog& l) { c.requestUserWages(10001, 7, kOperationToken, take<_msg_wages_info_resp>(l)); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "onlinedate", ""},
        {"ReceiveWages", "_msg_receive_wages_req",
         [](W& c, CallbackLog& l) { c.requestReceiveWages(10001, 7, 300, 5, kOperationToken, code(l)); },
         R"({"time": 5, "limit": 300, "roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "usermoney", ""},
        {"RoomReward", "_msg_room_reward_req",
         [](W& c, CallbackLog& l) { c.requestRoomReward(10001, 7, kOperationToken, take<_msg_room_reward_resp>(l)); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "goodnumber", ""},
        {"ReceiveReward", "_msg_receive_reward_req",
         [](W& c, CallbackLog& l) { c.requestReceiveReward(10001, 7, 200, 3, kOperationToken, code(l)); },
         R"({"money": 200, "number": 3, "roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "usermoney", ""},
        {"RoomConsume", "_msg_room_consume_req",
         [](W& c, CallbackLog& l) { c.requestRoomConsume(10001, 7, kOperationToken, take<_msg_room_consume_resp>(l)); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "pastsnumber", ""},
        {"ReceiveConsume", "_msg_receive_consume_req",
         [](W& c, CallbackLog& l) {
             // 4294967296 is 2^32, one past the largest 32-bit unsigned value, so both amounts
             // exercise the 64-bit path.
             c.requestReceiveConsume(10001, 7, 4294967296LL, 6000000000LL, kOperationToken, code(l));
         },
         R"({"money": 4294967296, "roomid": 10001, "userid": 7, "consume": 6000000000, "usertoken": "tok"})", false,
         "usermoney", ""},
        {"CarMallInfo", "_msg_car_mall_info_req",
         [](W& c, CallbackLog& l) {
             // The car list callbacks receive only a success flag, which is expected to be true
             // for the demo reply.
             c.requestCarMallInfo(7, kOperationToken, [&l](bool ok) {
                 EXPECT_TRUE(ok);
                 l.called();
             });
         },
         R"({"userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"CarPurchase", "_msg_car_purchase_req",
         [](W& c, CallbackLog& l) { c.requestCarPurchase(7, kOperationToken, 2, [&l](int64_t&) { l.called(); }); },
         R"({"carid": 2, "userid": 7, "usertoken": "tok"})", false, "usermoney", ""},
        {"CarMine", "_msg_car_mine_req",
         [](W& c, CallbackLog& l) {
             c.requestCarMine(7, kOperationToken, [&l](bool ok) {
                 EXPECT_TRUE(ok);
                 l.called();
             });
         },
         R"({"userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"CarStart", "_msg_car_start_req",
         [](W& c, CallbackLog& l) { c.requestCarStart(7, kOperationToken, 1, [&l](int&) { l.called(); }); },
         R"({"carid": 1, "userid": 7, "usertoken": "tok"})", false, "carid", ""},
        {"CarPriceOil", "_msg_car_price_oil_req",
         [](W& c, CallbackLog& l) { c.requestCarPriceOil(7, kOperationToken, [&l](int&, int&) { l.called(); }); },
         R"({"userid": 7, "usertoken": "tok"})", false, "priceoil", ""},
        {"CarRefuel", "_msg_car_refuel_req",
         [](W& c, CallbackLog& l) { c.requestCarRefuel(7, kOperationToken, 1, 20, [&l](int&, int&) { l.called(); }); },
         R"({"carid": 1, "userid": 7, "oilsize": 20, "usertoken": "tok"})", false, "caroil", ""},
        {"UserWealth", "_msg_user_wealth_req",
         [](W& c, CallbackLog& l) { c.requestUserWealth(10001, 7, kOperationToken, take<_msg_user_wealth_resp>(l)); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "onlinetime", ""},
        {"ReceiveProp", "_msg_receive_prop_req",
         [](W& c, CallbackLog& l) {
             // The page argument 1 is posted as pages.
             c.requestReceiveProp(7, kOperationToken, 1, [&l](std::vector<_tagPropLogItems>, int) { l.called(); });
         },
         R"({"pages": 1, "userid": 7, "usertoken": "tok"})", false, "pagesize", ""},
        {"SendoutProp", "_msg_sendout_prop_req",
         [](W& c, CallbackLog& l) {
             c.requestSendoutProp(7, kOperationToken, 0, [&l](std::vector<_tagPropLogItems>, int) { l.called(); });
         },
         R"({"pages": 0, "userid": 7, "usertoken": "tok"})", false, "pagesize", ""},
        {"PhoneCode", "_msg_phone_code_req",
         [](W& c, CallbackLog& l) { c.requestPhoneCode(L"13800000000", take<_msg_phone_code_resp>(l)); },
         R"({"phoneid": "13800000000"})", false, "smscode", ""},
        {"UserRegister", "_msg_user_register_req",
         [](W& c, CallbackLog& l) {
             // Register is one of the rows whose callback also runs on a non-zero serviceCode.
             c.requestUserRegister(1, 1234, L"13800000000", L"secret", L"ct",
                                   [&l](std::wstring&, int&, int&) { l.called(); });
         },
         R"({"seks": 1, "code": 1234, "passwd": "secret", "phoneid": "13800000000", "codetoken": "ct"})", true,
         "userid", ""},
        {"UserPayItems", "_msg_user_pay_items_req",
         [](W& c, CallbackLog& l) {
             c.requestUserPayItems(7, kOperationToken, [&l](std::vector<_tagAppPayItems>) { l.called(); });
         },
         R"({"userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"WechatPay", "_msg_wechat_pay_req",
         [](W& c, CallbackLog& l) {
             c.requestWechatPay(1, 10001, 7, kOperationToken, 9, take<_msg_wechat_pay_resp>(l));
         },
         R"({"payid": 1, "roomid": 10001, "userid": 7, "usersid": 9, "usertoken": "tok"})", false, "orderid", ""},
        {"RedReceiveLog", "_msg_red_receive_log_req",
         [](W& c, CallbackLog& l) {
             c.requestRedReceiveLog(7, kOperationToken, 1, take<_msg_red_receive_log_resp>(l));
         },
         R"({"pages": 1, "userid": 7, "usertoken": "tok"})", false, "haspage", ""},
        {"RedSendoutLog", "_msg_red_sendout_log_req",
         [](W& c, CallbackLog& l) {
             c.requestRedSendoutLog(7, kOperationToken, 0, take<_msg_red_sendout_log_resp>(l));
         },
         R"({"pages": 0, "userid": 7, "usertoken": "tok"})", false, "haspage", ""},
        {"RedDetails", "_msg_red_details_req",
         [](W& c, CallbackLog& l) { c.requestRedDetails(7, kOperationToken, 501, take<_msg_red_details_resp>(l)); },
         R"({"respid": 501, "userid": 7, "usertoken": "tok"})", false, "username", ""},
        {"CollectRoom", "_msg_collect_room_req",
         [](W& c, CallbackLog& l) { c.requestCollectRoom(7, kOperationToken, 10001, [&l](int) { l.called(); }); },
         R"({"roomid": 10001, "userid": 7, "usertoken": "tok"})", true, "serviceCode", ""},
        {"DeleteLogRoom", "_msg_delete_log_room_req",
         [](W& c, CallbackLog& l) {
             c.requestDeleteLogRoom(7, kOperationToken, 10001, true, [&l](int) { l.called(); });
         },
         R"({"status": true, "roomid": 10001, "userid": 7, "usertoken": "tok"})", true, "serviceCode", ""},
        {"SearchRoom", "_msg_search_room_req",
         [](W& c, CallbackLog& l) {
             // A non-ASCII keyword checks that wide text is posted as UTF-8 inside the JSON.
             c.requestSearchRoom(7, kOperationToken, L"星光", take<_msg_child_nav_items_resp>(l));
         },
         R"({"userid": 7, "keyword": "星光", "usertoken": "tok"})", false, "serviceCode", ""},
        {"UserPhoneSetting", "_msg_user_phone_setting_req",
         [](W& c, CallbackLog& l) { c.requestUserPhoneSetting(7, kOperationToken, L"13900000000", code(l)); },
         R"({"userid": 7, "newphone": "13900000000", "usertoken": "tok"})", true, "newphone", ""},
        {"UserPhoneBinding", "_msg_user_phone_binding_req",
         [](W& c, CallbackLog& l) { c.requestUserPhoneBinding(7, kOperationToken, L"13900000000", code(l)); },
         R"({"userid": 7, "newphone": "13900000000", "usertoken": "tok"})", true, "newphone", ""},
        {"UserDeposit", "_msg_user_deposit_req",
         [](W& c, CallbackLog& l) {
             c.requestUserDeposit(7, kOperationToken, 5000000000LL, 300, take<_msg_user_deposit_resp>(l));
         },
         R"({"userid": 7, "usertoken": "tok", "usermoney": 5000000000, "propmoney": 300})", false, "boxsmoney", ""},
        {"UserTakeout", "_msg_user_takeout_req",
         [](W& c, CallbackLog& l) {
             // The takeout callback receives a record pointer, which is adopted so it gets freed,
             // plus an extra int. This callback also runs on a non-zero code.
             c.requestUserTakeout(7, kOperationToken, 200, 6000000000LL, L"box",
                                  [&l](_msg_user_deposit_resp*& record, int) {
                                      l.called();
                                      // The record is non-null for the demo reply.
                                      EXPECT_NE(libWebsSockt::adopt(record), nullptr);
                                  });
         },
         R"({"userid": 7, "usertoken": "tok", "boxpasswd": "box", "usermoney": 200, "propmoney": 6000000000})", true,
         "boxsmoney", ""},
        {"UserBoxLog", "_msg_user_box_log_req",
         [](W& c, CallbackLog& l) {
             c.requestUserBoxLog(7, kOperationToken, [&l](std::vector<_tagBoxsLogItems>) { l.called(); });
         },
         R"({"userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"UserPayLog", "_msg_user_pay_log_req",
         [](W& c, CallbackLog& l) { c.requestUserPayLog(7, kOperationToken, 2, take<_msg_user_pay_log_resp>(l)); },
         R"({"nindex": 2, "userid": 7, "usertoken": "tok"})", false, "carnumber", ""},
        {"UserRelegation", "_msg_user_relegation_req",
         [](W& c, CallbackLog& l) { c.requestUserRelegation(7, kOperationToken, take<_msg_user_relegation_resp>(l)); },
         R"({"userid": 7, "usertoken": "tok"})", false, "lastday", ""},
        {"RoomManageList", "_msg_room_manage_list_req",
         [](W& c, CallbackLog& l) {
             c.requestRoomManageList(7, kOperationToken, 10001, 1,
                                     [&l](std::vector<_tagRoomManageItems>, int) { l.called(); });
         },
         R"({"pages": 1, "roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "pagesize", ""},
        {"RoomUserTop", "_msg_room_user_top_req",
         [](W& c, CallbackLog& l) {
             c.requestRoomUserTop(7, kOperationToken, 10001, 0,
                                  [&l](std::vector<_tagRoomUserTopItems>) { l.called(); });
         },
         R"({"pages": 0, "roomid": 10001, "userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
        {"TurntableItems", "_msg_turntable_items_req",
         [](W& c, CallbackLog& l) { c.requestTurntableItems(7, kOperationToken, take<_msg_turntable_items_resp>(l)); },
         R"({"userid": 7, "usertoken": "tok"})", false, "price", ""},
        {"StartRotary", "_msg_start_rotary_req",
         [](W& c, CallbackLog& l) { c.requestStartRotary(7, kOperationToken, 10, take<_msg_turntable_luck_resp>(l)); },
         R"({"userid": 7, "number": 10, "usertoken": "tok"})", false, "usermoney", ""},
        {"RotaryLogAll", "_msg_rotary_log_all_req",
         [](W& c, CallbackLog& l) {
             c.requestRotaryLogAll(7, kOperationToken, take<_msg_turntable_lottery_log_resp>(l));
         },
         R"({"userid": 7, "usertoken": "tok"})", false, "userid", ""},
        {"RotaryLogMys", "_msg_rotary_log_mys_req",
         [](W& c, CallbackLog& l) {
             c.requestRotaryLogMys(7, kOperationToken, take<_msg_turntable_lottery_log_resp>(l));
         },
         R"({"userid": 7, "usertoken": "tok"})", false, "userid", ""},
        {"UserRucksack", "_msg_user_rucksack_req",
         [](W& c, CallbackLog& l) { c.requestUserRucksack(7, kOperationToken, take<_msg_user_rucksack_resp>(l)); },
         R"({"userid": 7, "usertoken": "tok"})", false, "serviceCode", ""},
    };
}

// Fixture that runs one table row against the client and context from WebsTest.
class OperationTest : public WebsTest, public ::testing::WithParamInterface<Operation> {
protected:
    // Uses a fresh CallbackLog for each call and expects any callback to have run on the calling
    // thread. Returns how many callbacks ran, so 0 means the reply was refused.
    int run() {
        CallbackLog log;
        GetParam().invoke(client, log);
        EXPECT_TRUE(log.onCallingThread);
        return log.count;
    }
    // The fixture's demo reply data for this row's type, a starting point that the tests edit.
    Json::Value demo() const { return demoData(GetParam().type); }
};

}  // namespace

// Checks the posted request: its type, its data as parsed JSON, its headers, and the raw body
// compared byte for byte with the styled document built from type and data.
TEST_P(OperationTest, PostsExactlyItsRequestDocument) {
    run();
    const webservice::WebRequest request = onlyRequest();
    EXPECT_EQ(request.type, GetParam().type);
    EXPECT_EQ(request.data, JsonFromText(GetParam().request));
    // The posted headers must be a JSON content type with UTF-8 charset and a keep-alive
    // connection.
    EXPECT_EQ(request.contentType, "application/json;charset=UTF-8");
    EXPECT_EQ(request.connectionHeader, "keep-alive");
    // The styled text, to the byte: members sorted, texts as UTF-8 bytes, final line feed.
    Json::Value document;
    document["type"] = GetParam().type;
    document["data"] = request.data;
    EXPECT_EQ(request.body, StyledBody(document));
}

TEST_P(OperationTest, NormalReplyCallsBackOnce) { EXPECT_EQ(run(), 1); }

// None of these bodies is a valid reply: an empty body, an HTML error page with status 502,
// truncated JSON, a top-level array, and data given as an array or as a number. None of them may
// run the callback.
TEST_P(OperationTest, BodiesThatAreNoReplyGiveNoCallback) {
    const std::pair<const char*, unsigned> bodies[] = {
        {"", 200},
        {"<html><body>Bad gateway</body></html>", 502},
        {R"({"type": "x_resp", "data": {"serviceCode": 0,)", 200},
        {"[1, 2, 3]", 200},
        {R"({"type": "x_resp", "data": [1]})", 200},
        {R"({"type": "x_resp", "data": 5})", 200},
    };
    for (const auto& [body, status] : bodies) {
        SCOPED_TRACE(body);
        // Each body is served raw with its status, rather than built from JSON.
        replyBody(GetParam().type, body, status);
        EXPECT_EQ(run(), 0);
    }
}

// Only rows marked callsBackOnCode pass code 5 on to their callback; the rest drop the reply.
TEST_P(OperationTest, NonZeroServiceCodeCallsBackOnlyWhereTheCodeIsTheAnswer) {
    Json::Value data = demo();
    data["serviceCode"] = 5;
    reply(GetParam().type, data);
    EXPECT_EQ(run(), GetParam().callsBackOnCode ? 1 : 0);
}

// The code must be a JSON number; the text "0" fails the reply even though its content is zero.
TEST_P(OperationTest, ServiceCodeAsTextFailsTheReply) {
    Json::Value data = demo();
    data["serviceCode"] = "0";
    reply(GetParam().type, data);
    EXPECT_EQ(run(), 0);
}

// brokenMember is replaced once by an array and once by an object, and either type mismatch fails
// the reply.
TEST_P(OperationTest, MemberOfTheWrongTypeFailsTheReply) {
    for (const char* wrong : {"[1]", R"({"x": 1})"}) {
        SCOPED_TRACE(wrong);
        Json::Value data = demo();
        data[GetParam().brokenMember] = JsonFromText(wrong);
        reply(GetParam().type, data);
        EXPECT_EQ(run(), 0);
    }
}

// Runs only the rows that have a requiredList, as selected by listOperations.
class ListOperationTest : public OperationTest {};

// A catalogue without its list would wipe the stored one: the reply fails.
TEST_P(ListOperationTest, MissingCatalogueListFailsTheReply) {
    // Removes the catalogue's list member from an otherwise valid demo reply; no callback may run.
    Json::Value data = demo();
    data.removeMember(GetParam().requiredList);
    reply(GetParam().type, data);
    EXPECT_EQ(run(), 0);
}

namespace {

// Keeps the rows whose requiredList is non-empty, which are the seven catalogue rows from
// PropItems through JoinRoomUserItems. The rows are moved out of a temporary table that is dropped
// after the loop.
std::vector<Operation> listOperations() {
    std::vector<Operation> withList;
    for (Operation& operation : operations())
        if (*operation.requiredList) withList.push_back(std::move(operation));
    return withList;
}

// Names each instance by its row name, for example
// Web/OperationTest.NormalReplyCallsBackOnce/HallNav.
std::string operationName(const ::testing::TestParamInfo<Operation>& info) { return info.param.name; }

}  // namespace

// Every row feeds all OperationTest tests; only the catalogue rows feed ListOperationTest.
INSTANTIATE_TEST_SUITE_P(Web, OperationTest, ::testing::ValuesIn(operations()), operationName);
INSTANTIATE_TEST_SUITE_P(Web, ListOperationTest, ::testing::ValuesIn(listOperations()), operationName);
