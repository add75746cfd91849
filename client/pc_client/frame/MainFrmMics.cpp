// The room channel's results about mic seats, the mic queue and private
// mics: each user's mic state in the room model (and the signed-in user's
// own copy), the user lists, the video panes, the mic buttons and the chat.
#include "frame/MainFrm.h"

#include "av/AppVideo.h"
#include "av/WndVideo.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "frame/AppItems.h"
#include "frame/WndHall.h"

namespace {

// Mic states of a user.
constexpr int kMicOff = 0;
// These values are stored in the user model, and some of them also go to the hall's mic buttons;
// the buttons are only ever given off, public or queued.
constexpr int kMicPublic = 1;
constexpr int kMicPrivate = 2;
constexpr int kMicPrivateOpen = 3;
constexpr int kMicQueued = 4;
constexpr int kMicLinked = 7;

// A mic record's micstatus: going on, going off.
constexpr int kGoingOn = 0;
constexpr int kGoingOff = 1;

// Takes the mic record out of the current message's payload. A missing payload or record gives
// null, and every handler below then returns at once.
std::unique_ptr<_tagRoomMicResp> TakeMicRecord(win::Payload* payload) {
    return payload ? payload->Take<_tagRoomMicResp>() : nullptr;
}

}  // namespace

// The signed-in user exists twice, as the context's user and as his entry in
// the room: both carry the same mic state.
void CWndMainFrm::setMicState(const std::shared_ptr<CUserObj>& user, int orders, int status) {
    // A user the room could not find arrives here as null and is skipped, so callers may pass
    // lookup results unchecked.
    if (!user) {
        return;
    }
    user->setMicOrders(orders);
    user->setMicStatus(status);
    const auto signedIn = m_context.getCurrentUser();
    // The pointer check skips a second write when the room entry already is the context's object.
    // Matching on the id keeps the two copies in step.
    if (signedIn && signedIn != user && signedIn->getUserId() == user->getUserId()) {
        signedIn->setMicOrders(orders);
        signedIn->setMicStatus(status);
    }
}

// Only changes to the signed-in user move the hall's buttons, and only while the hall exists;
// other users' changes reach just the model and their rows.
void CWndMainFrm::setOwnMicButtons(const std::shared_ptr<CUserObj>& user, int state) {
    if (user && m_hall && isSignedInUser(user->getUserId())) {
        m_hall->setMicButtons(state);
    }
}

// Public mic off: the seat pane is closed, seat order and state are reset to 0 and off, the row is
// redrawn, and the buttons are reset if the user is the signed-in one.
void CWndMainFrm::takeOffPublicMic(const std::shared_ptr<CUserObj>& user) {
    if (!user) {
        return;
    }
    if (m_context.m_pVideo) {
        m_context.m_pVideo->closeMicWindow(user);
    }
    setMicState(user, 0, kMicOff);
    if (m_context.m_pItems) {
        m_context.m_pItems->updateUser(user);
    }
    setOwnMicButtons(user, kMicOff);
}

// Private mic off: like the public case, but the grid pane that openGridWindow opened is closed
// instead of a seat pane.
void CWndMainFrm::takeOffPrivateMic(const std::shared_ptr<CUserObj>& user) {
    if (!user) {
        return;
    }
    setMicState(user, 0, kMicOff);
    if (m_context.m_pItems) {
        m_context.m_pItems->updateUser(user);
    }
    if (m_context.m_pVideo) {
        m_context.m_pVideo->closeGridWindow(user);
    }
    setOwnMicButtons(user, kMicOff);
}

// A user onto a public or linked mic: his state, his row, his pane.
void CWndMainFrm::putOnMic(const std::shared_ptr<CUserObj>& user, int orders, int status) {
    // A linked user (state 7) still gets the public button set, because the buttons only know off,
    // public and queued.
    setMicState(user, orders, status);
    if (m_context.m_pItems) {
        m_context.m_pItems->updateUser(user);
    }
    if (m_context.m_pVideo) {
        m_context.m_pVideo->openMicWindow(user);
    }
    setOwnMicButtons(user, kMicPublic);
}

// Needs a current room. The room's queue is emptied and refilled in the record's order, keyed by
// user id, with null entries skipped. The list view is then rebuilt from the room.
void CWndMainFrm::rebuildMicQueue(const std::vector<std::shared_ptr<CUserObj>>& queue) {
    const auto room = m_context.getCurrentRoom();
    room->clearMicQueue();
    for (const auto& user : queue) {
        if (user) {
            room->addMicQueue(user->getUserId(), user);
        }
    }
    if (m_context.m_pItems) {
        m_context.m_pItems->rebuildMicQueue();
    }
}

// Every mic record for the current room is first shown in the chat, whatever its action. The
// action then picks the change: toid is the user acted on and fromid the one acting. A micstatus
// other than 0 or 1 counts as neither on nor off.
ui::LRESULT CWndMainFrm::onRoomMic(UINT, WPARAM, LPARAM, bool&) {
    const auto mic = TakeMicRecord(GetCurrentPayload());
    if (!mic || !isCurrentRoom(mic->roomid)) {
        return 0;
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRoomMic(*mic);
    }
    const auto room = m_context.getCurrentRoom();
    const auto target = room->findUser(mic->toid);
    const auto actor = room->findUser(mic->fromid);
    const bool on = mic->micstatus == kGoingOn;
    const bool off = mic->micstatus == kGoingOff;
    switch (mic->action) {
        // Action 0 only ever takes the target (toid) off a public mic; a going-on record changes
        // nothing.
        case 0:
            if (off) {
                takeOffPublicMic(target);
            }
            break;
        // Action 1 is the actor going onto or off a public mic himself. Going on needs the actor
        // found in the room; going off with an unknown actor ends in takeOffPublicMic's null
        // check.
        case 1:
            if (on && actor) {
                putOnMic(actor, mic->micorders, kMicPublic);
            } else if (off) {
                takeOffPublicMic(actor);
            }
            break;
        case 2:
        case 3:
            // Action 3 counts only when toid is 0. On going on, action 2 with micorders 3 stores
            // orders 3 and state 2, while action 3 stores orders 0 and state 3.
            if (mic->action == 3 && mic->toid != 0) {
                break;
            }
            if (on && actor) {
                setMicState(actor, mic->action == 2 ? mic->micorders : 0,
                            mic->action == 2 ? kMicPrivate : kMicPrivateOpen);
                if (m_context.m_pItems) {
                    m_context.m_pItems->updateUser(actor);
                }
                // Only the signed-in user's own client changes its buttons and opens his grid
                // pane; for others only the row changes.
                if (isSignedInUser(actor->getUserId())) {
                    setOwnMicButtons(actor, kMicPublic);
                    if (m_context.m_pVideo) {
                        m_context.m_pVideo->openGridWindow(actor);
                    }
                }
            } else if (off) {
                takeOffPrivateMic(actor);
            }
            break;
        case 4:
            // Queue changes need a known actor and a clear on or off. Going off first drops him
            // from the list view. The room queue is then rebuilt from the record, and he is set to
            // queued with his order, or to off with 0.
            if (!actor || (!on && !off)) {
                break;
            }
            if (off && m_context.m_pItems) {
                m_context.m_pItems->removeFromMicQueue(mic->fromid);
            }
            rebuildMicQueue(mic->micsitems);
            setMicState(actor, on ? mic->micorders : 0, on ? kMicQueued : kMicOff);
            if (m_context.m_pItems) {
                m_context.m_pItems->updateUser(actor);
            }
            setOwnMicButtons(actor, on ? kMicQueued : kMicOff);
            break;
        case 5:
            // The target is taken off only on going off. The actor becomes public with the
            // record's seat in both cases, but his queue entry, pane, row and buttons change only
            // when micstatus is off.
            if (target && off) {
                takeOffPublicMic(target);
            }
            if (actor) {
                setMicState(actor, mic->micorders, kMicPublic);
                if (off) {
                    if (m_context.m_pItems) {
                        m_context.m_pItems->removeFromMicQueue(actor->getUserId());
                    }
                    if (m_context.m_pVideo) {
                        m_context.m_pVideo->openMicWindow(actor);
                    }
                    if (m_context.m_pItems) {
                        m_context.m_pItems->updateUser(actor);
                    }
                    setOwnMicButtons(actor, kMicPublic);
                }
            }
            break;
        case 7:
            if (on) {
                // The first of the two found off the mics, toid first.
                if (target && target->getMicStatus() == kMicOff) {
                    putOnMic(target, mic->micorders, kMicLinked);
                } else if (actor && actor->getMicStatus() == kMicOff) {
                    putOnMic(actor, mic->micorders, kMicLinked);
                }
            } else if (off) {
                // Going off takes only the actor (fromid) off; the target's state is left as it
                // is.
                takeOffPublicMic(actor);
            }
            break;
        case 8:
            // Action 8 opens the actor's grid pane only on the client of the signed-in target.
            if (target && actor && isSignedInUser(target->getUserId()) && m_context.m_pVideo) {
                m_context.m_pVideo->openGridWindow(actor);
            }
            break;
        default:
            break;
    }
    return 0;
}

// Forced mic changes apply to the target (toid): action 1 is a public seat, 2 a private mic and 4
// the queue. The chat line is shown before the target is looked up, so it appears even when the
// target is not in the room.
ui::LRESULT CWndMainFrm::onForceMicUp(UINT, WPARAM, LPARAM, bool&) {
    const auto mic = TakeMicRecord(GetCurrentPayload());
    if (!mic || !isCurrentRoom(mic->roomid)) {
        return 0;
    }
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showMicUpDown(*mic);
    }
    const auto room = m_context.getCurrentRoom();
    const auto target = room->findUser(mic->toid);
    if (!target) {
        return 0;
    }
    const bool on = mic->micstatus == kGoingOn;
    const bool off = mic->micstatus == kGoingOff;
    if (mic->action == 1 || mic->action == 2) {
        // For actions 1 and 2 the seat order is stored first with the state kept. The on branches
        // below then set the state, and the off branches reset both.
        setMicState(target, mic->micorders, target->getMicStatus());
    }
    if (mic->action == 1 && on) {
        setMicState(target, mic->micorders, kMicPublic);
        if (m_context.m_pItems) {
            m_context.m_pItems->removeFromMicQueue(mic->toid);
        }
        // The seat's occupant makes room; the queue is rebuilt only then.
        CWndVideo* seat = m_context.m_pVideo ? m_context.m_pVideo->getMicWindow(mic->micorders) : nullptr;
        // A seat pane showing user id 0 is empty; then nobody is moved off and the queue is left
        // unchanged. If the occupant is no longer in the room, the queue is still rebuilt.
        if (seat && seat->getUserId() != 0) {
            if (const auto occupant = room->findUser(seat->getUserId())) {
                m_context.m_pVideo->closeMicWindow(occupant);
                setMicState(occupant, 0, kMicOff);
                if (m_context.m_pItems) {
                    m_context.m_pItems->updateUser(occupant);
                }
            }
            rebuildMicQueue(mic->micsitems);
        }
        if (m_context.m_pVideo) {
            m_context.m_pVideo->openMicWindow(target);
        }
        if (m_context.m_pItems) {
            m_context.m_pItems->updateUser(target);
        }
        setOwnMicButtons(target, kMicPublic);
    } else if (mic->action == 1 && off) {
        takeOffPublicMic(target);
    } else if (mic->action == 2 && on) {
        setMicState(target, mic->micorders, kMicPrivate);
        if (m_context.m_pItems) {
            m_context.m_pItems->removeFromMicQueue(mic->toid);
        }
        rebuildMicQueue(mic->micsitems);
        if (m_context.m_pItems) {
            m_context.m_pItems->updateUser(target);
        }
        if (isSignedInUser(target->getUserId())) {
            setOwnMicButtons(target, kMicPublic);
            if (m_context.m_pVideo) {
                m_context.m_pVideo->openGridWindow(target);
            }
        }
    } else if (mic->action == 2 && off) {
        takeOffPrivateMic(target);
    } else if (mic->action == 4 && on) {
        // The queue is rebuilt here inline, so the target's order can come from his own entry. For
        // example, micorders 5 with his queued entry at order 2 leaves him at 2; if he is not
        // listed he keeps 5.
        room->clearMicQueue();
        setMicState(target, mic->micorders, kMicQueued);
        for (const auto& queued : mic->micsitems) {
            if (!queued) {
                continue;
            }
            room->addMicQueue(queued->getUserId(), queued);
            if (queued->getUserId() == mic->toid) {
                setMicState(target, queued->getMicOrders(), kMicQueued);
            }
        }
        if (m_context.m_pItems) {
            m_context.m_pItems->rebuildMicQueue();
        }
        setOwnMicButtons(target, kMicQueued);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onUserRepairMicrop(UINT, WPARAM, LPARAM, bool&) {
    const auto mic = TakeMicRecord(GetCurrentPayload());
    // Only action 1 is handled, and the state is set to the action value, so the actor always ends
    // with state 1, public.
    if (!mic || !isCurrentRoom(mic->roomid) || mic->action != 1) {
        return 0;
    }
    const auto room = m_context.getCurrentRoom();
    const auto actor = room->findUser(mic->fromid);
    if (!actor) {
        return 0;
    }
    room->clearMicQueue();
    setMicState(actor, mic->micorders, mic->action);
    for (const auto& queued : mic->micsitems) {
        if (queued) {
            room->addMicQueue(queued->getUserId(), queued);
        }
    }
    if (m_context.m_pItems) {
        // He is removed from the list view before it is rebuilt from the room's queue, and his row
        // is redrawn last with his new state.
        m_context.m_pItems->removeFromMicQueue(mic->fromid);
        m_context.m_pItems->rebuildMicQueue();
        m_context.m_pItems->updateUser(actor);
    }
    if (m_context.m_pVideo) {
        m_context.m_pVideo->openMicWindow(actor);
    }
    setOwnMicButtons(actor, kMicPublic);
    return 0;
}

ui::LRESULT CWndMainFrm::onUserSeizeMicrop(UINT, WPARAM, LPARAM, bool&) {
    const auto mic = TakeMicRecord(GetCurrentPayload());
    // Only the queue is rebuilt, and only when the actor is in the room; no user's mic state
    // changes here.
    if (mic && isCurrentRoom(mic->roomid) && m_context.getCurrentRoom()->findUser(mic->fromid)) {
        rebuildMicQueue(mic->micsitems);
    }
    return 0;
}

namespace {

// The user a microphone or camera switch is about: the signed-in user's own
// object when it is he, else his entry in the room.
std::shared_ptr<CUserObj> SwitchedUser(CAppContext& context, int userid) {
    // The signed-in user's own object is preferred, so a switch he makes reaches the copy the
    // context holds. Without a current room, other users give null.
    const auto signedIn = context.getCurrentUser();
    if (signedIn && signedIn->getUserId() == userid) {
        return signedIn;
    }
    const auto room = context.getCurrentRoom();
    return room ? room->findUser(userid) : nullptr;
}

}  // namespace

ui::LRESULT CWndMainFrm::onIsOpenAudioMic(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    // wParam carries the room id and lParam the user id. The pane takes its audio state from the
    // user object found.
    if (!isCurrentRoom(static_cast<int>(wParam)) || !m_context.m_pVideo) {
        return 0;
    }
    if (const auto user = SwitchedUser(m_context, static_cast<int>(lParam))) {
        m_context.m_pVideo->setUserAudioState(user);
    }
    return 0;
}

ui::LRESULT CWndMainFrm::onIsOpenVideoMic(UINT, WPARAM wParam, LPARAM lParam, bool&) {
    if (!isCurrentRoom(static_cast<int>(wParam)) || !m_context.m_pVideo) {
        return 0;
    }
    if (const auto user = SwitchedUser(m_context, static_cast<int>(lParam))) {
        m_context.m_pVideo->setUserVideoState(user);
    }
    return 0;
}

// The message is accepted and has no effect.
ui::LRESULT CWndMainFrm::onResponseInvite(UINT, WPARAM, LPARAM, bool&) { return 0; }

ui::LRESULT CWndMainFrm::onExitUserChat(UINT, WPARAM, LPARAM, bool&) {
    // Only records with micstatus 0 pass, so the target and, if found, the actor both end in state
    // 0, off, with their seat orders kept. Rows and panes are not redrawn here.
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
