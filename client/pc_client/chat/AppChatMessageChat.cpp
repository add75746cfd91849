// Chat lines: public and private chat, flowers, horns and dice, by who sent
// them, to whom, and what the signed-in user chose not to see.
#include "chat/AppChatMessage.h"

#include "channels/ChannelRecords.h"
#include "chat/ChatSanitizer.h"
#include "chat/ChatText.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/IconSnippets.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace {

// The chat kinds of a record's msgtype; values outside kPublic to kDice are ignored.
enum ChatType {
    kPublic = 0,
    kPrivate = 1,
    kRoomHorn = 2,
    kFlower = 3,
    kBigHorn = 4,
    kSmallHorn = 5,
    kDice = 6,
};

}  // namespace

// One rendered chat line. A second pane of 0 means no copy; flash asks the sink to flash the
// window; autoReplyTo of 0 means no automatic answer.
struct CAppChatMessage::Line {
    std::wstring html;
    int firstPane = 0;
    int secondPane = 0;
    bool flash = false;
    int autoReplyTo = 0;
};

// A user not visible in the current room shows no icons, id 0 and the mystery name. With no
// current room every user shows as he is. The user must not be null.
CAppChatMessage::Party CAppChatMessage::partyOf(const std::shared_ptr<CUserObj>& user, bool hideWhenInvisible) const {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (hideWhenInvisible && room && !room->isUserVisible(user)) return {L"", 0, kMysteryName};
    return {userIcons(user), user->getUserId(), EscapeChatText(user->getUserName())};
}

void CAppChatMessage::showChatMessage(const _tagChatMsgResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // The signed-in user, a current room and a known kind are all required before anything is
    // shown.
    if (!room || !self || record.msgtype < kPublic || record.msgtype > kDice) return;
    const int type = record.msgtype;
    const bool horn = type == kBigHorn || type == kSmallHorn;
    const std::shared_ptr<CUserObj> sender = room->findUser(record.fromid);
    // Horns may come from a sender outside this room; every other kind needs the sender in the
    // room.
    if (!sender && !horn) return;

    std::wstring content;
    // Flower content is the configured flower HTML chosen by the number in the record. Dice keep
    // the content empty. Horns use the horn markup rules.
    if (type == kFlower)
        content = m_context.m_pConfig ? SanitizeChatHtml(m_context.m_pConfig->getFlowerData(ChatNumber(record.content)))
                                      : std::wstring();
    else if (type != kDice)
        content = SanitizeChatHtml(record.content, horn ? EChatMarkup::Horn : EChatMarkup::Chat);

    const int selfId = self->getUserId();
    const int attr = self->getUserAttr();
    const bool isSender = record.fromid == selfId;
    // Chat from the user to himself counts as sent, never as received.
    const bool isReceiver = !isSender && record.toid == selfId;
    const std::shared_ptr<CUserObj> receiver = record.toid != 0 ? room->findUser(record.toid) : nullptr;

    Line line;
    std::wstring& text = line.html;
    auto fillSender = [&](const Party& from) {
        fill(text, L"<{MSG_FROM_ICO_LEVEL}>", from.icons);
        fill(text, L"<{MSG_FROM_USER_ID}>", from.id);
        fill(text, L"<{MSG_FROM_USER_NAME}>", from.name);
    };
    auto fillReceiver = [&](const Party& to) {
        fill(text, L"<{MSG_TO_ICO_LEVEL}>", to.icons);
        fill(text, L"<{MSG_TO_USER_ID}>", to.id);
        fill(text, L"<{MSG_TO_USER_NAME}>", to.name);
    };
    auto finish = [&] {
        fill(text, L"<{MSG_CHAT_CONTENT}>", content);
        fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    };

    if (type == kPublic || type == kFlower || type == kPrivate) {
        // Flowers go to the public pane whoever the user is; his own chat and
        // chat to him go to the private pane and his own.
        const bool flower = type == kFlower;
        const int ownPane = flower ? CHAT_PANE_PUBLIC : CHAT_PANE_PRIVATE;
        const int ownCopy = flower ? 0 : CHAT_PANE_MINE;
        // Bit 16 hides others' chat, bit 32 hides chat addressed to the user, and bit 64 hides
        // flowers in both cases.
        const int othersShield = flower ? attr & 64 : attr & 16;
        const int toMeShield = flower ? attr & 64 : attr & 32;
        // Chat or flowers to everybody: the user's own line fills only the sender icons, and
        // others' lines use the public pane.
        if (type != kPrivate && record.toid == 0) {
            if (isSender) {
                text = chatTemplate(L"CHAT_FROM_ALL");
                fill(text, L"<{MSG_FROM_ICO_LEVEL}>", userIcons(sender));
                line.firstPane = ownPane;
                line.secondPane = ownCopy;
            } else {
                if (othersShield) return;
                text = chatTemplate(L"CHAT_WHO_ALL");
                fillSender(partyOf(sender, true));
                line.firstPane = CHAT_PANE_PUBLIC;
            }
        } else if (isSender) {
            // A line to a receiver who is not in the room is not shown.
            if (!receiver) return;
            text = chatTemplate(type == kPrivate ? L"CHAT_PRI_FROM_WHO" : L"CHAT_FROM_WHO");
            fill(text, L"<{MSG_FROM_ICO_LEVEL}>", userIcons(sender));
            fillReceiver(partyOf(receiver, false));
            line.firstPane = ownPane;
            line.secondPane = ownCopy;
        } else if (isReceiver) {
            if (!receiver || toMeShield) return;
            text = chatTemplate(type == kPrivate ? L"CHAT_PRI_WHO_FROM" : L"CHAT_WHO_FROM");
            fill(text, L"<{MSG_TO_ICO_LEVEL}>", userIcons(receiver));
            fillSender(partyOf(sender, false));
            line.firstPane = ownPane;
            line.secondPane = ownCopy;
            line.flash = true;
            // Only chat received by the user may trigger an automatic answer, to its sender.
            line.autoReplyTo = record.fromid;
        } else {
            // Private chat between two other users is never shown. Flowers between others show
            // both users by name even when they are invisible.
            if (type == kPrivate || !receiver || othersShield) return;
            text = chatTemplate(L"CHAT_WHO_TO_WHO");
            fillSender(partyOf(sender, !flower));
            fillReceiver(partyOf(receiver, !flower));
            line.firstPane = CHAT_PANE_PUBLIC;
        }
        finish();
    } else if (type == kRoomHorn) {
        text = chatTemplate(L"CHAT_ROOM_MSG_HORN");
        fillSender(partyOf(sender, true));
        finish();
        // Room horns go to the private pane, which targetPane may move to the public one.
        line.firstPane = CHAT_PANE_PRIVATE;
    } else if (horn) {
        text = chatTemplate(type == kBigHorn ? L"CHAT_ROOM_BIG_HORN" : L"CHAT_ROOM_SMALL_HORN");
        fill(text, L"<{MSG_FROM_ROOM_ID}>", record.roomid);
        // A small horn of a user of this room whom the user cannot see keeps
        // him hidden; a sender in another room is shown as the record names him.
        if (type == kSmallHorn && sender && !room->isUserVisible(sender)) {
            fillSender({L"", 0, kMysteryName});
        } else {
            // The level icon and name come from the record, since the sender may not be in this
            // room.
            const std::wstring icons = m_context.m_pIconSnippets
                                           ? m_context.m_pIconSnippets->getLevelIconHtml(record.fromlevel, 0)
                                           : std::wstring();
            fillSender({icons, record.fromid, EscapeChatText(record.fromname)});
        }
        finish();
        line.firstPane = CHAT_PANE_HORN;
    } else {
        text = chatTemplate(L"CHAT_ROOM_DIDE");
        fillSender(partyOf(sender, true));
        // The dice number in the content chooses the image.
        fill(text, L"<{MSG_ROOM_DICE_PATH}>",
             m_context.m_pIconSnippets ? m_context.m_pIconSnippets->getIconGifHtml(ChatNumber(record.content), 0)
                                       : std::wstring());
        fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
        line.firstPane = CHAT_PANE_PUBLIC;
    }
    // The answer is armed only while the signed-in user has automatic replies on.
    if (line.autoReplyTo != 0 && !self->isAutoReply()) line.autoReplyTo = 0;
    emit(line);
}

// The flash comes before the append. Each copy goes through appendHtml, so a private copy may land
// in the public pane, and both copies share one burst when one is open.
void CAppChatMessage::emit(const Line& line) {
    if (line.flash && m_sink) m_sink->flashChatWindow();
    appendHtml(line.html, line.firstPane);
    if (line.secondPane != 0) appendHtml(line.html, line.secondPane);
    if (line.autoReplyTo != 0) replyOnce(line.autoReplyTo);
}

// Two clients that both answer automatically would answer each other for
// ever: each sender gets one answer in a while.
void CAppChatMessage::replyOnce(int userId) {
    // With a 5-minute pause of 300000 ms, chat at 1000 is answered, chat at 200000 is not, and
    // chat at 301000 is answered. The time is recorded even when there is no sink.
    const int64_t now = m_ticks();
    auto last = m_lastAutoReply.find(userId);
    if (last != m_lastAutoReply.end() && now - last->second < kAutoReplyPauseMs) return;
    m_lastAutoReply[userId] = now;
    if (m_sink) m_sink->sendAutoReply(userId);
}
