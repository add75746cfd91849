// Lucky-gift wins with their share link, shared wins, and lottery wins.
#include "chat/AppChatMessage.h"

#include "channels/ChannelRecords.h"
#include "chat/ChatText.h"
#include "chat/GiftText.h"
#include "chat/GiftValues.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace {

// Only items whose rate is one of these four values count; any other item adds neither money nor a
// piece of the line.
bool IsLuckyRate(int rate) { return rate == 10 || rate == 50 || rate == 250 || rate == 500; }

}  // namespace

// Nothing is shown unless the sender is in the current room and there is a signed-in user.
void CAppChatMessage::showLuckyGift(const _tagLuckyPropResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    const std::shared_ptr<CUserObj> sender = room ? room->findUser(record.fromid) : nullptr;
    if (!sender || !self) return;

    // The money of every win counts; a list longer than any the service
    // sends is cut short in the line and the share link.
    std::wstring multipliers;
    std::wstring winList;
    int64_t total = 0;
    size_t pieces = 0;
    for (const _tagLuckyPropItems& item : record.items) {
        if (!IsLuckyRate(item.rate)) continue;
        total = SaturatingSum(total, item.money);
        // The check reads the count before it grows, so the first kMaxWinPieces counted items
        // become pieces; later ones still add their money to the total.
        if (pieces++ >= kMaxWinPieces) continue;
        multipliers += MultiplierPiece(item.rate, item.count);
        // One "rate;count|" piece per win, e.g. rate 50 and count 2 give "50;2|"; the list holds
        // no commas.
        winList += std::to_wstring(item.rate) + L";" + std::to_wstring(item.count) + L"|";
    }

    // The sender sees his own win in his private pane while the lucky pane is hidden; while it is
    // shown, wins of the current room go there. Any other case, such as another room's win with
    // the pane hidden, shows nothing.
    const bool luckyPaneShown = m_giftViews && m_giftViews->isLuckyPaneShown();
    const bool toOwnPane = self->getUserId() == record.fromid && !luckyPaneShown;
    const bool toLuckyPane = room->getRoomId() == record.roomid && luckyPaneShown;
    if (!toOwnPane && !toLuckyPane) return;

    // "fromid,propid,winList,total", e.g. "7,3,50;2|10;1|,600": four comma-separated fields, the
    // count sendForward splits a share link into, with the win list as its content.
    const std::wstring share = std::to_wstring(record.fromid) + L"," + std::to_wstring(record.propid) + L"," + winList +
                               L"," + std::to_wstring(total);
    std::wstring text = chatTemplate(L"SYS_LUCKY_VOTE_HORN");
    const Party from = partyOf(sender, true);
    fill(text, L"<{MSG_FROM_ICO_LEVEL}>", from.icons);
    fill(text, L"<{MSG_FROM_USER_NAME}>", from.name);
    fill(text, L"<{MSG_FROM_USER_ID}>", from.id);
    fill(text, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(record.propname));
    fill(text, L"<{MSG_CHAT_CONTENT}>", multipliers);
    FillInt64(m_context, text, L"<{MSG_TRANSFER_MOENY}>", total);
    fill(text, L"<{MSG_SOFT_MONEY}>", GiftCurrencyName(m_context));
    fill(text, L"<{MSG_CONTENT}>", share);
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, toOwnPane ? CHAT_PANE_PRIVATE : CHAT_PANE_VTE);
}

// Needs the room, a signed-in user and the config; the gift must be in the catalogue under the
// record's id, and the winner and the sharer must both be in the room.
void CAppChatMessage::showForward(const _tagForwardResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!room || !self || !m_context.m_pConfig) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(record.propid);
    const std::shared_ptr<CUserObj> winner = room->findUser(record.userid);
    const std::shared_ptr<CUserObj> sharer = room->findUser(record.fromid);
    if (gift.nGiftId == 0 || gift.nGiftId != record.propid || !winner || !sharer) return;

    std::wstring inner = chatTemplate(L"SYS_LUCKY_FORWARD");
    const Party from = partyOf(winner, true);
    fill(inner, L"<{MSG_FROM_ICO_LEVEL}>", from.icons);
    fill(inner, L"<{MSG_FROM_USER_ID}>", from.id);
    fill(inner, L"<{MSG_FROM_USER_NAME}>", from.name);
    fill(inner, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(gift.nGiftName));
    // The shared win list, with the same piece limit as the lucky line.
    fill(inner, L"<{MSG_CHAT_CONTENT}>", MultiplierTextOf(record.content, kMaxWinPieces));
    fill(inner, L"<{MSG_TRANSFER_MOENY}>", record.propmoney);
    fill(inner, L"<{MSG_SOFT_MONEY}>", GiftCurrencyName(m_context));

    // The filled inner line goes out as the sharer's horn.
    showHornOfUser(sharer, record.fromid, record.fromname, inner, self->getUserId());
}

// A user found in the room but not visible there is shown as the mystery name with no badges and
// id 0; a user not found keeps the record's own name and level.
void CAppChatMessage::showLotteryGift(const _tagLotteryPropResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> user = room ? room->findUser(record.fromid) : nullptr;
    const bool hidden = user && !room->isUserVisible(user);
    // More than one draw uses the big template; a single draw of 1000000 or more uses the 500
    // template, e.g. count 1 and money 2000000; anything less uses the small one.
    const bool several = record.count != 1;
    const wchar_t* key = several                   ? L"SYS_LUCKY_BIG_HORN"
                         : record.money >= 1000000 ? L"SYS_LUCKY_500_HORN"
                                                   : L"SYS_LUCKY_SMALL_HORN";
    std::wstring text = chatTemplate(key);
    fill(text, L"<{MSG_FROM_ICO_LEVEL}>", hidden ? std::wstring() : GiftLevelIcon(m_context, record.fromlevel));
    fill(text, L"<{MSG_FROM_USER_NAME}>", hidden ? kMysteryName : EscapeChatText(record.fromname));
    fill(text, L"<{MSG_FROM_USER_ID}>", hidden ? 0 : record.fromid);
    fill(text, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(record.propname));
    // Only the big template has a place for the number of draws.
    if (several) fill(text, L"<{MSG_LOTTERY_NUMBER}>", record.count);
    FillInt64(m_context, text, L"<{MSG_TRANSFER_MOENY}>", record.money);
    fill(text, L"<{MSG_TRANSFER_RATE}>", record.rate);
    fill(text, L"<{MSG_SOFT_MONEY}>", GiftCurrencyName(m_context));
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, CHAT_PANE_HORN);
}
