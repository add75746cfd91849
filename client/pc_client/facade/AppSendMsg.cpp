/*
 * Implements the facade's channel side. The constructor builds the web client over the web context
 * and the room and login channels over the channel host. Every login or room operation is a single
 * call on the matching channel, and it returns that channel's result unchanged. The destructor
 * closes the room channel, then the login channel, and only after that releases the three objects.
 * setWindow hands the same window to all three, and connectLogin takes the login server's address
 * from the configuration, reloading the service list when no server was chosen.
 */
#include "facade/AppSendMsg.h"

#include "channels/ChannelHost.h"
#include "config/AppConfig.h"

#include <limits>
#include <utility>

namespace {

// A configured port that is no TCP port must not wrap round to another
// service's port: it becomes 0, which no connection reaches.
unsigned short ToTcpPort(int port) {
    // Values outside 0..65535 become 0; a plain cast would turn 70000 into 4464 and -1 into 65535.
    if (port < 0 || port > std::numeric_limits<unsigned short>::max()) return 0;
    return static_cast<unsigned short>(port);
}

}  // namespace

// The three pointers are set only here and reset only in the destructor, so every other method
// calls through them without a null check.
CAppSendMsg::CAppSendMsg(IChannelHost& channelHost, IWebsContext& websContext)
    : m_channelHost(channelHost), m_websContext(websContext) {
    m_spWebsSockt = std::make_shared<libWebsSockt>(m_websContext);
    m_spRoomSocket = std::make_shared<libRoomSocket>(m_channelHost);
    m_spLoginSocket = std::make_shared<libLoginSocket>(m_channelHost);
}

CAppSendMsg::~CAppSendMsg() {
    // The channels' I/O threads update the model and post to the main frame:
    // they end here, before anything they use goes away.
    m_spRoomSocket->onClose(false);
    m_spLoginSocket->onClose(false);
    // The releases come only after both closes have returned, and in the reverse of construction
    // order.
    m_spLoginSocket.reset();
    m_spRoomSocket.reset();
    m_spWebsSockt.reset();
}

// The channels' own results are not looked at; the facade reports true whatever they return.
bool CAppSendMsg::setWindow(win::HWND hWnd) {
    m_spWebsSockt->setWindow(hWnd);
    m_spRoomSocket->setWindow(hWnd);
    m_spLoginSocket->setWindow(hWnd);
    return true;
}

// Leaves the room connection alone; closeRoom is its counterpart.
void CAppSendMsg::closeLogin() { m_spLoginSocket->onClose(false); }

bool CAppSendMsg::connectLogin() {
    CAppConfig& config = m_channelHost.getConfig();
    // None answered at start-up: a new attempt asks the list again.
    if (!config.getServerIp() || !*config.getServerIp()) config.loadServiceList();
    const unsigned short port = ToTcpPort(config.getServerPort());
    // The address is copied into a local string, so the channel receives a pointer to this
    // function's own buffer rather than one into the configuration.
    const std::string host = config.getServerIp();
    return m_spLoginSocket->connect(host.c_str(), port);
}

bool CAppSendMsg::sendLoginHeartBeat() { return m_spLoginSocket->sendLoginHeartBeat(); }

bool CAppSendMsg::sendWechatCode() { return m_spLoginSocket->sendWechatCode(); }

bool CAppSendMsg::sendUserLogin(int userid, const wchar_t* password, const wchar_t* useruuid, int loginstatus,
                                int logintype) {
    return m_spLoginSocket->sendUserLogin(userid, password, useruuid, loginstatus, logintype);
}

void CAppSendMsg::closeRoom() { m_spRoomSocket->onClose(false); }

bool CAppSendMsg::sendRoomHeartBeat() { return m_spRoomSocket->sendRoomHeartBeat(); }

// Host and port go to the room channel as given, with no range check like the one the login port
// gets.
bool CAppSendMsg::connectRoom(const char* host, unsigned short port) { return m_spRoomSocket->connect(host, port); }

std::uint64_t CAppSendMsg::roomConnection() const { return m_spRoomSocket->connection(); }

// From here on each room request is one call on the room channel with the record handed on, and
// the bool is the channel's answer.
bool CAppSendMsg::sendJoinRoom(_msg_join_room_req request) { return m_spRoomSocket->sendJoinRoom(std::move(request)); }

bool CAppSendMsg::sendExitRoom(_msg_exit_room_req request) { return m_spRoomSocket->sendExitRoom(std::move(request)); }

bool CAppSendMsg::sendUserList(_msg_user_list_req request) { return m_spRoomSocket->sendUserList(std::move(request)); }

bool CAppSendMsg::sendTrackList(_msg_track_list_req request) {
    return m_spRoomSocket->sendTrackList(std::move(request));
}

bool CAppSendMsg::sendSiegeList(_msg_siege_list_req request) {
    return m_spRoomSocket->sendSiegeList(std::move(request));
}

bool CAppSendMsg::sendChatMsg(_msg_chat_msg_req request) { return m_spRoomSocket->sendChatMsg(std::move(request)); }

bool CAppSendMsg::sendThankYou(_msg_thank_you_req request) { return m_spRoomSocket->sendThankYou(std::move(request)); }

bool CAppSendMsg::sendForward(_msg_forward_req request) { return m_spRoomSocket->sendForward(std::move(request)); }

bool CAppSendMsg::sendSendProp(_msg_send_prop_req request) { return m_spRoomSocket->sendSendProp(std::move(request)); }

bool CAppSendMsg::sendSendMass(_msg_send_mass_req request) { return m_spRoomSocket->sendSendMass(std::move(request)); }

bool CAppSendMsg::sendRoomMic(_msg_room_mic_req request) { return m_spRoomSocket->sendRoomMic(std::move(request)); }

bool CAppSendMsg::sendRoomPropertySet(_msg_room_property_set_req request) {
    return m_spRoomSocket->sendRoomPropertySet(std::move(request));
}

bool CAppSendMsg::sendRoomBroadcastSet(_msg_room_broadcast_set_req request) {
    return m_spRoomSocket->sendRoomBroadcastSet(std::move(request));
}

bool CAppSendMsg::sendAddRoomManager(_msg_add_room_manager_req request) {
    return m_spRoomSocket->sendAddRoomManager(std::move(request));
}

bool CAppSendMsg::sendDelRoomManager(_msg_del_room_manager_req request) {
    return m_spRoomSocket->sendDelRoomManager(std::move(request));
}

bool CAppSendMsg::sendUpdateOnline(_msg_update_online_req request) {
    return m_spRoomSocket->sendUpdateOnline(std::move(request));
}

bool CAppSendMsg::sendIsOpenAudioMic(_msg_is_open_audio_mic_req request) {
    return m_spRoomSocket->sendIsOpenAudioMic(std::move(request));
}

bool CAppSendMsg::sendIsOpenVideoMic(_msg_is_open_video_mic_req request) {
    return m_spRoomSocket->sendIsOpenVideoMic(std::move(request));
}

bool CAppSendMsg::sendKickOutRoom(_msg_kick_out_room_req request) {
    return m_spRoomSocket->sendKickOutRoom(std::move(request));
}

bool CAppSendMsg::sendForbidUser(_msg_forbid_user_req request) {
    return m_spRoomSocket->sendForbidUser(std::move(request));
}

bool CAppSendMsg::sendBlackList(_msg_black_list_req request) {
    return m_spRoomSocket->sendBlackList(std::move(request));
}

bool CAppSendMsg::sendForceMicUp(_msg_force_mic_up_req request) {
    return m_spRoomSocket->sendForceMicUp(std::move(request));
}

bool CAppSendMsg::sendUserInfoSetting(_msg_user_info_setting_req request) {
    return m_spRoomSocket->sendUserInfoSetting(std::move(request));
}

bool CAppSendMsg::sendAddBanChat(_msg_add_ban_chat_req request) {
    return m_spRoomSocket->sendAddBanChat(std::move(request));
}

bool CAppSendMsg::sendDelBanChat(_msg_del_ban_chat_req request) {
    return m_spRoomSocket->sendDelBanChat(std::move(request));
}

bool CAppSendMsg::sendRedEnvelope(_msg_red_envelope_req request) {
    return m_spRoomSocket->sendRedEnvelope(std::move(request));
}

bool CAppSendMsg::sendRedEnvelopeGrab(_msg_red_envelope_grab_req request) {
    return m_spRoomSocket->sendRedEnvelopeGrab(std::move(request));
}

// This goes over the room channel, while requestUserWages, with a similar name, goes over the web
// client in AppSendMsgWeb.cpp.
bool CAppSendMsg::sendUserWages(_msg_user_wages_req request) {
    return m_spRoomSocket->sendUserWages(std::move(request));
}
