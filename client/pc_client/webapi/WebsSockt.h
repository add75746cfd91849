// The client of the service's web API. Each request operation posts one JSON
// document {"type": "_msg_<name>_req", "data": {...}} to the web service,
// waits for the reply, reads it into its records on the thread that carried
// the transfer, and hands them to the caller's callback before it returns. The callback runs at most once,
// on the calling thread, and not at all when the transfer or the reply fails
// (no connection, time-out, a body that is not JSON, a non-zero serviceCode
// where the operation says so, a member of the wrong type, a catalogue
// without its list). Any other list that is missing or not an array is an
// empty list.
//
// A record handed over by pointer belongs to the receiver (see adopt).
#pragma once

#include "platform/win/WindowTypes.h"
#include "webapi/ReplyReader.h"
#include "webapi/WebsRecords.h"
#include "webapi/WebsTransfer.h"

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IWebsContext;

class libWebsSockt {
public:
    template <class Record>
    using RecordCallback = std::function<void(Record*&)>;
    using CodeCallback = std::function<void(int&)>;
    // What a request does once its reply has been read whole (effects, then
    // the callback), and the reader that makes it from the reply's "data":
    // empty when the reply fails. The reader runs aside, beside the calling
    // thread's loop: it reads the reply and nothing else, and the completion
    // (run on the calling thread) is where the client's state is looked at.
    using Completion = std::function<void()>;
    using Reader = std::function<Completion(const Json::Value&)>;

    // `context` gives the service's address, the signed-in user and the
    // current room; it must outlive this object.
    explicit libWebsSockt(IWebsContext& context);
    virtual ~libWebsSockt() = default;
    libWebsSockt(const libWebsSockt&) = delete;
    libWebsSockt& operator=(const libWebsSockt&) = delete;

    // A record handed to a callback, taken into the receiver's ownership; the
    // pointer is left null.
    template <class Record>
    static std::unique_ptr<Record> adopt(Record*& record) {
        std::unique_ptr<Record> owned(record);
        record = nullptr;
        return owned;
    }

    // Stored for the owner; requests do not use it.
    virtual bool setWindow(win::HWND window);
    // Time limits of each transfer; 6 s for the whole and 10 s to connect by
    // default.
    void setTransferLimits(webs::TransferLimits limits);

    // Start-up configuration.
    virtual void requestInitResConf(int userid, std::wstring usertoken,
                                    RecordCallback<_msg_init_res_conf_resp> callback);

    // Hall navigation and room lists.
    virtual void requestHallNav(int userid, std::wstring usertoken, RecordCallback<_msg_hall_nav_resp> callback);
    virtual void requestChildNavItems(int userid, std::wstring usertoken, int page, int type, int id,
                                      RecordCallback<_msg_child_nav_items_resp> callback);
    virtual void requestParentNavItems(int userid, std::wstring usertoken, int page, int type, int id,
                                       RecordCallback<_msg_parent_nav_items_resp> callback);

    // Catalogues. Each hands over the whole catalogue of the version asked
    // for; the caller stores it and only then records the version.
    virtual void requestPropItems(int version, RecordCallback<_msg_prop_data_resp> callback);
    virtual void requestSealItems(int version, RecordCallback<_msg_seal_data_resp> callback);
    virtual void requestLevelItems(int version, RecordCallback<_msg_level_items_resp> callback);
    virtual void requestFlowerItems(int version, RecordCallback<_msg_flower_items_resp> callback);
    virtual void requestLimitsItems(int version, RecordCallback<_msg_limits_items_resp> callback);
    virtual void requestEmotionItems(int version, RecordCallback<_msg_emotion_items_resp> callback);
    virtual void requestJoinRoomUserItems(int version, RecordCallback<_msg_join_room_user_resp> callback);

    // Where a room's service runs; writes the room's id, port and host into
    // the current room and the online flag into the signed-in user first.
    virtual void requestRoomService(int userid, bool online, std::wstring usertoken, int roomid,
                                    RecordCallback<_msg_room_service_resp> callback);

    // Account settings and password recovery.
    virtual void requestUserInfoSetting(int roomid, int userid, std::wstring usertoken, int photoid, int gender,
                                        std::wstring nickname, std::wstring birthday, std::wstring country,
                                        std::wstring province, std::wstring city, std::wstring signature,
                                        CodeCallback callback);
    virtual void requestUserPassSetting(int userid, std::wstring usertoken, std::wstring oldpwd, std::wstring newpwd,
                                        CodeCallback callback);
    virtual void requestBoxPassSetting(int userid, std::wstring usertoken, std::wstring newpwd, CodeCallback callback);
    virtual void requestUserPasswdFind(int userid, std::wstring iphone, std::wstring newpwd, CodeCallback callback);

    // Lucky gifts and exchange.
    virtual void requestRoomLottery(int roomid, int userid, std::wstring usertoken,
                                    RecordCallback<_msg_room_lottery_resp> callback);
    virtual void requestRoomRate(int roomid, int userid, std::wstring usertoken,
                                 RecordCallback<_msg_room_rate_resp> callback);
    virtual void requestMoneyExchange(int roomid, int userid, std::wstring usertoken, int64_t propmoney,
                                      RecordCallback<_msg_money_exchange_resp> callback);

    // Room wages, reward and consumption. The three collecting operations
    // call back only on success, after storing the user's new balance.
    virtual void requestUserWages(int roomid, int userid, std::wstring usertoken,
                                  RecordCallback<_msg_wages_info_resp> callback);
    virtual void requestReceiveWages(int roomid, int userid, int limit, int time, std::wstring usertoken,
                                     CodeCallback callback);
    virtual void requestRoomReward(int roomid, int userid, std::wstring usertoken,
                                   RecordCallback<_msg_room_reward_resp> callback);
    virtual void requestReceiveReward(int roomid, int userid, int money, int number, std::wstring usertoken,
                                      CodeCallback callback);
    virtual void requestRoomConsume(int roomid, int userid, std::wstring usertoken,
                                    RecordCallback<_msg_room_consume_resp> callback);
    virtual void requestReceiveConsume(int roomid, int userid, int64_t money, int64_t consume, std::wstring usertoken,
                                       CodeCallback callback);

    // Car mall and garage. The two list operations replace the
    // configuration's lists and call back with true.
    virtual void requestCarMallInfo(int userid, std::wstring usertoken, std::function<void(bool)> callback);
    virtual void requestCarPurchase(int userid, std::wstring usertoken, int carid,
                                    std::function<void(int64_t&)> callback);
    virtual void requestCarMine(int userid, std::wstring usertoken, std::function<void(bool)> callback);
    virtual void requestCarStart(int userid, std::wstring usertoken, int carid, std::function<void(int&)> callback);
    // Calls back with (caroil, priceoil).
    virtual void requestCarPriceOil(int userid, std::wstring usertoken, std::function<void(int&, int&)> callback);
    // Calls back with (carid, caroil).
    virtual void requestCarRefuel(int userid, std::wstring usertoken, int carid, int oilsize,
                                  std::function<void(int&, int&)> callback);

    // Wealth and gift logs; the logs call back with one page and the page count.
    using PropLogCallback = std::function<void(std::vector<_tagPropLogItems>, int)>;
    virtual void requestUserWealth(int roomid, int userid, std::wstring usertoken,
                                   RecordCallback<_msg_user_wealth_resp> callback);
    virtual void requestReceiveProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback);
    virtual void requestSendoutProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback);

    // Phone code and registration; neither needs a signed-in user.
    virtual void requestPhoneCode(std::wstring phoneid, RecordCallback<_msg_phone_code_resp> callback);
    // Calls back for every reply with (password, user id, serviceCode). The
    // password is the one sent, never one from the reply; a success that
    // names no account comes as kRegisterWithoutAccount with user id 0.
    using RegisterCallback = std::function<void(std::wstring&, int&, int&)>;
    virtual void requestUserRegister(int seks, int code, std::wstring phoneid, std::wstring passwd,
                                     std::wstring codetoken, RegisterCallback callback);

    // Recharge offers and payment orders. The payment operations post a flat
    // document of their own to the payment service's address + "/geturl" or
    // "/checkpay"; the check calls back for every reply, with a status that
    // says paid only when the reply said so in full.
    using PayItemsCallback = std::function<void(std::vector<_tagAppPayItems>)>;
    virtual void requestUserPayItems(int userid, std::wstring usertoken, PayItemsCallback callback);
    virtual void requestWechatPay(int payid, int roomid, int userid, std::wstring usertoken, int usersid,
                                  RecordCallback<_msg_wechat_pay_resp> callback);
    virtual void requestGetUrlType2(int payid, int roomid, int payuserid, int touserid,
                                    RecordCallback<_msg_wechat_pay_resp> callback);
    virtual void requestGetUrlType1(int payid, int roomid, int payuserid, int touserid,
                                    RecordCallback<_msg_wechat_pay_resp> callback);
    virtual void requestCheckPay(std::wstring orderid, RecordCallback<_msg_user_pay_status_resp> callback);

    // Red envelope logs, one page each, and one envelope's grabs.
    virtual void requestRedReceiveLog(int userid, std::wstring usertoken, int pages,
                                      RecordCallback<_msg_red_receive_log_resp> callback);
    virtual void requestRedSendoutLog(int userid, std::wstring usertoken, int pages,
                                      RecordCallback<_msg_red_sendout_log_resp> callback);
    virtual void requestRedDetails(int userid, std::wstring usertoken, int respid,
                                   RecordCallback<_msg_red_details_resp> callback);

    // Favourite rooms and room search. The two list edits call back with the
    // serviceCode whatever its value.
    virtual void requestCollectRoom(int userid, std::wstring usertoken, int roomid, std::function<void(int)> callback);
    virtual void requestDeleteLogRoom(int userid, std::wstring usertoken, int roomid, bool status,
                                      std::function<void(int)> callback);
    virtual void requestSearchRoom(int userid, std::wstring usertoken, std::wstring keyword,
                                   RecordCallback<_msg_child_nav_items_resp> callback);

    // The signed-in user's phone number, changed or bound: calls back with
    // the serviceCode whatever its value; on success the number that the
    // reply names becomes the user's.
    virtual void requestUserPhoneSetting(int userid, std::wstring usertoken, std::wstring newphone,
                                         CodeCallback callback);
    virtual void requestUserPhoneBinding(int userid, std::wstring usertoken, std::wstring newphone,
                                         CodeCallback callback);

    // The strong box. The withdrawal calls back for every reply, with a
    // record of what the reply holds and the serviceCode.
    using TakeoutCallback = std::function<void(_msg_user_deposit_resp*&, int)>;
    using BoxLogCallback = std::function<void(std::vector<_tagBoxsLogItems>)>;
    virtual void requestUserDeposit(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                    RecordCallback<_msg_user_deposit_resp> callback);
    virtual void requestUserTakeout(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                    std::wstring boxpasswd, TakeoutCallback callback);
    virtual void requestUserBoxLog(int userid, std::wstring usertoken, BoxLogCallback callback);

    // Recharge log of one kind and level keeping.
    virtual void requestUserPayLog(int userid, std::wstring usertoken, int nindex,
                                   RecordCallback<_msg_user_pay_log_resp> callback);
    virtual void requestUserRelegation(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_user_relegation_resp> callback);

    // One page of the room's managers (with the page size) and of its gift
    // ranking.
    using ManageListCallback = std::function<void(std::vector<_tagRoomManageItems>, int)>;
    using UserTopCallback = std::function<void(std::vector<_tagRoomUserTopItems>)>;
    virtual void requestRoomManageList(int userid, std::wstring usertoken, int roomid, int pages,
                                       ManageListCallback callback);
    virtual void requestRoomUserTop(int userid, std::wstring usertoken, int roomid, int pages,
                                    UserTopCallback callback);

    // The turntable game: its prizes, a draw, and the records of all
    // players' wins and of the user's own.
    virtual void requestTurntableItems(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_turntable_items_resp> callback);
    virtual void requestStartRotary(int userid, std::wstring usertoken, int number,
                                    RecordCallback<_msg_turntable_luck_resp> callback);
    virtual void requestRotaryLogAll(int userid, std::wstring usertoken,
                                     RecordCallback<_msg_turntable_lottery_log_resp> callback);
    virtual void requestRotaryLogMys(int userid, std::wstring usertoken,
                                     RecordCallback<_msg_turntable_lottery_log_resp> callback);

    // The gifts in the signed-in user's backpack.
    virtual void requestUserRucksack(int userid, std::wstring usertoken,
                                     RecordCallback<_msg_user_rucksack_resp> callback);

protected:
    // The HTTP exchange itself: the bytes of the reply body that arrived.
    // It runs aside, with the reading of the reply. Tests and fuzzers put
    // canned replies here.
    virtual std::string transfer(const std::string& url, const std::string& body);

    // Posts {"type": type, "data": data} to the web service's address and
    // hands the reply's "data" to `read`. A reply that cannot be read
    // (webs::ReplyError, a JSON type error) fails quietly, and so does the
    // request when the service's address is not set.
    void exchange(const char* type, const Json::Value& data, const Reader& read);

    // Text of a request member: in the ANSI code page, or UTF-8 for the free
    // texts that the service reads as UTF-8.
    static std::string ansi(const std::wstring& text);
    static std::string utf8(const std::wstring& text);

    // Hands a new record to its callback, which then owns it; `effect` runs
    // on the record first.
    // The callback is the request's own, alive until the request returns:
    // it is referred to, never copied aside.
    template <class Record>
    static Completion handOver(std::unique_ptr<Record> record, const RecordCallback<Record>& callback,
                               std::function<void(const Record&)> effect = nullptr) {
        auto holder = std::make_shared<std::unique_ptr<Record>>(std::move(record));
        return [holder, &callback, effect = std::move(effect)] {
            if (effect) effect(**holder);
            Record* raw = holder->release();
            callback(raw);
        };
    }

    // The reader of a reply that becomes one record: none for a non-zero
    // serviceCode, otherwise the record filled from the members of "data".
    template <class Record>
    static Reader recordReader(webs::Fields<Record> fields, RecordCallback<Record> callback) {
        return [fields, callback = std::move(callback)](const Json::Value& data) -> Completion {
            if (webs::readServiceCode(data) != 0) return {};
            auto record = std::make_unique<Record>();
            webs::readFields(data, *record, fields);
            return handOver(std::move(record), callback);
        };
    }

    // The reader of a room list reply, shared by the room lists and the room search.
    static Reader roomListReader(RecordCallback<_msg_child_nav_items_resp> callback);

    IWebsContext& m_context;

private:
    // Operations whose reply is the service code alone, handed over whatever
    // its value.
    void requestServiceCode(const char* type, const Json::Value& data, CodeCallback callback);
    void requestCollect(const char* type, const Json::Value& data, CodeCallback callback);
    void requestCarList(const char* type, int userid, const std::wstring& usertoken, bool mall,
                        std::function<void(bool)> callback);
    void requestPropLog(const char* type, int userid, const std::wstring& usertoken, int pages,
                        PropLogCallback callback);
    // Posts the document to the URL and hands the reply's "data" to `read`;
    // its completion runs once the reply has been read whole.
    void postDocument(const std::string& url, const Json::Value& document, const Reader& read);
    // Posts a document to the payment service's address + path.
    void payExchange(const char* path, const Json::Value& document, const Reader& read);
    void requestGetUrl(int type, int payid, int roomid, int payuserid, int touserid,
                       RecordCallback<_msg_wechat_pay_resp> callback);
    void requestRedLog(const char* type, int userid, const std::wstring& usertoken, int pages, const Reader& read);

    win::HWND m_window{};
    webs::TransferLimits m_limits;
    std::string m_plainPaymentWarned;  // the plain http payment address already warned about
};
