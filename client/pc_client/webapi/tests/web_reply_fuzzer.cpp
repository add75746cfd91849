// Reply bodies as a web service may send them: every operation must read
// them or drop them quietly, never crash. The first byte chooses the
// operation, the rest is the reply body; one operation per input keeps each
// run short.
#include "model/UserObj.h"
#include "webapi/WebsContext.h"
#include "webapi/WebsSockt.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// An application side that answers with fixed values and discards every write, so no reply changes
// what the next run sees.
class FuzzContext : public IWebsContext {
public:
    std::wstring getAppUrl() override { return L"http://127.0.0.1:1/"; }
    std::wstring getAppPayUrl() override { return L"https://127.0.0.1:1/pay"; }
    // One user for the context's whole life, so requests that read or write the current user
    // always have one.
    std::shared_ptr<CUserObj> getCurrentUser() override { return m_user; }
    int getRoomId() override { return 0; }
    void setRoomId(int) override {}
    void setRoomPort(int) override {}
    void setRoomHost(std::wstring) override {}
    void setCarMall(std::vector<_tagCarItems>) override {}
    void setMyCars(std::vector<_tagCarItems>) override {}

private:
    std::shared_ptr<CUserObj> m_user = std::make_shared<CUserObj>();
};

// Overrides transfer to ignore both of its arguments and return the fuzz input. Each operation's
// reply body is therefore the input.
class FuzzClient : public libWebsSockt {
public:
    FuzzClient(IWebsContext& context, std::string reply) : libWebsSockt(context), m_reply(std::move(reply)) {}

protected:
    std::string transfer(const std::string&, const std::string&) override { return m_reply; }

private:
    std::string m_reply;
};

// A record callback that adopts the record and lets it go at once, so the record is freed. Only
// the reading is exercised, not the values.
template <class Record>
libWebsSockt::RecordCallback<Record> drop() {
    return [](Record*& record) { libWebsSockt::adopt(record); };
}

using Operation = void (*)(FuzzClient&);

// One short text serves for every text argument, since the reply does not depend on the request.
const std::wstring t = L"t";
// The callback for operations that report only an int code, which it ignores.
void code(int&) {}

// Indexed by the first input byte modulo the table's 61 entries, so every entry is reachable from
// some byte. For example, byte 255 gives 255 % 61 = 11, the twelfth entry, requestRoomService.
const Operation kOperations[] = {
    [](FuzzClient& c) { c.requestInitResConf(1, t, drop<_msg_init_res_conf_resp>()); },
    [](FuzzClient& c) { c.requestHallNav(1, t, drop<_msg_hall_nav_resp>()); },
    [](FuzzClient& c) { c.requestChildNavItems(1, t, 0, 0, 0, drop<_msg_child_nav_items_resp>()); },
    [](FuzzClient& c) { c.requestParentNavItems(1, t, 0, 0, 0, drop<_msg_parent_nav_items_resp>()); },
    [](FuzzClient& c) { c.requestPropItems(1, drop<_msg_prop_data_resp>()); },
    [](FuzzClient& c) { c.requestSealItems(1, drop<_msg_seal_data_resp>()); },
    [](FuzzClient& c) { c.requestLevelItems(1, drop<_msg_level_items_resp>()); },
    [](FuzzClient& c) { c.requestFlowerItems(1, drop<_msg_flower_items_resp>()); },
    [](FuzzClient& c) { c.requestLimitsItems(1, drop<_msg_limits_items_resp>()); },
    [](FuzzClient& c) { c.requestEmotionItems(1, drop<_msg_emotion_items_resp>()); },
    [](FuzzClient& c) { c.requestJoinRoomUserItems(1, drop<_msg_join_room_user_resp>()); },
    [](FuzzClient& c) { c.requestRoomService(1, false, t, 1, drop<_msg_room_service_resp>()); },
    [](FuzzClient& c) { c.requestUserInfoSetting(0, 0, t, 0, 0, t, t, t, t, t, t, code); },
    [](FuzzClient& c) { c.requestUserPassSetting(1, t, t, t, code); },
    [](FuzzClient& c) { c.requestBoxPassSetting(1, t, t, code); },
    [](FuzzClient& c) { c.requestUserPasswdFind(1, t, t, code); },
    [](FuzzClient& c) { c.requestRoomLottery(0, 1, t, drop<_msg_room_lottery_resp>()); },
    [](FuzzClient& c) { c.requestRoomRate(0, 1, t, drop<_msg_room_rate_resp>()); },
    [](FuzzClient& c) { c.requestMoneyExchange(0, 1, t, 1, drop<_msg_money_exchange_resp>()); },
    [](FuzzClient& c) { c.requestUserWages(0, 1, t, drop<_msg_wages_info_resp>()); },
    [](FuzzClient& c) { c.requestReceiveWages(0, 1, 0, 0, t, code); },
    [](FuzzClient& c) { c.requestRoomReward(0, 1, t, drop<_msg_room_reward_resp>()); },
    [](FuzzClient& c) { c.requestReceiveReward(0, 1, 0, 0, t, code); },
    [](FuzzClient& c) { c.requestRoomConsume(0, 1, t, drop<_msg_room_consume_resp>()); },
    [](FuzzClient& c) { c.requestReceiveConsume(0, 1, 0, 0, t, code); },
    [](FuzzClient& c) { c.requestCarMallInfo(1, t, [](bool) {}); },
    [](FuzzClient& c) { c.requestCarPurchase(1, t, 1, [](int64_t&) {}); },
    [](FuzzClient& c) { c.requestCarMine(1, t, [](bool) {}); },
    [](FuzzClient& c) { c.requestCarStart(1, t, 1, [](int&) {}); },
    [](FuzzClient& c) { c.requestCarPriceOil(1, t, [](int&, int&) {}); },
    [](FuzzClient& c) { c.requestCarRefuel(1, t, 1, 1, [](int&, int&) {}); },
    [](FuzzClient& c) { c.requestUserWealth(0, 1, t, drop<_msg_user_wealth_resp>()); },
    [](FuzzClient& c) { c.requestReceiveProp(1, t, 0, [](std::vector<_tagPropLogItems>, int) {}); },
    [](FuzzClient& c) { c.requestSendoutProp(1, t, 0, [](std::vector<_tagPropLogItems>, int) {}); },
    [](FuzzClient& c) { c.requestPhoneCode(t, drop<_msg_phone_code_resp>()); },
    [](FuzzClient& c) { c.requestUserRegister(1, 1, t, t, t, [](std::wstring&, int&, int&) {}); },
    [](FuzzClient& c) { c.requestUserPayItems(1, t, [](std::vector<_tagAppPayItems>) {}); },
    [](FuzzClient& c) { c.requestWechatPay(1, 0, 1, t, 0, drop<_msg_wechat_pay_resp>()); },
    [](FuzzClient& c) { c.requestGetUrlType2(1, 0, 1, 1, drop<_msg_wechat_pay_resp>()); },
    [](FuzzClient& c) { c.requestGetUrlType1(1, 0, 1, 1, drop<_msg_wechat_pay_resp>()); },
    [](FuzzClient& c) { c.requestCheckPay(t, drop<_msg_user_pay_status_resp>()); },
    [](FuzzClient& c) { c.requestRedReceiveLog(1, t, 0, drop<_msg_red_receive_log_resp>()); },
    [](FuzzClient& c) { c.requestRedSendoutLog(1, t, 0, drop<_msg_red_sendout_log_resp>()); },
    [](FuzzClient& c) { c.requestRedDetails(1, t, 1, drop<_msg_red_details_resp>()); },
    [](FuzzClient& c) { c.requestCollectRoom(1, t, 1, [](int) {}); },
    [](FuzzClient& c) { c.requestDeleteLogRoom(1, t, 1, true, [](int) {}); },
    [](FuzzClient& c) { c.requestSearchRoom(1, t, t, drop<_msg_child_nav_items_resp>()); },
    [](FuzzClient& c) { c.requestUserPhoneSetting(1, t, t, code); },
    [](FuzzClient& c) { c.requestUserPhoneBinding(1, t, t, code); },
    [](FuzzClient& c) { c.requestUserDeposit(1, t, 1, 1, drop<_msg_user_deposit_resp>()); },
    [](FuzzClient& c) {
        // The takeout callback also receives an int beside the record. The record is adopted here
        // like the others.
        c.requestUserTakeout(1, t, 1, 1, t, [](_msg_user_deposit_resp*& record, int) { libWebsSockt::adopt(record); });
    },
    [](FuzzClient& c) { c.requestUserBoxLog(1, t, [](std::vector<_tagBoxsLogItems>) {}); },
    [](FuzzClient& c) { c.requestUserPayLog(1, t, 0, drop<_msg_user_pay_log_resp>()); },
    [](FuzzClient& c) { c.requestUserRelegation(1, t, drop<_msg_user_relegation_resp>()); },
    [](FuzzClient& c) { c.requestRoomManageList(1, t, 1, 0, [](std::vector<_tagRoomManageItems>, int) {}); },
    [](FuzzClient& c) { c.requestRoomUserTop(1, t, 1, 0, [](std::vector<_tagRoomUserTopItems>) {}); },
    [](FuzzClient& c) { c.requestTurntableItems(1, t, drop<_msg_turntable_items_resp>()); },
    [](FuzzClient& c) { c.requestStartRotary(1, t, 1, drop<_msg_turntable_luck_resp>()); },
    [](FuzzClient& c) { c.requestRotaryLogAll(1, t, drop<_msg_turntable_lottery_log_resp>()); },
    [](FuzzClient& c) { c.requestRotaryLogMys(1, t, drop<_msg_turntable_lottery_log_resp>()); },
    [](FuzzClient& c) { c.requestUserRucksack(1, t, drop<_msg_user_rucksack_resp>()); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to choose an operation, so it is skipped.
    if (size == 0) return 0;
    FuzzContext context;
    // The body is everything after the selector byte, and it may be empty.
    FuzzClient client(context, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    kOperations[data[0] % std::size(kOperations)](client);
    return 0;
}

// The address sanitizer keeps every distinct allocation and free stack for
// the whole run. The JSON reader recurses once per nesting level, so nested
// input in ever new shapes makes ever new stacks and the run grows without
// bound; stacks of two frames keep that record small.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
