// The room channel's receive side: one handler per reply and push type of the
// room service. Each handler reads the whole reply first, then brings the
// room and user model up to date, then posts one result (or none) to the
// main frame.
//
// Handlers run on the channel's I/O thread, one message at a time. A reply
// with a member of the wrong JSON type throws the library's error while it is
// read, before anything changes, and the envelope dispatcher drops it.
#pragma once

#include "channels/EnvelopeDispatcher.h"
#include "channels/RoomModelUpdate.h"
#include "platform/win/Payload.h"
#include "platform/win/WindowTypes.h"

#include <json/value.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CRoomObj;
class CUserObj;
class IChannelHost;

class CRoomDispatch {
public:
    // Hands one result to the main frame; the payload is freed on every path.
    using Poster = std::function<void(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::Payload payload)>;

    // `listMutex` is held around each single insertion of a listed user into
    // the room, its mic queue or a result record.
    CRoomDispatch(IChannelHost& host, std::recursive_mutex& listMutex, Poster poster);

    // Adds one handler per room reply and push type to `dispatcher`; the
    // handlers share this object.
    static void registerAll(CEnvelopeDispatcher& dispatcher, std::shared_ptr<CRoomDispatch> dispatch);
    // The reply and push types handled, in a fixed order.
    static std::vector<std::string> knownTypes();

private:
    using Handler = void (CRoomDispatch::*)(const Json::Value& data);
    struct Branch;
    static const Branch kBranches[];

    // Connection, presence in the room, chat and gifts.
    void onConnectRoomService(const Json::Value& data);
    void onRoomHeartBeat(const Json::Value& data);
    void onRoomBroadcast(const Json::Value& data);
    void onJoinRoom(const Json::Value& data);
    void onExitRoom(const Json::Value& data);
    void onUserList(const Json::Value& data);
    void onChatMsg(const Json::Value& data);
    void onThankYou(const Json::Value& data);
    void onForward(const Json::Value& data);
    void onSendProp(const Json::Value& data);
    void onTrackList(const Json::Value& data);
    void onSiegeList(const Json::Value& data);
    void onLuckyProp(const Json::Value& data);
    void onLotteryProp(const Json::Value& data);

    // Scores, money, levels, wages and the turntable.
    void onUpdateUserScore(const Json::Value& data);
    void onUpdateUserMoney(const Json::Value& data);
    void onUpdateUserLevel(const Json::Value& data);
    void onUserWages(const Json::Value& data);
    void onStartRotary(const Json::Value& data);

    // Mics, private mics, microphone and camera switches.
    void onRoomMic(const Json::Value& data);
    void onForceMicUp(const Json::Value& data);
    void onUserRepairMicrop(const Json::Value& data);
    void onUserSeizeMicrop(const Json::Value& data);
    void onResponseInvite(const Json::Value& data);
    void onExitUserChat(const Json::Value& data);
    void onIsOpenAudioMic(const Json::Value& data);
    void onIsOpenVideoMic(const Json::Value& data);

    // Room settings, roles, presence, profiles, discipline, red envelopes.
    void onRoomPropertySet(const Json::Value& data);
    void onRoomBroadcastSet(const Json::Value& data);
    void onAddRoomManager(const Json::Value& data);
    void onDelRoomManager(const Json::Value& data);
    void onUpdateOnline(const Json::Value& data);
    void onUserInfoSetting(const Json::Value& data);
    void onAddBanChat(const Json::Value& data);
    void onDelBanChat(const Json::Value& data);
    void onKickOutRoom(const Json::Value& data);
    void onBlackList(const Json::Value& data);
    void onForbidUser(const Json::Value& data);
    void onRedEnvelope(const Json::Value& data);
    void onRedEnvelopeGrab(const Json::Value& data);

    void onMicChange(const Json::Value& data, win::UINT message, bool seize);
    void onRoomManager(const Json::Value& data, win::UINT message, bool add);
    void onBanChat(const Json::Value& data, win::UINT message, bool add);
    void onOpenSwitch(const Json::Value& data, win::UINT message, void (CUserObj::*setter)(bool));

    // The current room when the reply's "roomid" names it; empty otherwise
    // (and outside a room).
    std::shared_ptr<CRoomObj> currentRoomNamed(int roomid) const;
    // The signed-in user when his id is `id`; empty otherwise.
    std::shared_ptr<CUserObj> selfWithId(int id) const;
    // The users of a user array as new objects, each appended to `into`
    // under the list mutex.
    void collectUsers(std::vector<RoomUserFields> users, std::vector<std::shared_ptr<CUserObj>>& into);

    template <typename Record>
    void postRecord(win::UINT message, Record record) {
        m_post(message, 0, 0, win::Payload(std::make_unique<Record>(std::move(record))));
    }
    void postValues(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) { m_post(message, wParam, lParam, {}); }

    IChannelHost& m_host;
    std::recursive_mutex& m_listMutex;
    Poster m_post;
    CRoomModelUpdate m_model;
};
