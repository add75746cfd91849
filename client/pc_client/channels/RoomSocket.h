// The channel to the room service of the current room. The request side
// sends one request per operation (RoomRequests.cpp); the receive side
// registers a handler per reply and push type (registerHandlers), updates
// the room model and posts WM_CONNECT_ROOM_SERVICE to WM_ROOM_BROADCAST
// (ChannelMessages.h) to the main frame.
#pragma once

#include "channels/ChannelHost.h"
#include "channels/RoomRequests.h"
#include "channels/SocketChannel.h"

#include <mutex>

// Request operations run on the UI thread, send at once and return whether
// the text was handed to an open connection; nothing is queued or retried.
class libRoomSocket : public CSocketChannel {
public:
    explicit libRoomSocket(IChannelHost& host);
    ~libRoomSocket() override;

    // A close that the room service caused also posts WM_ROOM_SERVICE_DROPPED.
    void onClose(bool keepClient) override;

    virtual bool sendRoomHeartBeat();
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
    virtual bool sendUserWages(_msg_user_wages_req request);

protected:
    // Adds the handlers of every room reply and push to m_dispatcher; the
    // constructor calls it once.
    void registerHandlers();

    IChannelHost& m_host;
    // Held by the handlers while they add one listed user to the room, to
    // its mic queue or to a result record.
    std::recursive_mutex m_mutex;
};
