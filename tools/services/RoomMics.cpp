/*
 * Runs the room's microphones: a fixed row of public seats (Room::seats, where 0 marks an empty
 * seat), a queue of users waiting for a seat (Room::queue), and private mic states kept in each
 * Presence. roomMic serves a user's requests about himself, and forceMicUp serves staff acting on
 * others. Both update seats, queue and presence together, then broadcast a change built by
 * micChange, which always carries the current queue. Whenever a seat is freed, promoteFromQueue
 * moves the head of the queue onto it.
 */
#include "RoomService.h"

#include "JsonRead.h"
#include "WorldJson.h"

#include <algorithm>

namespace services {

namespace {

// Mic kinds of a mic request ("type") and of a mic change ("action").
enum MicKind {
    PublicSeat = 1,
    // PrivateMic and PrivateAlone equal OnPrivate and OnPrivateAlone, so roomMic stores the kind
    // itself as micstatus.
    PrivateMic = 2,
    PrivateAlone = 3,
    PublicMic = 4,
    Invite = 6,
    InviteAnswer = 7,
    Watch = 8
};
// "micstatus" of a mic change: going on or going off.
enum MicDirection { GoingOn = 0, GoingOff = 1 };
// A user's mic state.
enum MicState { Off = 0, OnPublicSeat = 1, OnPrivate = 2, OnPrivateAlone = 3, Queued = 4 };

// Linear scan over all seats; returns the first index holding userid, or -1 when none does.
int seatOf(const Room& room, int userid) {
    for (int seat = 0; seat < Room::kSeats; ++seat)
        if (room.seats[seat] == userid) return seat;
    return -1;
}

// Looks for userid 0, the empty-seat mark, so it gives the lowest empty seat; join refuses userid
// 0, so no real user matches.
int freeSeat(const Room& room) { return seatOf(room, 0); }

bool isQueued(const Room& room, int userid) {
    return std::find(room.queue.begin(), room.queue.end(), userid) != room.queue.end();
}

}  // namespace

// Built after the seats and queue have changed, since "micsitems" snapshots the queue at call
// time.
Json::Value RoomService::micChange(const Room& room, int toid, int fromid, int action, int micstatus, int micorders) {
    Json::Value data = replyData(0);
    data["toid"] = toid;
    data["fromid"] = fromid;
    data["roomid"] = room.roomid;
    data["action"] = action;
    data["micstatus"] = micstatus;
    data["micorders"] = micorders;
    data["micsitems"] = queueItems(room);
    return data;
}

// Fills at most one seat per call: the front of the queue takes the lowest free seat. Example:
// seats full except 2 and queue [7, 9]: 7 gets seat 2, then renumbering moves 9 to position 0.
// Does nothing when no seat is free or the queue is empty.
void RoomService::promoteFromQueue(Room& room, Outbox& out) {
    const int seat = freeSeat(room);
    if (seat < 0 || room.queue.empty()) return;
    const int next = room.queue.front();
    room.queue.erase(room.queue.begin());
    room.seats[seat] = next;
    room.present[next].micstatus = OnPublicSeat;
    room.present[next].micorders = seat;
    room.present[next].takeMic();
    renumberQueue(room);
    sendToRoom(room, "_msg_room_mic_resp", micChange(room, 0, next, OnPublicSeat, GoingOn, seat), out);
}

void RoomService::roomMic(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    Presence& self = room.present[actor.userid];
    const int kind = readInt(data, "type");
    const int action = readInt(data, "action");
    const int toid = readInt(data, "toid");
    const char* const type = "_msg_room_mic_resp";

    // A user already seated or queued cannot ask again. Otherwise he takes the lowest free seat,
    // or joins the back of the queue, where renumberQueue sets his micorders to his queue index
    // before the broadcast.
    if (kind == PublicMic && action == GoingOn) {
        if (seatOf(room, actor.userid) >= 0 || isQueued(room, actor.userid)) return refuse(actor, out);
        const int seat = freeSeat(room);
        if (seat >= 0) {
            room.seats[seat] = actor.userid;
            self.micstatus = OnPublicSeat;
            self.micorders = seat;
            self.takeMic();
            return sendToRoom(room, type, micChange(room, 0, actor.userid, OnPublicSeat, GoingOn, seat), out);
        }
        room.queue.push_back(actor.userid);
        renumberQueue(room);
        return sendToRoom(room, type, micChange(room, 0, actor.userid, Queued, GoingOn, self.micorders), out);
    }
    // A seated user leaves his seat by either kind; only the queue kind
    // leaves the queue.
    const bool leavesSeat = kind == PublicSeat && seatOf(room, actor.userid) >= 0;
    // Going off with the seat kind is handled here only for a seated user; otherwise it falls
    // through to the relay at the end. A seated user's seat is freed and announced, then handed to
    // the queue.
    if ((kind == PublicMic || leavesSeat) && action == GoingOff) {
        const int seat = seatOf(room, actor.userid);
        if (seat >= 0) {
            room.seats[seat] = 0;
            self.micstatus = Off;
            self.micorders = 0;
            sendToRoom(room, type, micChange(room, 0, actor.userid, OnPublicSeat, GoingOff, seat), out);
            return promoteFromQueue(room, out);
        }
        // Not seated: the request must come from a queued user, who leaves the queue, and the rest
        // are renumbered so positions stay 0, 1, 2.
        if (!isQueued(room, actor.userid)) return refuse(actor, out);
        room.leaveMics(actor.userid);
        self.micstatus = Off;
        self.micorders = 0;
        renumberQueue(room);
        return sendToRoom(room, type, micChange(room, 0, actor.userid, Queued, GoingOff, 0), out);
    }
    if (kind == PrivateMic || kind == PrivateAlone) {
        // Example: PrivateAlone (3) going on stores state 3, OnPrivateAlone, and going off stores
        // Off. A private-alone change is announced with toid 0.
        self.micstatus = action == GoingOn ? kind : Off;
        self.micorders = 0;
        if (action == GoingOn) self.takeMic();
        return sendToRoom(room, type, micChange(room, kind == PrivateAlone ? 0 : toid, actor.userid, kind, action, 0),
                          out);
    }
    // From here on toid must be present in the room.
    if (!room.present.count(toid)) return refuse(actor, out);
    if (kind == Invite && action == GoingOn)
        return sendToRoom(room, type, micChange(room, toid, actor.userid, Invite, GoingOn, 0), out);
    // Cancelling an invite and accepting one share a reply, where "action" carries whether it was
    // accepted. An acceptance also broadcasts a watch change between the two users.
    if ((kind == Invite && action == GoingOff) || (kind == InviteAnswer && action == GoingOn)) {
        const bool accepted = kind == InviteAnswer;
        Json::Value answer = replyData(0);
        answer["toid"] = toid;
        answer["fromid"] = actor.userid;
        answer["roomid"] = room.roomid;
        answer["micstatus"] = accepted ? OnPrivateAlone : Off;
        answer["action"] = accepted;
        sendToRoom(room, "_msg_response_invite_resp", answer, out);
        if (accepted) sendToRoom(room, type, micChange(room, toid, actor.userid, Watch, GoingOn, 0), out);
        return;
    }
    if (kind == InviteAnswer && action == GoingOff) {
        Json::Value ended = replyData(0);
        ended["toid"] = toid;
        ended["fromid"] = actor.userid;
        ended["roomid"] = room.roomid;
        ended["micstatus"] = Off;
        return sendToRoom(room, "_msg_exit_user_chat_resp", ended, out);
    }
    // Any other kind and action pair, such as Watch, is relayed as given.
    sendToRoom(room, type, micChange(room, toid, actor.userid, kind, action, 0), out);
}

void RoomService::forceMicUp(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    const int kind = readInt(data, "type");
    const int action = readInt(data, "action");
    const int micpos = readInt(data, "micpos");
    // Staff may act on themselves only if canManage allows it, and on others only when they
    // outrank them at temp-manager rank or higher.
    if (!room.present.count(toid) ||
        !(toid == actor.userid ? room.canManage(toid) : outranks(room, actor.userid, toid, 1)))
        return refuse(actor, out);
    Presence& target = room.present[toid];
    const char* const type = "_msg_force_mic_up_resp";

    if (kind == PublicSeat && action == GoingOn) {
        // micpos must be a real seat index, 0 to kSeats - 1.
        if (micpos < 0 || micpos >= Room::kSeats) return refuse(actor, out);
        room.leaveMics(toid);
        // A user already in that seat is set off the mic, not requeued.
        if (const int occupant = room.seats[micpos]) {
            room.present[occupant].micstatus = Off;
            room.present[occupant].micorders = 0;
        }
        room.seats[micpos] = toid;
        target.micstatus = OnPublicSeat;
        target.micorders = micpos;
        target.takeMic();
        // Renumbered because toid may have left the queue above.
        renumberQueue(room);
        return sendToRoom(room, type, micChange(room, toid, actor.userid, PublicSeat, GoingOn, micpos), out);
    }
    if (kind == PublicSeat && action == GoingOff) {
        const int seat = seatOf(room, toid);
        if (seat < 0) return refuse(actor, out);
        room.seats[seat] = 0;
        target.micstatus = Off;
        target.micorders = 0;
        sendToRoom(room, type, micChange(room, toid, actor.userid, PublicSeat, GoingOff, seat), out);
        // The freed seat goes to the head of the queue.
        return promoteFromQueue(room, out);
    }
    if (kind == PrivateMic) {
        room.leaveMics(toid);
        renumberQueue(room);
        target.micstatus = action == GoingOn ? OnPrivate : Off;
        target.micorders = 0;
        if (action == GoingOn) target.takeMic();
        return sendToRoom(room, type, micChange(room, toid, actor.userid, PrivateMic, action, 0), out);
    }
    if (kind == PublicMic) {
        room.leaveMics(toid);
        if (action == GoingOn) {
            // Inserts toid at queue position micpos clamped to 0..size. micpos -3 goes first, and
            // micpos 10 with two users queued goes last, at 2.
            const auto at =
                std::clamp<std::size_t>(static_cast<std::size_t>(std::max(micpos, 0)), 0, room.queue.size());
            room.queue.insert(room.queue.begin() + static_cast<std::ptrdiff_t>(at), toid);
        } else {
            target.micstatus = Off;
            target.micorders = 0;
        }
        renumberQueue(room);
        // After renumberQueue, target.micorders holds his new queue index, which this message
        // reports.
        return sendToRoom(room, type, micChange(room, toid, actor.userid, PublicMic, action, target.micorders), out);
    }
    // Any other kind is refused.
    refuse(actor, out);
}

void RoomService::openAudio(const Actor& actor, const Json::Value& data, Outbox& out) {
    switchMedia(actor, data, true, out);
}

void RoomService::openVideo(const Actor& actor, const Json::Value& data, Outbox& out) {
    switchMedia(actor, data, false, out);
}

// Shared by openAudio and openVideo. A user may switch his own media, and staff from temp manager
// up may switch a user they outrank. The conditional picks which presence field receives the
// status.
void RoomService::switchMedia(const Actor& actor, const Json::Value& data, bool audio, Outbox& out) {
    Room& room = *actor.room;
    const int toid = readInt(data, "toid");
    if (!room.present.count(toid) || (toid != actor.userid && !outranks(room, actor.userid, toid, 1)))
        return refuse(actor, out);
    const bool status = readBool(data, "status");
    (audio ? room.present[toid].openaudio : room.present[toid].openvideo) = status;
    Json::Value changed = replyData(0);
    changed["userid"] = toid;
    changed["roomid"] = room.roomid;
    changed["status"] = status;
    sendToRoom(room, audio ? "_msg_is_open_audio_mic_resp" : "_msg_is_open_video_mic_resp", changed, out);
}

}  // namespace services
