/*
 * Ties each room reply and push type to its handler through one static table, and registers a
 * filtering wrapper per row with the envelope dispatcher. Each wrapper drops replies with a
 * non-zero serviceCode unless its row passes failures on, then calls the member handler on the
 * shared CRoomDispatch. The helpers let handlers touch only the current room and the signed-in
 * user, and add listed users to result lists under the socket's mutex. The room socket builds the
 * dispatch object with a poster that stamps the connection on the greeting.
 */
#include "channels/RoomDispatch.h"

#include "channels/ChannelHost.h"
#include "channels/ChannelMessages.h"
#include "channels/ReplyMembers.h"
#include "channels/RoomSocket.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <utility>

// One row of the table: the type string the dispatcher keys on, the member handler it calls, and
// whether failures reach that handler.
struct CRoomDispatch::Branch {
    const char* type;
    Handler handler;
    // Most replies with a non-zero "serviceCode" are dropped; these post the
    // code instead.
    bool postsFailure;
};

// knownTypes returns the types in this table order. Only the join, user-list and send-prop replies
// pass a non-zero serviceCode on to their handler, which must then check it itself.
const CRoomDispatch::Branch CRoomDispatch::kBranches[] = {
    {"_msg_connect_room_service_resp", &CRoomDispatch::onConnectRoomService, false},
    {"_msg_room_heart_beat_resp", &CRoomDispatch::onRoomHeartBeat, false},
    {"_msg_room_broadcast_resp", &CRoomDispatch::onRoomBroadcast, false},
    {"_msg_join_room_resp", &CRoomDispatch::onJoinRoom, true},
    {"_msg_exit_room_resp", &CRoomDispatch::onExitRoom, false},
    {"_msg_user_list_resp", &CRoomDispatch::onUserList, true},
    {"_msg_chat_msg_resp", &CRoomDispatch::onChatMsg, false},
    {"_msg_thank_you_resp", &CRoomDispatch::onThankYou, false},
    {"_msg_forward_resp", &CRoomDispatch::onForward, false},
    {"_msg_send_prop_resp", &CRoomDispatch::onSendProp, true},
    {"_msg_track_list_resp", &CRoomDispatch::onTrackList, false},
    {"_msg_siege_list_resp", &CRoomDispatch::onSiegeList, false},
    {"_msg_lucky_prop_resp", &CRoomDispatch::onLuckyProp, false},
    {"_msg_lottery_prop_resp", &CRoomDispatch::onLotteryProp, false},
    {"_msg_update_user_score_resp", &CRoomDispatch::onUpdateUserScore, false},
    {"_msg_update_user_money_resp", &CRoomDispatch::onUpdateUserMoney, false},
    {"_msg_update_user_level_resp", &CRoomDispatch::onUpdateUserLevel, false},
    {"_msg_room_mic_resp", &CRoomDispatch::onRoomMic, false},
    {"_msg_room_property_set_resp", &CRoomDispatch::onRoomPropertySet, false},
    {"_msg_room_broadcast_set_resp", &CRoomDispatch::onRoomBroadcastSet, false},
    {"_msg_add_room_manager_resp", &CRoomDispatch::onAddRoomManager, false},
    {"_msg_del_room_manager_resp", &CRoomDispatch::onDelRoomManager, false},
    {"_msg_update_online_resp", &CRoomDispatch::onUpdateOnline, false},
    {"_msg_is_open_audio_mic_resp", &CRoomDispatch::onIsOpenAudioMic, false},
    {"_msg_is_open_video_mic_resp", &CRoomDispatch::onIsOpenVideoMic, false},
    {"_msg_kick_out_room_resp", &CRoomDispatch::onKickOutRoom, false},
    {"_msg_black_list_resp", &CRoomDispatch::onBlackList, false},
    {"_msg_forbid_user_resp", &CRoomDispatch::onForbidUser, false},
    {"_msg_force_mic_up_resp", &CRoomDispatch::onForceMicUp, false},
    {"_msg_user_repair_microp_resp", &CRoomDispatch::onUserRepairMicrop, false},
    {"_msg_user_seize_microp_resp", &CRoomDispatch::onUserSeizeMicrop, false},
    {"_msg_user_info_setting_resp", &CRoomDispatch::onUserInfoSetting, false},
    {"_msg_add_ban_chat_resp", &CRoomDispatch::onAddBanChat, false},
    {"_msg_del_ban_chat_resp", &CRoomDispatch::onDelBanChat, false},
    {"_msg_response_invite_resp", &CRoomDispatch::onResponseInvite, false},
    {"_msg_exit_user_chat_resp", &CRoomDispatch::onExitUserChat, false},
    {"_msg_red_envelope_resp", &CRoomDispatch::onRedEnvelope, false},
    {"_msg_red_envelope_grab_resp", &CRoomDispatch::onRedEnvelopeGrab, false},
    {"_msg_user_wages_resp", &CRoomDispatch::onUserWages, false},
    {"_msg_start_rotary_resp", &CRoomDispatch::onStartRotary, false},
};

CRoomDispatch::CRoomDispatch(IChannelHost& host, std::recursive_mutex& listMutex, Poster poster)
    : m_host(host), m_listMutex(listMutex), m_post(std::move(poster)), m_model(host) {}

void CRoomDispatch::registerAll(CEnvelopeDispatcher& dispatcher, std::shared_ptr<CRoomDispatch> dispatch) {
    for (const Branch& branch : kBranches) {
        // The lambda holds its own copy of the shared pointer, so the dispatch object lives as
        // long as any registered handler. The row is taken by reference, which stays valid because
        // the table is static.
        dispatcher.add(branch.type, [dispatch, &branch](const Json::Value& data) {
            // A missing serviceCode reads as 0 and passes. For example, {"serviceCode":3} on a
            // chat reply is dropped here, while on a send-prop reply it reaches onSendProp.
            if (!branch.postsFailure && ReadInt(data, "serviceCode") != 0) return;
            (dispatch.get()->*branch.handler)(data);
        });
    }
}

std::vector<std::string> CRoomDispatch::knownTypes() {
    std::vector<std::string> types;
    for (const Branch& branch : kBranches) types.emplace_back(branch.type);
    return types;
}

// For example, with room 12 current, a reply naming room 15 gets an empty pointer, so the handler
// leaves the model alone.
std::shared_ptr<CRoomObj> CRoomDispatch::currentRoomNamed(int roomid) const {
    std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    if (room && room->getRoomId() == roomid) return room;
    return {};
}

std::shared_ptr<CUserObj> CRoomDispatch::selfWithId(int id) const {
    std::shared_ptr<CUserObj> self = m_host.getCurrentUser();
    if (self && self->getUserId() == id) return self;
    return {};
}

// The fields are taken by value so that each can be moved into the model. The lock is taken for
// each appended user, not across the loop, so other holders of the mutex can interleave between
// users.
void CRoomDispatch::collectUsers(std::vector<RoomUserFields> users, std::vector<std::shared_ptr<CUserObj>>& into) {
    into.reserve(into.size() + users.size());
    for (RoomUserFields& fields : users) {
        m_model.addUserFromJson(std::move(fields), [this, &into](std::shared_ptr<CUserObj>& user) {
            const std::lock_guard<std::recursive_mutex> lock(m_listMutex);
            into.push_back(user);
        });
    }
}

// The socket's own mutex becomes the list mutex, and the poster captures this socket so that it
// can post through it.
void libRoomSocket::registerHandlers() {
    auto dispatch = std::make_shared<CRoomDispatch>(
        m_host, m_mutex, [this](win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::Payload payload) {
            // The greeting names its connection, so that the main frame joins
            // once per connection and not on a greeting of a replaced one.
            if (message == WM_CONNECT_ROOM_SERVICE) wParam = static_cast<win::WPARAM>(connection());
            post(message, wParam, lParam, std::move(payload));
        });
    CRoomDispatch::registerAll(m_dispatcher, std::move(dispatch));
}
