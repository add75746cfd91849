// Mic changes with the mic queue as the service lists it, private-mic
// answers, and the microphone and camera switches.
#include "channels/ChannelHost.h"
#include "channels/ChannelMessages.h"
#include "channels/ReplyMembers.h"
#include "channels/RoomDispatch.h"
#include "channels/RoomDispatchRecords.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

void CRoomDispatch::onRoomMic(const Json::Value& data) { onMicChange(data, WM_ROOM_MIC, false); }

void CRoomDispatch::onForceMicUp(const Json::Value& data) { onMicChange(data, WM_FORCE_MIC_UP, false); }

void CRoomDispatch::onUserRepairMicrop(const Json::Value& data) {
    // Repair and seize replies are posted only when their "roomid" names the current room, while
    // room-mic and forced-mic replies above are posted for any room.
    if (currentRoomNamed(ReadInt(data, "roomid"))) onMicChange(data, WM_USER_REPAIR_MICROP, false);
}

void CRoomDispatch::onUserSeizeMicrop(const Json::Value& data) {
    // With seize set, the record carries only the actor and room, and the mic queue comes from
    // "micsitems" alone.
    if (currentRoomNamed(ReadInt(data, "roomid"))) onMicChange(data, WM_USER_SEIZE_MICROP, true);
}

// The listed users are new objects for the record only; the main frame
// rebuilds the room's mic queue from them.
void CRoomDispatch::onMicChange(const Json::Value& data, win::UINT message, bool seize) {
    _tagRoomMicResp record = ReadRoomMicResp(data, seize);
    // Elements of "micsitems" that are not objects are dropped by ReadRoomUsers before the queue
    // is built.
    collectUsers(ReadRoomUsers(data["micsitems"]), record.micsitems);
    postRecord(message, std::move(record));
}

void CRoomDispatch::onResponseInvite(const Json::Value& data) {
    _tagResponseInviteResp record = ReadResponseInviteResp(data);
    // A private-mic answer for another room is dropped without a message.
    if (currentRoomNamed(record.roomid)) postRecord(WM_RESPONSE_INVITE, std::move(record));
}

void CRoomDispatch::onExitUserChat(const Json::Value& data) {
    _tagExitUserChatResp record = ReadExitUserChatResp(data);
    if (currentRoomNamed(record.roomid)) postRecord(WM_EXIT_USER_CHAT, std::move(record));
}

void CRoomDispatch::onIsOpenAudioMic(const Json::Value& data) {
    onOpenSwitch(data, WM_IS_OPEN_AUDIO_MIC, &CUserObj::setOpenAudio);
}

void CRoomDispatch::onIsOpenVideoMic(const Json::Value& data) {
    onOpenSwitch(data, WM_IS_OPEN_VIDEO_MIC, &CUserObj::setOpenVideo);
}

// Shared by the microphone and camera switches; the setter picks which of the user's flags
// "status" writes.
void CRoomDispatch::onOpenSwitch(const Json::Value& data, win::UINT message, void (CUserObj::*setter)(bool)) {
    const int userid = ReadInt(data, "userid");
    const int roomid = ReadInt(data, "roomid");
    const bool status = ReadBool(data, "status");
    // The signed-in user is matched first; otherwise the user in the current room's list is
    // updated, and if neither exists the model stays unchanged.
    if (const std::shared_ptr<CUserObj> self = selfWithId(userid)) {
        ((*self).*setter)(status);
    } else if (const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom()) {
        if (const std::shared_ptr<CUserObj> user = room->findUser(userid)) ((*user).*setter)(status);
    }
    // Posted in every case, carrying only the room and user ids; the new status reaches the
    // windows through the user object.
    postValues(message, ToWParam(roomid), userid);
}
