// Mic notices: a manager's forced moves, the room's mic events and each
// listed user's private mic, worded by whether the signed-in user acts, is
// acted upon, or watches.
//
// The room service and the main frame's mic handlers carry the kind of mic
// event in "action" (1 public seat, 2 private mic, 3 private mic alone or a
// video request, 4 mic queue, 5 seat taken over, 6 invitation) and its
// direction in "micstatus" (0 on, 1 off); the notices read them alike, so a
// line always says what the handler does.
#include "chat/AppChatMessage.h"

#include "channels/ChannelRecords.h"
#include "chat/ChatNotice.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <cwchar>

namespace {

using UserPtr = std::shared_ptr<CUserObj>;

enum MicKind {
    kTakenOff = 0,
    kPublicSeat = 1,
    kPrivateMic = 2,
    kPrivateAlone = 3,
    kQueue = 4,
    kTakeOver = 5,
    kInvite = 6
};
enum MicDirection { kOn = 0, kOff = 1 };

// The user's own private mic as the user list reports it.
constexpr int kStatusPrivate = 2;
constexpr int kStatusPrivateAlone = 3;

enum class Role { Actor, Target, Neither };

// Keys of the forced moves by the signed-in user's role. The keys are named
// from the other side: "WHO_FROM" when he moves someone, "FROM_WHO" when he
// is moved.
struct ForcedKeys {
    int kind;
    int direction;
    const wchar_t* byMe;
    const wchar_t* onMe;
    const wchar_t* others;
};

constexpr ForcedKeys kForcedKeys[] = {
    {kPublicSeat, kOn, L"MIC_UP_WHO_FROM", L"MIC_UP_FROM_WHO", L"MIC_UP_WHO_TO_WHO"},
    {kPublicSeat, kOff, L"MIC_DOWN_WHO_FROM", L"MIC_DOWN_FROM_WHO", L"MIC_DOWN_WHO_TO_WHO"},
    {kPrivateMic, kOn, L"MIC_PRI_UP_WHO_FROM", L"MIC_PRI_UP_FROM_WHO", L"MIC_PRI_UP_WHO_TO_WHO"},
    {kPrivateMic, kOff, L"MIC_PRI_DOWN_WHO_FROM", L"MIC_PRI_DOWN_FROM_WHO", L"MIC_PRI_DOWN_WHO_TO_WHO"},
};

int SelfId(const CAppContext& context) {
    const UserPtr self = context.getCurrentUser();
    return self ? self->getUserId() : 0;
}

Role RoleOf(int selfId, int actorId, int targetId) {
    if (selfId != 0 && selfId == actorId) return Role::Actor;
    if (selfId != 0 && selfId == targetId) return Role::Target;
    return Role::Neither;
}

}  // namespace

void CAppChatMessage::showMicUpDown(const _tagRoomMicResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const UserPtr target = room ? room->findUser(record.toid) : nullptr;
    const UserPtr actor = room ? room->findUser(record.fromid) : nullptr;
    if (!target || !actor) return;
    const ForcedKeys* keys = nullptr;
    for (const ForcedKeys& candidate : kForcedKeys) {
        if (candidate.kind == record.action && candidate.direction == record.micstatus) keys = &candidate;
    }
    if (!keys) return;
    const Role role = RoleOf(SelfId(m_context), record.fromid, record.toid);
    CChatNotice line(m_context, role == Role::Actor ? keys->byMe : role == Role::Target ? keys->onMe : keys->others);
    if (role == Role::Actor) {
        line.markup(L"<{MSG_FROM_ICO_LEVEL}>", line.userIcons(actor)).target(target);
    } else if (role == Role::Target) {
        line.markup(L"<{MSG_TO_ICO_LEVEL}>", line.userIcons(target)).actor(actor);
    } else {
        line.actor(actor).target(target);
    }
    line.text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), role == Role::Neither ? CHAT_PANE_PUBLIC : CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showMicQueueTip(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    const int status = user->getMicStatus();
    if (status != kStatusPrivate && status != kStatusPrivateAlone) return;
    const wchar_t* const key = status == kStatusPrivate ? L"MIC_TO_ON_PRI_MIC" : L"MIC_TO_ON_MIS_MIC";
    appendLine(CHAT_PANE_PRIVATE, [this, user, key] {
        CChatNotice line(m_context, key);
        line.actor(user).text(L"<{MSG_CHAT_TIME}>", getTimeText());
        return line.html();
    });
}

void CAppChatMessage::showRoomMic(const _tagRoomMicResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!room) return;
    const UserPtr target = room->findUser(record.toid);
    const UserPtr actor = room->findUser(record.fromid);
    const int selfId = SelfId(m_context);
    const Role role = RoleOf(selfId, record.fromid, record.toid);
    const bool both = target && actor;
    const bool actorIsOther = actor && record.fromid != selfId;
    const bool toMe = selfId != 0 && record.toid == selfId;
    const int kind = record.action;
    const int direction = record.micstatus;

    // Hour, minute and second run together: the id of this line's links.
    auto random = [this] {
        const std::tm now = m_localTime();
        wchar_t text[16];
        std::swprintf(text, 16, L"%02d%02d%02d", now.tm_hour, now.tm_min, now.tm_sec);
        return std::wstring(text);
    };
    auto show = [this](const wchar_t* key, const UserPtr& from, const UserPtr& to, const std::wstring& linkId,
                       int pane) {
        CChatNotice line(m_context, key);
        if (from) line.actor(from);
        if (to) line.target(to);
        line.text(L"<{MSG_CHAT_TIME}>", getTimeText());
        if (!linkId.empty()) line.text(L"<{MSG_RANDOM}>", linkId);
        appendHtml(line.html(), pane);
    };
    const int sharedPane = role == Role::Neither ? CHAT_PANE_PUBLIC : CHAT_PANE_PRIVATE;

    if (kind == kTakenOff && direction == kOff) {
        if (both) show(L"MIC_PUT_FROM_WHO", actor, target, L"", sharedPane);
    } else if (kind == kPrivateMic && direction == kOn) {
        if (actorIsOther) show(L"MIC_TO_ON_PRI_MIC", actor, nullptr, L"", CHAT_PANE_PRIVATE);
    } else if (kind == kPrivateAlone && direction == kOn) {
        if (toMe && both) {
            const std::wstring linkId = random();
            show(L"MIC_CONNECT_VIDEO", actor, nullptr, linkId, CHAT_PANE_PRIVATE);
        } else if (record.toid == 0 && actorIsOther) {
            show(L"MIC_TO_ON_MIS_MIC", actor, nullptr, L"", CHAT_PANE_PRIVATE);
        }
    } else if (kind == kPrivateAlone && direction == kOff) {
        if (toMe && both) show(L"MIC_CONNECT_REFUSED", actor, nullptr, L"", CHAT_PANE_PRIVATE);
    } else if (kind == kQueue && direction == kOn) {
        if (actor && selfId != 0 && record.fromid == selfId) {
            CChatNotice line(m_context, L"USER_LIMITS_TIP");
            line.text(L"<{MSG_LIMITS_TIP}>",
                      L"你已经进入麦序，当前位置 " + std::to_wstring(static_cast<int64_t>(record.micorders) + 1))
                .text(L"<{MSG_CHAT_TIME}>", getTimeText());
            appendHtml(line.html(), CHAT_PANE_PRIVATE);
        }
    } else if (kind == kTakeOver && direction == kOff) {
        if (both) show(L"MIC_DUO_FROM_WHO", actor, target, L"", sharedPane);
    } else if (kind == kInvite && direction == kOn) {
        if (both && role == Role::Actor) {
            show(L"CHAT_INVITE_FROM_WHO", nullptr, target, L"", CHAT_PANE_PRIVATE);
        } else if (both && role == Role::Target) {
            const std::wstring linkId = random();
            show(L"CHAT_INVITE_WHO_FROM", actor, nullptr, linkId, CHAT_PANE_PRIVATE);
        }
    } else if (kind == kInvite && direction == kOff) {
        if (both && role == Role::Target) show(L"CHAT_REFUSE_FROM_WHO", actor, nullptr, L"", CHAT_PANE_PRIVATE);
    }
}
