// The room channel's results about mic seats, the mic queue and private
// mics. The video panes and user lists follow once they exist; the main frame
// keeps the room model and the signed-in user's copy of his mic state right.
#include "frame/MainFrm.h"

#include "channels/ChannelRecords.h"
#include "core/AppContext.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"

namespace {

// Mic states of a user.
constexpr int kMicOff = 0;
constexpr int kMicPublic = 1;

std::unique_ptr<_tagRoomMicResp> TakeMicRecord(win::Payload* payload)
{
    return payload ? payload->Take<_tagRoomMicResp>() : nullptr;
}

}  // namespace

// The signed-in user exists twice, as the context's user and as his entry in
// the room: both carry the same mic state.
void CWndMainFrm::setMicState(const std::shared_ptr<CUserObj>& user, int orders, int status)
{
    if (!user) {
        return;
    }
    user->setMicOrders(orders);
    user->setMicStatus(status);
    const auto signedIn = m_context.getCurrentUser();
    if (signedIn && signedIn != user && signedIn->getUserId() == user->getUserId()) {
        signedIn->setMicOrders(orders);
        signedIn->setMicStatus(status);
    }
}

void CWndMainFrm::rebuildMicQueue(const std::vector<std::shared_ptr<CUserObj>>& queue)
{
    const auto room = m_context.getCurrentRoom();
    room->clearMicQueue();
    for (const auto& user : queue) {
        if (user) {
            room->addMicQueue(user->getUserId(), user);
        }
    }
}

ui::LRESULT CWndMainFrm::onRoomMic(UINT, WPARAM, LPARAM, bool&)
{
    const auto mic = TakeMicRecord(GetCurrentPayload());
    if (!mic || !isCurrentRoom(mic->roomid)) {
        return 0;
    }
    const auto room = m_context.getCurrentRoom();
    const auto target = room->findUser(mic->toid);
    const auto actor = room->findUser(mic->fromid);
    // Only a mic taken (0) or left (1) changes seats, except for a seat
    // handed over (5).
    if (mic->action != 5 && mic->micstatus != 0 && mic->micstatus != kMicPublic) {
        return 0;
    }
    const bool taking = mic->micstatus == 0;
    switch (mic->action) {
    case 0:
        if (mic->micstatus == kMicPublic) {
            setMicState(target, 0, kMicOff);
        }
        break;
    case 1:
    case 2:
        setMicState(actor, taking ? mic->micorders : 0, taking ? mic->action : kMicOff);
        break;
    case 3:
        if (mic->toid == 0) {
            setMicState(actor, 0, taking ? 3 : kMicOff);
        }
        break;
    case 4:
        if (actor) {
            rebuildMicQueue(mic->micsitems);
        }
        setMicState(actor, taking ? mic->micorders : 0, taking ? 4 : kMicOff);
        break;
    case 5:
        if (target && mic->micstatus == kMicPublic) {
            setMicState(target, 0, kMicOff);
        }
        setMicState(actor, mic->micorders, kMicPublic);
        break;
    case 7:
        if (!taking) {
            setMicState(actor, 0, kMicOff);
        } else if (target && target->getMicStatus() == kMicOff) {
            setMicState(target, mic->micorders, 7);
        } else if (actor && actor->getMicStatus() == kMicOff) {
            setMicState(actor, mic->micorders, 7);
        }
        break;
    default:
        break;
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onForceMicUp(UINT, WPARAM, LPARAM, bool&)
{
    const auto mic = TakeMicRecord(GetCurrentPayload());
    if (!mic || !isCurrentRoom(mic->roomid)) {
        return 0;
    }
    const auto target = m_context.getCurrentRoom()->findUser(mic->toid);
    if (!target) {
        return 0;
    }
    const bool taking = mic->micstatus == 0;
    switch (mic->action) {
    case 1:
    case 2:
        if (taking) {
            setMicState(target, mic->micorders, mic->action);
            rebuildMicQueue(mic->micsitems);
        } else if (mic->micstatus == kMicPublic) {
            setMicState(target, 0, kMicOff);
        } else {
            setMicState(target, mic->micorders, target->getMicStatus());
        }
        break;
    case 4:
        if (taking) {
            rebuildMicQueue(mic->micsitems);
            int orders = mic->micorders;
            for (const auto& queued : mic->micsitems) {
                if (queued && queued->getUserId() == mic->toid) {
                    orders = queued->getMicOrders();
                }
            }
            setMicState(target, orders, 4);
        }
        break;
    default:
        break;
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserRepairMicrop(UINT, WPARAM, LPARAM, bool&)
{
    const auto mic = TakeMicRecord(GetCurrentPayload());
    if (!mic || !isCurrentRoom(mic->roomid) || mic->action != 1) {
        return 0;
    }
    if (const auto actor = m_context.getCurrentRoom()->findUser(mic->fromid)) {
        rebuildMicQueue(mic->micsitems);
        setMicState(actor, mic->micorders, mic->action);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserSeizeMicrop(UINT, WPARAM, LPARAM, bool&)
{
    const auto mic = TakeMicRecord(GetCurrentPayload());
    if (mic && isCurrentRoom(mic->roomid) && m_context.getCurrentRoom()->findUser(mic->fromid)) {
        rebuildMicQueue(mic->micsitems);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onIsOpenAudioMic(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onIsOpenVideoMic(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onResponseInvite(UINT, WPARAM, LPARAM, bool&)
{
    return 0;
}

ui::LRESULT CWndMainFrm::onExitUserChat(UINT, WPARAM, LPARAM, bool&)
{
    const auto payload = GetCurrentPayload();
    const auto chat = payload ? payload->Take<_tagExitUserChatResp>() : nullptr;
    if (!chat || chat->micstatus != 0) {
        return 0;
    }
    const auto room = m_context.getCurrentRoom();
    const auto target = room->findUser(chat->toid);
    if (!target) {
        return 0;
    }
    setMicState(target, target->getMicOrders(), chat->micstatus);
    if (const auto actor = room->findUser(chat->fromid)) {
        setMicState(actor, actor->getMicOrders(), chat->micstatus);
    }
    return 0;
}
