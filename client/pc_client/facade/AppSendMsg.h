// The one object through which windows and services send requests: it owns
// the login channel, the room channel and the web service client and forwards
// each operation to one of them. It keeps no state of its own; the channels
// post their results to the main frame, the web client answers through the
// caller's callback before the operation returns.
//
// Callers run on the UI thread. Room requests take their record by value:
// the caller fills in the room, the signed-in user and his token; the facade
// reads nothing of it.
#pragma once

#include "channels/LoginSocket.h"
#include "channels/RoomRequests.h"
#include "channels/RoomSocket.h"
#include "webapi/WebsSockt.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

class IChannelHost;
class IWebsContext;

class CAppSendMsg {
public:
    // A reply record handed over by pointer: the callback owns it and
    // deletes it (libWebsSockt::adopt).
    template <class Record>
    using RecordCallback = std::function<void(Record*&)>;
    using CodeCallback = std::function<void(int&)>;
    // One page of a gift log and the number of pages.
    using PropLogCallback = std::function<void(std::list<_tagPropLogItems>, int)>;

    // Creates the web client, the room channel and the login channel, in
    // that order, without a window or a connection. Both hosts must outlive
    // the facade.
    CAppSendMsg(IChannelHost& channelHost, IWebsContext& websContext);
    // Closes the room connection, then the login connection, and waits for
    // their threads, before any channel object is released.
    virtual ~CAppSendMsg();
    CAppSendMsg(const CAppSendMsg&) = delete;
    CAppSendMsg& operator=(const CAppSendMsg&) = delete;

    // Gives all three objects the main frame's window; always true.
    virtual bool setWindow(win::HWND hWnd);

    // Login service.
    virtual void closeLogin();
    // Connects to the login server that the configuration chose (probing
    // the server list again when none answered before); the greeting tells
    // whether the connection works, WM_LOGIN_SERVICE_FAILED that it does not.
    virtual bool connectLogin();
    virtual bool sendLoginHeartBeat();
    virtual bool sendWechatCode();
    virtual bool sendUserLogin(int userid, const wchar_t* password, const wchar_t* useruuid, int loginstatus,
                               int logintype);

    // Room service. A new connectRoom replaces the old connection.
    virtual void closeRoom();
    virtual bool sendRoomHeartBeat();
    virtual bool connectRoom(const char* host, unsigned short port);
    // The serial of the latest connectRoom, which the room's greeting carries.
    virtual std::uint64_t roomConnection() const;
    virtual bool sendJoinRoom(_msg_join_room_req request);
    virtual bool sendExitRoom(_msg_exit_room_req request);
    virtual bool sendUserList(_msg_user_list_req request);
    virtual bool sendTrackList(_msg_track_list_req request);
    virtual bool sendSiegeList(_msg_siege_list_req request);
    virtual bool sendChatMsg(_msg_chat_msg_req request);
    virtual bool sendThankYou(_msg_thank_you_req request);
    virtual bool sendForward(_msg_forward_req request);
    virtual bool sendSendProp(_msg_send_prop_req request);
    virtual bool sendSendMass(_msg_send_mass_req request);
    virtual bool sendRoomMic(_msg_room_mic_req request);
    virtual bool sendRoomPropertySet(_msg_room_property_set_req request);
    virtual bool sendRoomBroadcastSet(_msg_room_broadcast_set_req request);
    virtual bool sendAddRoomManager(_msg_add_room_manager_req request);
    virtual bool sendDelRoomManager(_msg_del_room_manager_req request);
    virtual bool sendUpdateOnline(_msg_update_online_req request);
    virtual bool sendIsOpenAudioMic(_msg_is_open_audio_mic_req request);
    virtual bool sendIsOpenVideoMic(_msg_is_open_video_mic_req request);
    virtual bool sendKickOutRoom(_msg_kick_out_room_req request);
    virtual bool sendForbidUser(_msg_forbid_user_req request);
    virtual bool sendBlackList(_msg_black_list_req request);
    virtual bool sendForceMicUp(_msg_force_mic_up_req request);
    virtual bool sendUserInfoSetting(_msg_user_info_setting_req request);
    virtual bool sendAddBanChat(_msg_add_ban_chat_req request);
    virtual bool sendDelBanChat(_msg_del_ban_chat_req request);
    virtual bool sendRedEnvelope(_msg_red_envelope_req request);
    virtual bool sendRedEnvelopeGrab(_msg_red_envelope_grab_req request);
    virtual void requestUserWages(int roomid, int userid, std::wstring usertoken,
                                  RecordCallback<_msg_wages_info_resp> callback);
    virtual bool sendUserWages(_msg_user_wages_req request);

    // Web service (AppSendMsgWeb.cpp). Each blocks until the reply has come
    // or the exchange failed, and calls the callback at most once before it
    // returns. An empty callback is allowed: a record meant for it is freed.

    // These four add the signed-in user's id and token themselves.
    virtual void requestInitResConf(RecordCallback<_msg_init_res_conf_resp> callback);
    virtual void requestHallNav(RecordCallback<_msg_hall_nav_resp> callback);
    virtual void requestChildNavItems(int pages, int type, int id, RecordCallback<_msg_child_nav_items_resp> callback);
    virtual void requestParentNavItems(int pages, int type, int id,
                                       RecordCallback<_msg_parent_nav_items_resp> callback);

    virtual void requestPropItems(int version, RecordCallback<_msg_prop_data_resp> callback);
    virtual void requestSealItems(int version, RecordCallback<_msg_seal_data_resp> callback);
    virtual void requestLevelItems(int version, RecordCallback<_msg_level_items_resp> callback);
    virtual void requestFlowerItems(int version, RecordCallback<_msg_flower_items_resp> callback);
    virtual void requestLimitsItems(int version, RecordCallback<_msg_limits_items_resp> callback);
    virtual void requestEmotionItems(int version, RecordCallback<_msg_emotion_items_resp> callback);
    virtual void requestJoinRoomUserItems(int version, RecordCallback<_msg_join_room_user_resp> callback);
    virtual void requestRoomService(int userid, bool online, std::wstring usertoken, int roomid,
                                    RecordCallback<_msg_room_service_resp> callback);
    virtual void requestUserInfoSetting(int roomid, int userid, std::wstring usertoken, int photoid, int gender,
                                        std::wstring nickname, std::wstring birthday, std::wstring country,
                                        std::wstring province, std::wstring city, std::wstring signature,
                                        CodeCallback callback);
    virtual void requestUserPassSetting(int userid, std::wstring usertoken, std::wstring oldpwd, std::wstring newpwd,
                                        CodeCallback callback);
    virtual void requestBoxPassSetting(int userid, std::wstring usertoken, std::wstring newpwd, CodeCallback callback);
    virtual void requestUserPasswdFind(int userid, std::wstring iphone, std::wstring newpwd, CodeCallback callback);
    virtual void requestRoomLottery(int roomid, int userid, std::wstring usertoken,
                                    RecordCallback<_msg_room_lottery_resp> callback);
    virtual void requestRoomRate(int roomid, int userid, std::wstring usertoken,
                                 RecordCallback<_msg_room_rate_resp> callback);
    virtual void requestMoneyExchange(int roomid, int userid, std::wstring usertoken, int64_t propmoney,
                                      RecordCallback<_msg_money_exchange_resp> callback);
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
    virtual void requestCarMallInfo(int userid, std::wstring usertoken, std::function<void(bool)> callback);
    virtual void requestCarPurchase(int userid, std::wstring usertoken, int carid,
                                    std::function<void(int64_t&)> callback);
    virtual void requestCarMine(int userid, std::wstring usertoken, std::function<void(bool)> callback);
    virtual void requestCarStart(int userid, std::wstring usertoken, int carid, CodeCallback callback);
    // Calls back with (caroil, priceoil).
    virtual void requestCarPriceOil(int userid, std::wstring usertoken, std::function<void(int&, int&)> callback);
    // Calls back with (carid, caroil).
    virtual void requestCarRefuel(int userid, std::wstring usertoken, int carid, int oilsize,
                                  std::function<void(int&, int&)> callback);
    virtual void requestUserWealth(int roomid, int userid, std::wstring usertoken,
                                   RecordCallback<_msg_user_wealth_resp> callback);
    virtual void requestReceiveProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback);
    virtual void requestSendoutProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback);

    // Phone code and registration. The registration calls back for every
    // reply with (password, user id, serviceCode); see libWebsSockt.
    using RegisterCallback = std::function<void(std::wstring&, int&, int&)>;
    virtual void requestPhoneCode(std::wstring phoneid, RecordCallback<_msg_phone_code_resp> callback);
    virtual void requestUserRegister(int seks, int code, std::wstring phoneid, std::wstring passwd,
                                     std::wstring codetoken, RegisterCallback callback);

    // Recharge offers, payment orders and the payment check. The order
    // requests take the user's token and do not send it: the payment
    // service's document has no member for it.
    using PayItemsCallback = std::function<void(std::list<_tagAppPayItems>)>;
    virtual void requestUserPayItems(int userid, std::wstring usertoken, PayItemsCallback callback);
    virtual void requestWechatPay(int payid, int roomid, int userid, std::wstring usertoken, int usersid,
                                  RecordCallback<_msg_wechat_pay_resp> callback);
    virtual void requestGetUrlType2(int payid, int roomid, int payuserid, std::wstring usertoken, int touserid,
                                    RecordCallback<_msg_wechat_pay_resp> callback);
    virtual void requestGetUrlType1(int payid, int roomid, int payuserid, std::wstring usertoken, int touserid,
                                    RecordCallback<_msg_wechat_pay_resp> callback);
    virtual void requestCheckPay(std::wstring orderid, RecordCallback<_msg_user_pay_status_resp> callback);

    // Red envelope logs and details.
    virtual void requestRedReceiveLog(int userid, std::wstring usertoken, int pages,
                                      RecordCallback<_msg_red_receive_log_resp> callback);
    virtual void requestRedSendoutLog(int userid, std::wstring usertoken, int pages,
                                      RecordCallback<_msg_red_sendout_log_resp> callback);
    virtual void requestRedDetails(int userid, std::wstring usertoken, int respid,
                                   RecordCallback<_msg_red_details_resp> callback);

    // Favourite rooms and room search.
    virtual void requestCollectRoom(int userid, std::wstring usertoken, int roomid, std::function<void(int)> callback);
    virtual void requestDeleteLogRoom(int userid, std::wstring usertoken, int roomid, bool status,
                                      std::function<void(int)> callback);
    virtual void requestSearchRoom(int userid, std::wstring usertoken, std::wstring keyword,
                                   RecordCallback<_msg_child_nav_items_resp> callback);

    // Phone number change and binding: the serviceCode whatever its value.
    virtual void requestUserPhoneSetting(int userid, std::wstring usertoken, std::wstring newphone,
                                         CodeCallback callback);
    virtual void requestUserPhoneBinding(int userid, std::wstring usertoken, std::wstring newphone,
                                         CodeCallback callback);

    // The strong box. The withdrawal calls back for every reply with a record
    // (the callback owns it) and the serviceCode.
    using TakeoutCallback = std::function<void(_msg_user_deposit_resp*&, int)>;
    using BoxLogCallback = std::function<void(std::list<_tagBoxsLogItems>)>;
    virtual void requestUserDeposit(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                    RecordCallback<_msg_user_deposit_resp> callback);
    virtual void requestUserTakeout(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                    std::wstring boxpasswd, TakeoutCallback callback);
    virtual void requestUserBoxLog(int userid, std::wstring usertoken, BoxLogCallback callback);

    // Recharge log and level keeping.
    virtual void requestUserPayLog(int userid, std::wstring usertoken, int nindex,
                                   RecordCallback<_msg_user_pay_log_resp> callback);
    virtual void requestUserRelegation(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_user_relegation_resp> callback);

    // Room manager list (with the page size) and gift ranking.
    using ManageListCallback = std::function<void(std::list<_tagRoomManageItems>, int)>;
    using UserTopCallback = std::function<void(std::list<_tagRoomUserTopItems>)>;
    virtual void requestRoomManageList(int userid, std::wstring usertoken, int roomid, int pages,
                                       ManageListCallback callback);
    virtual void requestRoomUserTop(int userid, std::wstring usertoken, int roomid, int pages,
                                    UserTopCallback callback);

    // Turntable game.
    virtual void requestTurntableItems(int userid, std::wstring usertoken,
                                       RecordCallback<_msg_turntable_items_resp> callback);
    virtual void requestStartRotary(int userid, std::wstring usertoken, int number,
                                    RecordCallback<_msg_turntable_luck_resp> callback);
    virtual void requestRotaryLogAll(int userid, std::wstring usertoken,
                                     RecordCallback<_msg_turntable_lottery_log_resp> callback);
    virtual void requestRotaryLogMys(int userid, std::wstring usertoken,
                                     RecordCallback<_msg_turntable_lottery_log_resp> callback);

    // Gift backpack.
    virtual void requestUserRucksack(int userid, std::wstring usertoken,
                                     RecordCallback<_msg_user_rucksack_resp> callback);

private:
    IChannelHost& m_channelHost;
    IWebsContext& m_websContext;
    std::shared_ptr<libWebsSockt> m_spWebsSockt;
    std::shared_ptr<libRoomSocket> m_spRoomSocket;
    std::shared_ptr<libLoginSocket> m_spLoginSocket;
};
