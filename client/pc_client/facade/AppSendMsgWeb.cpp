// The web service's operations: each wraps the caller's callback in one of
// the web client's callback type (WebForwarders.h) and calls the web
// operation of the same name.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

#include "model/UserObj.h"
#include "webapi/WebsContext.h"

#include <utility>
#include <vector>

using facade::Forward;
using facade::ForwardRecord;

namespace {

// The caller receives a list of its own, built from the web client's page.
libWebsSockt::PropLogCallback ForwardPropLog(const CAppSendMsg::PropLogCallback& callback) {
    // The lambda keeps a reference to the caller's callback, which is a parameter of the facade
    // method. That reference stays usable only because each web operation calls back before it
    // returns.
    return [&callback](std::vector<_tagPropLogItems> items, int pages) {
        // With an empty callback the page is dropped. Otherwise its items are moved into a new
        // list in the same order, and the page count passes through.
        if (callback)
            callback(std::list<_tagPropLogItems>(std::make_move_iterator(items.begin()),
                                                 std::make_move_iterator(items.end())),
                     pages);
    };
}

// The defaults, user id 0 and an empty token, are what requests carry when nobody is signed in.
struct SignedInUser {
    int userid = 0;
    std::wstring usertoken;
};

// The token is stored in the returned struct, so the request no longer depends on the user object
// once this returns.
SignedInUser ReadSignedInUser(IWebsContext& context) {
    const std::shared_ptr<CUserObj> user = context.getCurrentUser();
    // No current user yields the defaults rather than an error, and the request is still sent.
    if (!user) return {};
    return {user->getUserId(), user->getUserToken()};
}

}  // namespace

// The caller supplies room, user and token itself; nothing is read from the signed-in user, and
// the record callback is wrapped by ForwardRecord.
void CAppSendMsg::requestUserWages(int roomid, int userid, std::wstring usertoken,
                                   RecordCallback<_msg_wages_info_resp> callback) {
    m_spWebsSockt->requestUserWages(roomid, userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestInitResConf(RecordCallback<_msg_init_res_conf_resp> callback) {
    // The user is read afresh on each call, so a sign-in or sign-out between two requests changes
    // what the next one sends.
    SignedInUser user = ReadSignedInUser(m_websContext);
    m_spWebsSockt->requestInitResConf(user.userid, std::move(user.usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestHallNav(RecordCallback<_msg_hall_nav_resp> callback) {
    SignedInUser user = ReadSignedInUser(m_websContext);
    m_spWebsSockt->requestHallNav(user.userid, std::move(user.usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestChildNavItems(int pages, int type, int id,
                                       RecordCallback<_msg_child_nav_items_resp> callback) {
    // The user's id and token come first, then the caller's page, type and id, in the web client's
    // argument order.
    SignedInUser user = ReadSignedInUser(m_websContext);
    m_spWebsSockt->requestChildNavItems(user.userid, std::move(user.usertoken), pages, type, id,
                                        ForwardRecord(callback));
}

void CAppSendMsg::requestParentNavItems(int pages, int type, int id,
                                        RecordCallback<_msg_parent_nav_items_resp> callback) {
    // Same order as requestChildNavItems; only the reply record type differs.
    SignedInUser user = ReadSignedInUser(m_websContext);
    m_spWebsSockt->requestParentNavItems(user.userid, std::move(user.usertoken), pages, type, id,
                                         ForwardRecord(callback));
}

// The catalogue requests from here to requestJoinRoomUserItems send only the caller's version and
// carry no user.
void CAppSendMsg::requestPropItems(int version, RecordCallback<_msg_prop_data_resp> callback) {
    m_spWebsSockt->requestPropItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestSealItems(int version, RecordCallback<_msg_seal_data_resp> callback) {
    m_spWebsSockt->requestSealItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestLevelItems(int version, RecordCallback<_msg_level_items_resp> callback) {
    m_spWebsSockt->requestLevelItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestFlowerItems(int version, RecordCallback<_msg_flower_items_resp> callback) {
    m_spWebsSockt->requestFlowerItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestLimitsItems(int version, RecordCallback<_msg_limits_items_resp> callback) {
    m_spWebsSockt->requestLimitsItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestEmotionItems(int version, RecordCallback<_msg_emotion_items_resp> callback) {
    m_spWebsSockt->requestEmotionItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestJoinRoomUserItems(int version, RecordCallback<_msg_join_room_user_resp> callback) {
    m_spWebsSockt->requestJoinRoomUserItems(version, ForwardRecord(callback));
}

void CAppSendMsg::requestRoomService(int userid, bool online, std::wstring usertoken, int roomid,
                                     RecordCallback<_msg_room_service_resp> callback) {
    // Unlike the four signed-in requests above, this one takes the user, the online flag and the
    // token from the caller.
    m_spWebsSockt->requestRoomService(userid, online, std::move(usertoken), roomid, ForwardRecord(callback));
}

void CAppSendMsg::requestUserInfoSetting(int roomid, int userid, std::wstring usertoken, int photoid, int gender,
                                         std::wstring nickname, std::wstring birthday, std::wstring country,
                                         std::wstring province, std::wstring city, std::wstring signature,
                                         CodeCallback callback) {
    // Callbacks that receive a code go through Forward, and those that receive a record go through
    // ForwardRecord, which hands the record's ownership to the callback.
    m_spWebsSockt->requestUserInfoSetting(roomid, userid, std::move(usertoken), photoid, gender, std::move(nickname),
                                          std::move(birthday), std::move(country), std::move(province), std::move(city),
                                          std::move(signature), Forward(callback));
}

void CAppSendMsg::requestUserPassSetting(int userid, std::wstring usertoken, std::wstring oldpwd, std::wstring newpwd,
                                         CodeCallback callback) {
    m_spWebsSockt->requestUserPassSetting(userid, std::move(usertoken), std::move(oldpwd), std::move(newpwd),
                                          Forward(callback));
}

void CAppSendMsg::requestBoxPassSetting(int userid, std::wstring usertoken, std::wstring newpwd,
                                        CodeCallback callback) {
    m_spWebsSockt->requestBoxPassSetting(userid, std::move(usertoken), std::move(newpwd), Forward(callback));
}

void CAppSendMsg::requestUserPasswdFind(int userid, std::wstring iphone, std::wstring newpwd, CodeCallback callback) {
    // This one sends a phone number and a new password, with no token.
    m_spWebsSockt->requestUserPasswdFind(userid, std::move(iphone), std::move(newpwd), Forward(callback));
}

void CAppSendMsg::requestRoomLottery(int roomid, int userid, std::wstring usertoken,
                                     RecordCallback<_msg_room_lottery_resp> callback) {
    m_spWebsSockt->requestRoomLottery(roomid, userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestRoomRate(int roomid, int userid, std::wstring usertoken,
                                  RecordCallback<_msg_room_rate_resp> callback) {
    m_spWebsSockt->requestRoomRate(roomid, userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestMoneyExchange(int roomid, int userid, std::wstring usertoken, int64_t propmoney,
                                       RecordCallback<_msg_money_exchange_resp> callback) {
    // propmoney is a 64-bit amount and passes through unchanged.
    m_spWebsSockt->requestMoneyExchange(roomid, userid, std::move(usertoken), propmoney, ForwardRecord(callback));
}

void CAppSendMsg::requestReceiveWages(int roomid, int userid, int limit, int time, std::wstring usertoken,
                                      CodeCallback callback) {
    m_spWebsSockt->requestReceiveWages(roomid, userid, limit, time, std::move(usertoken), Forward(callback));
}

void CAppSendMsg::requestRoomReward(int roomid, int userid, std::wstring usertoken,
                                    RecordCallback<_msg_room_reward_resp> callback) {
    m_spWebsSockt->requestRoomReward(roomid, userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestReceiveReward(int roomid, int userid, int money, int number, std::wstring usertoken,
                                       CodeCallback callback) {
    // money and number are plain int here, while requestReceiveConsume below takes 64-bit amounts.
    m_spWebsSockt->requestReceiveReward(roomid, userid, money, number, std::move(usertoken), Forward(callback));
}

void CAppSendMsg::requestRoomConsume(int roomid, int userid, std::wstring usertoken,
                                     RecordCallback<_msg_room_consume_resp> callback) {
    m_spWebsSockt->requestRoomConsume(roomid, userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestReceiveConsume(int roomid, int userid, int64_t money, int64_t consume, std::wstring usertoken,
                                        CodeCallback callback) {
    m_spWebsSockt->requestReceiveConsume(roomid, userid, money, consume, std::move(usertoken), Forward(callback));
}

void CAppSendMsg::requestCarMallInfo(int userid, std::wstring usertoken, std::function<void(bool)> callback) {
    // Forward also wraps the other callback shapes of the car requests: bool, int64_t and a pair
    // of ints.
    m_spWebsSockt->requestCarMallInfo(userid, std::move(usertoken), Forward(callback));
}

void CAppSendMsg::requestCarPurchase(int userid, std::wstring usertoken, int carid,
                                     std::function<void(int64_t&)> callback) {
    m_spWebsSockt->requestCarPurchase(userid, std::move(usertoken), carid, Forward(callback));
}

void CAppSendMsg::requestCarMine(int userid, std::wstring usertoken, std::function<void(bool)> callback) {
    m_spWebsSockt->requestCarMine(userid, std::move(usertoken), Forward(callback));
}

void CAppSendMsg::requestCarStart(int userid, std::wstring usertoken, int carid, CodeCallback callback) {
    m_spWebsSockt->requestCarStart(userid, std::move(usertoken), carid, Forward(callback));
}

void CAppSendMsg::requestCarPriceOil(int userid, std::wstring usertoken, std::function<void(int&, int&)> callback) {
    m_spWebsSockt->requestCarPriceOil(userid, std::move(usertoken), Forward(callback));
}

void CAppSendMsg::requestCarRefuel(int userid, std::wstring usertoken, int carid, int oilsize,
                                   std::function<void(int&, int&)> callback) {
    // carid and oilsize follow the token, as the web client's call expects.
    m_spWebsSockt->requestCarRefuel(userid, std::move(usertoken), carid, oilsize, Forward(callback));
}

void CAppSendMsg::requestUserWealth(int roomid, int userid, std::wstring usertoken,
                                    RecordCallback<_msg_user_wealth_resp> callback) {
    m_spWebsSockt->requestUserWealth(roomid, userid, std::move(usertoken), ForwardRecord(callback));
}

void CAppSendMsg::requestReceiveProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback) {
    // Uses ForwardPropLog because the web client hands over a vector page while the caller expects
    // a list.
    m_spWebsSockt->requestReceiveProp(userid, std::move(usertoken), pages, ForwardPropLog(callback));
}

void CAppSendMsg::requestSendoutProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback) {
    // Same conversion as requestReceiveProp, here for the log of gifts sent out.
    m_spWebsSockt->requestSendoutProp(userid, std::move(usertoken), pages, ForwardPropLog(callback));
}
