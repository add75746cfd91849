// Reply bodies as a web service may send them: every operation must read
// them or drop them quietly, never crash.
#include "core/UserObj.h"
#include "webapi/WebsContext.h"
#include "webapi/WebsSockt.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzContext : public IWebsContext {
public:
    std::wstring getAppUrl() override { return L"http://127.0.0.1:1/"; }
    std::wstring getAppPayUrl() override { return L"https://127.0.0.1:1/pay"; }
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

class FuzzClient : public libWebsSockt {
public:
    FuzzClient(IWebsContext& context, std::string reply) : libWebsSockt(context), m_reply(std::move(reply)) {}

protected:
    std::string transfer(const std::string&, const std::string&) override { return m_reply; }

private:
    std::string m_reply;
};

template <class Record>
libWebsSockt::RecordCallback<Record> drop()
{
    return [](Record*& record) { libWebsSockt::adopt(record); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzContext context;
    FuzzClient c(context, std::string(reinterpret_cast<const char*>(data), size));
    const std::wstring t = L"t";
    auto code = [](int&) {};
    c.requestInitResConf(1, t, drop<_msg_init_res_conf_resp>());
    c.requestHallNav(1, t, drop<_msg_hall_nav_resp>());
    c.requestChildNavItems(1, t, 0, 0, 0, drop<_msg_child_nav_items_resp>());
    c.requestParentNavItems(1, t, 0, 0, 0, drop<_msg_parent_nav_items_resp>());
    c.requestPropItems(1, drop<_msg_prop_data_resp>());
    c.requestSealItems(1, drop<_msg_seal_data_resp>());
    c.requestLevelItems(1, drop<_msg_level_items_resp>());
    c.requestFlowerItems(1, drop<_msg_flower_items_resp>());
    c.requestLimitsItems(1, drop<_msg_limits_items_resp>());
    c.requestEmotionItems(1, drop<_msg_emotion_items_resp>());
    c.requestJoinRoomUserItems(1, drop<_msg_join_room_user_resp>());
    c.requestRoomService(1, false, t, 1, drop<_msg_room_service_resp>());
    c.requestUserInfoSetting(0, 0, t, 0, 0, t, t, t, t, t, t, code);
    c.requestUserPassSetting(1, t, t, t, code);
    c.requestBoxPassSetting(1, t, t, code);
    c.requestUserPasswdFind(1, t, t, code);
    c.requestRoomLottery(0, 1, t, drop<_msg_room_lottery_resp>());
    c.requestRoomRate(0, 1, t, drop<_msg_room_rate_resp>());
    c.requestMoneyExchange(0, 1, t, 1, drop<_msg_money_exchange_resp>());
    c.requestUserWages(0, 1, t, drop<_msg_wages_info_resp>());
    c.requestReceiveWages(0, 1, 0, 0, t, code);
    c.requestRoomReward(0, 1, t, drop<_msg_room_reward_resp>());
    c.requestReceiveReward(0, 1, 0, 0, t, code);
    c.requestRoomConsume(0, 1, t, drop<_msg_room_consume_resp>());
    c.requestReceiveConsume(0, 1, 0, 0, t, code);
    c.requestCarMallInfo(1, t, [](bool) {});
    c.requestCarPurchase(1, t, 1, [](int64_t&) {});
    c.requestCarMine(1, t, [](bool) {});
    c.requestCarStart(1, t, 1, [](int&) {});
    c.requestCarPriceOil(1, t, [](int&, int&) {});
    c.requestCarRefuel(1, t, 1, 1, [](int&, int&) {});
    c.requestUserWealth(0, 1, t, drop<_msg_user_wealth_resp>());
    c.requestReceiveProp(1, t, 0, [](std::vector<_tagPropLogItems>, int) {});
    c.requestSendoutProp(1, t, 0, [](std::vector<_tagPropLogItems>, int) {});
    c.requestPhoneCode(t, drop<_msg_phone_code_resp>());
    c.requestUserRegister(1, 1, t, t, t, [](std::wstring&, int&, int&) {});
    c.requestUserPayItems(1, t, [](std::vector<_tagAppPayItems>) {});
    c.requestWechatPay(1, 0, 1, t, 0, drop<_msg_wechat_pay_resp>());
    c.requestGetUrlType2(1, 0, 1, 1, drop<_msg_wechat_pay_resp>());
    c.requestGetUrlType1(1, 0, 1, 1, drop<_msg_wechat_pay_resp>());
    c.requestCheckPay(t, drop<_msg_user_pay_status_resp>());
    c.requestRedReceiveLog(1, t, 0, drop<_msg_red_receive_log_resp>());
    c.requestRedSendoutLog(1, t, 0, drop<_msg_red_sendout_log_resp>());
    c.requestRedDetails(1, t, 1, drop<_msg_red_details_resp>());
    c.requestCollectRoom(1, t, 1, [](int) {});
    c.requestDeleteLogRoom(1, t, 1, true, [](int) {});
    c.requestSearchRoom(1, t, t, drop<_msg_child_nav_items_resp>());
    c.requestUserPhoneSetting(1, t, t, code);
    c.requestUserPhoneBinding(1, t, t, code);
    c.requestUserDeposit(1, t, 1, 1, drop<_msg_user_deposit_resp>());
    c.requestUserTakeout(1, t, 1, 1, t, [](_msg_user_deposit_resp*& record, int) { libWebsSockt::adopt(record); });
    c.requestUserBoxLog(1, t, [](std::vector<_tagBoxsLogItems>) {});
    c.requestUserPayLog(1, t, 0, drop<_msg_user_pay_log_resp>());
    c.requestUserRelegation(1, t, drop<_msg_user_relegation_resp>());
    c.requestRoomManageList(1, t, 1, 0, [](std::vector<_tagRoomManageItems>, int) {});
    c.requestRoomUserTop(1, t, 1, 0, [](std::vector<_tagRoomUserTopItems>) {});
    c.requestTurntableItems(1, t, drop<_msg_turntable_items_resp>());
    c.requestStartRotary(1, t, 1, drop<_msg_turntable_luck_resp>());
    c.requestRotaryLogAll(1, t, drop<_msg_turntable_lottery_log_resp>());
    c.requestRotaryLogMys(1, t, drop<_msg_turntable_lottery_log_resp>());
    c.requestUserRucksack(1, t, drop<_msg_user_rucksack_resp>());
    return 0;
}
