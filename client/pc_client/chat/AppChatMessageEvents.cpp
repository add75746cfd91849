// Room events as notice lines: departures and sanctions, manager roles and
// chat bans, level changes, exchanges, cars, red envelopes, the turntable,
// the room's notices and greeting and the service's broadcasts.
#include "chat/AppChatMessage.h"

#include "channels/ChannelRecords.h"
#include "chat/ChatNotice.h"
#include "chat/ChatSanitizer.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "core/IconSnippets.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "webapi/WebsRecords.h"

namespace {

// A turntable result longer than this is cut: a draw never gives so many
// prizes, and the horn pane would have to lay out a line of any length.
constexpr size_t kMaxRotaryEntries = 100;

using UserPtr = std::shared_ptr<CUserObj>;

// Carries the two users an event names, both looked up in the current room; it tests true only
// when both were found, so an event whose actor or target is not in the room model writes nothing.
struct Pair {
    UserPtr actor;
    UserPtr target;
    explicit operator bool() const { return actor && target; }
};

// With no current room it returns an empty pair; otherwise a user that findUser does not return
// leaves that slot null, which makes the pair false.
Pair FindPair(const CAppContext& context, int actorId, int targetId) {
    const std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    if (!room) return {};
    return {room->findUser(actorId), room->findUser(targetId)};
}

// Lines the signed-in user takes part in go to his private pane, lines
// between others to the public one.
int PaneOf(const CAppContext& context, int actorId, int targetId) {
    const UserPtr self = context.getCurrentUser();
    const int selfId = self ? self->getUserId() : 0;
    // A selfId of 0, meaning nobody is signed in, always picks the public pane. Example: self 42,
    // actor 42, target 7 gives the private pane; actor 9, target 7 gives the public pane.
    return selfId != 0 && (selfId == actorId || selfId == targetId) ? CHAT_PANE_PRIVATE : CHAT_PANE_PUBLIC;
}

// Another user put out of the room by a manager: both still in the room.
void ShowSanction(CAppChatMessage& chat, CAppContext& context, const wchar_t* key, int actorId, int targetId) {
    const Pair pair = FindPair(context, actorId, targetId);
    if (!pair) return;
    CChatNotice line(context, key);
    line.target(pair.target).actor(pair.actor).text(L"<{MSG_CHAT_TIME}>", chat.getTimeText());
    // Unlike role changes, sanctions go to the private pane whoever took part.
    chat.appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

// A role or chat ban given or taken, once the room model shows it.
void ShowRoleChange(CAppChatMessage& chat, CAppContext& context, const wchar_t* key, int actorId, int targetId,
                    bool levelName) {
    const Pair pair = FindPair(context, actorId, targetId);
    if (!pair) return;
    CChatNotice line(context, key);
    line.target(pair.target);
    // Only manager changes pass true and put the target's level name in; chat bans pass false and
    // leave that placeholder alone.
    if (levelName) line.text(L"<{MSG_TO_USER_LEVEL_NAME}>", pair.target->getLevelName());
    line.actor(pair.actor).text(L"<{MSG_CHAT_TIME}>", chat.getTimeText());
    // Here the pane depends on the parties: the private pane if the signed-in user is actor or
    // target, the public pane otherwise.
    chat.appendHtml(line.html(), PaneOf(context, actorId, targetId));
}

}  // namespace

void CAppChatMessage::showUserLeave(std::shared_ptr<CUserObj> user) {
    const UserPtr self = m_context.getCurrentUser();
    // Bit 10 of the signed-in user's options also stops entering lines in showUserEnter. Robots
    // and users whose online status is still nonzero get no departure line.
    if (!user || (self && self->testBit10(self->getUserAttr())) || user->getOnlineStatus() || user->isRobot()) return;
    CChatNotice line(m_context, L"USER_LEAVE_ROOM_TIP");
    // The icons are built by the notice itself from the leaving user's object, before the name and
    // id are filled in.
    line.markup(L"<{MSG_TO_ICO_LEVEL}>", line.userIcons(user))
        .text(L"<{MSG_TO_USER_NAME}>", user->getUserName())
        .number(L"<{MSG_TO_USER_ID}>", user->getUserId());
    appendHtml(line.html(), CHAT_PANE_PUBLIC);
}

void CAppChatMessage::showUserKicked(const _tagKickOutRoomResp& record) {
    // Kick, blacklist and ban records all name the manager in userid and the sanctioned user in
    // toid.
    ShowSanction(*this, m_context, L"USER_KICKE_ROOM_TIP", record.userid, record.toid);
}

void CAppChatMessage::showUserBlacklisted(const _tagBlackListResp& record) {
    ShowSanction(*this, m_context, L"USER_BLACK_ROOM_TIP", record.userid, record.toid);
}

void CAppChatMessage::showUserBanned(const _tagForbidUserResp& record) {
    ShowSanction(*this, m_context, L"USER_BANLOGON_ROOM_TIP", record.userid, record.toid);
}

void CAppChatMessage::showManagerAdded(const _tagRoomManagerResp& record) {
    // manage 0 picks the manager key and 1 the temporary-manager key; any other value writes
    // nothing.
    if (record.manage == 0 || record.manage == 1)
        ShowRoleChange(*this, m_context, record.manage == 0 ? L"USER_ADD_MANAGE_TIP" : L"USER_ADD_TEMP_MANAGE_TIP",
                       record.userid, record.toid, true);
}

void CAppChatMessage::showManagerRemoved(const _tagRoomManagerResp& record) {
    if (record.manage == 0 || record.manage == 1)
        ShowRoleChange(*this, m_context, record.manage == 0 ? L"USER_DEL_MANAGE_TIP" : L"USER_DEL_TEMP_MANAGE_TIP",
                       record.userid, record.toid, true);
}

void CAppChatMessage::showChatBanned(const _tagBanChatResp& record) {
    // Ban records name the manager in fromid, not userid as sanction records do.
    ShowRoleChange(*this, m_context, L"USER_ADD_BANNED_TIP", record.fromid, record.toid, false);
}

void CAppChatMessage::showChatUnbanned(const _tagBanChatResp& record) {
    ShowRoleChange(*this, m_context, L"USER_DEL_BANNED_TIP", record.fromid, record.toid, false);
}

void CAppChatMessage::showChatRefused(int toid, int fromid) {
    const UserPtr self = m_context.getCurrentUser();
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const UserPtr refuser = room ? room->findUser(fromid) : nullptr;
    // Only the user named by toid sees the refusal, and only while the refuser is still in the
    // room.
    if (!self || self->getUserId() != toid || !refuser) return;
    CChatNotice line(m_context, L"CHAT_REFUSE_FROM_WHO");
    // The refuser fills the target slot; the line has no actor.
    line.target(refuser).text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showLevelUp(std::shared_ptr<CUserObj> user) {
    const UserPtr self = m_context.getCurrentUser();
    if (!user) return;
    // With nobody signed in, every level-up is treated as another user's.
    const bool own = self && self->getUserId() == user->getUserId();
    CChatNotice line(m_context, own ? L"USER_UPDATE_LEVEL_TIP" : L"USER_UPDATE_TO_LEVEL_TIP");
    // Another user's line names him by id and name; the user's own line carries only the new level
    // name.
    if (!own)
        line.number(L"<{MSG_FROM_USER_ID}>", user->getUserId()).text(L"<{MSG_FROM_USER_NAME}>", user->getUserName());
    line.text(L"<{MSG_USER_LEVEL_NAME}>", user->getLevelName()).text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showExchange(const _msg_money_exchange_resp& record) {
    CAppConfig* config = m_context.m_pConfig;
    const UserPtr self = m_context.getCurrentUser();
    // A reply without the balance leaves the user's balance as it was.
    const int64_t money = record.usermoney.value_or(self ? self->getUserMoney() : 0);
    CChatNotice line(m_context, L"USER_EXCHANGE_TIP");
    line.text(L"<{MSG_APP_MINUTE}>", config ? config->getAppMinute() : std::wstring())
        .number(L"<{MSG_USER_AMOUNT}>", record.amount)
        .text(L"<{MSG_APP_MONEY}>", config ? config->getAppMoney() : std::wstring())
        .number(L"<{MSG_USER_MONEY}>", money)
        .text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showCarPurchased(const std::wstring& carName) {
    CChatNotice line(m_context, L"USER_CAR_PURCHASE_TIP");
    line.text(L"<{MSG_USER_CAR_NAME}>", carName).text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showCarStarted(const std::wstring& carName) {
    CChatNotice line(m_context, L"USER_CAR_START_TIP");
    line.text(L"<{MSG_USER_CAR_NAME}>", carName).text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showCarRefuel(const std::wstring&, int) {}

void CAppChatMessage::showRedEnvelopeSent(const _tagRedEnvelopeResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const UserPtr sender = room ? room->findUser(record.userid) : nullptr;
    if (!sender) return;
    CChatNotice line(m_context, L"USER_SEND_RED_ENVELOPE");
    // A sender the room hides from this user is shown as a mystery actor, but his envelope picture
    // still comes from his user object.
    if (room->isUserVisible(sender))
        line.actor(sender);
    else
        line.mysteryActor();
    // status 1 picks the first wording; any other status picks the second.
    line.text(L"<{MSG_SEND_TYPE}>", record.status == 1 ? L"手气红包" : L"普通红包")
        .number(L"<{MSG_SEND_GAME_ID}>", record.respid)
        .path(L"<{MSG_SEND_RED_PATH}>",
              m_context.m_pIconSnippets ? m_context.m_pIconSnippets->getRedEnvelopeImagePath(sender) : std::wstring())
        .text(L"<{MSG_CHAT_CONTENT}>", record.sendmsg.empty() ? std::wstring() : L"并对大家说'" + record.sendmsg + L"'")
        .text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

// The line speaks to the grabber ("你抢到了..."): another user's grab, which
// the room hears of too, is not his to read.
void CAppChatMessage::showRedEnvelopeGrabbed(const _tagRedEnvelopeGrabResp& record) {
    const UserPtr self = m_context.getCurrentUser();
    // Failed grabs and grabs by anyone else are dropped.
    if (record.errorid != 0 || !self || record.userid != self->getUserId()) return;
    CAppConfig* config = m_context.m_pConfig;
    CChatNotice line(m_context, L"USER_ROB_RED_ENVELOPE");
    line.path(L"<{MSG_USER_RED_PATH}>",
              m_context.m_pIconSnippets ? m_context.m_pIconSnippets->getRedPromptImagePath(self) : std::wstring())
        .number(L"<{MSG_USER_MONEY}>", record.usermoney)
        .text(L"<{MSG_APP_MONEY}>", config ? config->getAppMoney() : std::wstring())
        .number(L"<{MSG_APP_GAME_ID}>", record.respid)
        .number(L"<{MSG_FROM_USER_ID}>", record.fromid)
        .text(L"<{MSG_FROM_USER_NAME}>", record.fromname);
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showRotaryResult(const _tagStartRotaryResp& record) {
    CAppConfig* config = m_context.m_pConfig;
    std::wstring prizes;
    size_t shown = 0;
    for (const _tagRotaryPropItems& item : record.items) {
        // The cap is checked before each item, so the ellipsis appears only when an item remains
        // after 100 listed prizes. For example, 103 valid items give 100 entries and the ellipsis;
        // exactly 100 give none.
        if (shown == kMaxRotaryEntries) {
            prizes += L"……";
            break;
        }
        const _tagPropItems gift = config ? config->findProp(item.propid) : _tagPropItems();
        // Items whose prop is not found in the config are skipped and not counted toward the cap.
        if (gift.nGiftId == 0 || gift.nGiftId != item.propid) continue;
        // Each entry is name, count, unit and a period, for example propname, 3 and the unit run
        // together as one entry.
        prizes += item.propname + std::to_wstring(item.number) + gift.nGiftUnit + L".";
        ++shown;
    }
    CChatNotice line(m_context, L"SYS_USER_ROTARY_HORN");
    // The icon comes from the level carried in the record, so the drawer need not be in this room.
    line.markup(L"<{MSG_FROM_ICO_LEVEL}>", m_context.m_pIconSnippets
                                               ? m_context.m_pIconSnippets->getLevelIconHtml(record.userlevel, 1)
                                               : std::wstring())
        .text(L"<{MSG_ROTARY_DATA}>", prizes)
        .text(L"<{MSG_FROM_USER_NAME}>", record.username)
        .text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_HORN);
}

// The room's notice to the public pane and its second notice to the private
// one; each only when the room has it.
void CAppChatMessage::showRoomBroadcast() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!room) return;
    // The room note goes to the public pane and the second notice text to the private pane.
    const std::pair<std::wstring, int> notices[] = {{room->getRoomNote(), CHAT_PANE_PUBLIC},
                                                    {room->getRoomImge(), CHAT_PANE_PRIVATE}};
    for (const auto& [notice, pane] : notices) {
        if (notice.empty()) continue;
        CChatNotice line(m_context, L"CHAT_ROOM_BROADCAS");
        // Notice text is sanitized and inserted as markup, not escaped, so its formatting
        // survives.
        line.markup(L"<{MSG_CHAT_CONTENT}>", SanitizeChatHtml(notice)).text(L"<{MSG_CHAT_TIME}>", getTimeText());
        appendHtml(line.html(), pane);
    }
}

void CAppChatMessage::showRoomLanguage() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    CAppConfig* config = m_context.m_pConfig;
    CChatNotice line(m_context, L"CHAT_ROOM_LANGUAGE");
    // A missing room or config leaves that name empty, but the greeting is still written.
    line.text(L"<{MSG_ROOM_NAME}>", room ? room->getRoomName() : std::wstring())
        .text(L"<{MSG_STAND_NAME}>", config ? config->getAppName() : std::wstring())
        .text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showSystemBroadcast(const std::wstring& text) {
    CChatNotice line(m_context, L"CHAT_SYS_BROADCAS");
    // System broadcasts are sanitized the same way as room notices, but always go to the private
    // pane.
    line.markup(L"<{MSG_CHAT_CONTENT}>", SanitizeChatHtml(text)).text(L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(line.html(), CHAT_PANE_PRIVATE);
}
