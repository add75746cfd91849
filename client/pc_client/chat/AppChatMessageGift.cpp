// Gift notices: a gift to one user or to all members, a thank-you, the
// service-wide gift track and the siege of the lord and lady seats. Names,
// units and other wire text go in escaped, gift pictures only by bare file
// name.
#include "chat/AppChatMessage.h"

#include "channels/ChannelRecords.h"
#include "chat/ChatText.h"
#include "chat/GiftText.h"
#include "chat/GiftValues.h"
#include "chat/SendTime.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/IconSnippets.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace {

// kGivesTo is used for ordinary, to-all and thank-you lines; kGivesSecretlyTo is used only for
// secret gifts.
const wchar_t* const kGivesTo = L"送给";
const wchar_t* const kGivesSecretlyTo = L"悄悄的送给";
const wchar_t* const kAllMembers = L"所有成员";

// showGift sends type 4 to showGiftToAll and every other type to showGiftFromTo, which writes
// lines only for types 0 and 1.
enum SendType {
    kOrdinary = 0,
    kSecret = 1,
    kToAll = 4,
};

// Bit 11 of the display options: no lines that ask for a thank-you.
bool HidesThankYouLines(const CUserObj& self) { return self.testBit11(self.getUserAttr()) != 0; }

// Joins the three numbers with commas: sender 15, prop 301 and count 10 give "15,301,10".
std::wstring ThankYouArgument(int fromId, int propId, int count) {
    return std::to_wstring(fromId) + L"," + std::to_wstring(propId) + L"," + std::to_wstring(count);
}

// Only the name is escaped; the id is numeric. "Ann" and 88 give "Ann(88)".
std::wstring NameAndId(const std::wstring& name, int id) {
    return EscapeChatText(name) + L"(" + std::to_wstring(id) + L")";
}

}  // namespace

void CAppChatMessage::showGift(const _tagSendPropResp& record) {
    if (record.sendtype == kToAll)
        showGiftToAll(record);
    else
        showGiftFromTo(record);
}

void CAppChatMessage::showGiftFromTo(const _tagSendPropResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // The gift must exist in the config under the same id, and both sender and receiver must be in
    // the room, or nothing is shown or queued.
    if (!room || !self || !m_context.m_pConfig) return;
    const std::shared_ptr<CUserObj> sender = room->findUser(record.fromid);
    const std::shared_ptr<CUserObj> receiver = room->findUser(record.toid);
    const _tagPropItems gift = m_context.m_pConfig->findProp(record.propid);
    if (gift.nGiftId == 0 || gift.nGiftId != record.propid || !sender || !receiver) return;

    const bool secret = record.sendtype == kSecret;
    const bool hidden = !room->isUserVisible(sender);
    // The show is reset before it is filled. Every path below hands it back exactly once, through
    // releaseGiftShow or pushGiftShow.
    _tagGiftShowItems* item = takeGiftShow();
    *item = _tagGiftShowItems{};
    item->toid = receiver->getUserId();
    item->toname = receiver->getUserName();
    item->tolevel = receiver->getUserLevel();
    // A hidden or secret sender is stored with id 0 and the mystery name, but his real level is
    // kept.
    item->fromid = hidden || secret ? 0 : sender->getUserId();
    item->fromname = hidden || secret ? kMysteryName : sender->getUserName();
    item->fromlevel = sender->getUserLevel();
    item->sendtip = secret ? kGivesSecretlyTo : kGivesTo;
    item->propnum = record.propnum;
    item->oldsnum = record.oldsnum;
    item->propid = record.propid;
    item->propunit = record.propunit;
    item->propname = record.propname;
    // The price is widened before the multiplication: 50000 × 99999 is about 5.0e9, which does not
    // fit in a 32-bit int.
    item->totalprice = static_cast<int64_t>(gift.nGiftPrice) * record.propnum;
    item->propimage = GiftPictureHtml(m_context, record.propicon);

    const int selfId = self->getUserId();
    // The lambda reads the show through its pointer, so it can only be used before the show is
    // released or pushed.
    auto fillGift = [&](std::wstring& text) {
        fill(text, L"<{MSG_SEND_GIFT_SUM}>", item->propnum);
        fill(text, L"<{MSG_SEND_GIFT_UNIT}>", EscapeChatText(item->propunit));
        fill(text, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(item->propname));
    };

    if (record.sendtype == kOrdinary) {
        // The line is written before the show is queued or given back: from
        // then on the show is no longer this call's to read.
        if (selfId == item->toid && !HidesThankYouLines(*self)) {
            std::wstring text = chatTemplate(L"GIFT_THANKYOU_GIFTS");
            fill(text, L"<{MSG_TO_ICO_LEVEL}>", GiftLevelIcon(m_context, item->tolevel));
            // A hidden sender gets no icon; his id and name are already 0 and the mystery name.
            fill(text, L"<{MSG_FROM_ICO_LEVEL}>", hidden ? std::wstring() : GiftLevelIcon(m_context, item->fromlevel));
            fill(text, L"<{MSG_FROM_USER_ID}>", item->fromid);
            fill(text, L"<{MSG_FROM_USER_NAME}>", EscapeChatText(item->fromname));
            fill(text, L"<{MSG_SEND_OUT_TIP}>", item->sendtip);
            fillGift(text);
            FillInt64(m_context, text, L"<{MSG_SEND_PROP_PRICE}>", item->totalprice);
            fill(text, L"<{MSG_SEND_APP_NAME}>", GiftCurrencyName(m_context));
            // For a hidden sender the thank-you argument carries id 0.
            fill(text, L"<{MSG_CONTENT}>", ThankYouArgument(item->fromid, item->propid, item->propnum));
            fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
            if (m_sink) m_sink->flashChatWindow();
            appendHtml(text, CHAT_PANE_PRIVATE);
        }
        // Track gifts are announced by the track; a gift of no units has
        // nothing to roll.
        if (gift.nGiftIsTrack == 1 || item->propnum <= 0)
            releaseGiftShow(item);
        else
            pushGiftShow(item);
        return;
    }

    // The fields are copied out before the show is handed back, because after release it may be
    // reused.
    const _tagGiftShowItems shown = *item;
    releaseGiftShow(item);
    // Types other than 0, 1 and 4 end here with nothing written.
    if (!secret) return;
    std::wstring text;
    // The sender is tested first, so a secret gift to oneself shows the sender's version.
    if (selfId == sender->getUserId()) {
        text = chatTemplate(L"GIFT_FROM_GIFTS");
        fill(text, L"<{MSG_FROM_ICO_LEVEL}>", GiftLevelIcon(m_context, shown.fromlevel));
        fill(text, L"<{MSG_SEND_OUT_TIP}>", shown.sendtip);
        fill(text, L"<{MSG_TO_ICO_LEVEL}>", GiftLevelIcon(m_context, shown.tolevel));
        fill(text, L"<{MSG_TO_USER_ID}>", shown.toid);
        fill(text, L"<{MSG_TO_USER_NAME}>", EscapeChatText(shown.toname));
    } else if (selfId == shown.toid) {
        if (HidesThankYouLines(*self)) return;
        // The receiver of a secret gift sees who sent it, unless he may not
        // see the sender at all.
        text = chatTemplate(L"GIFT_TO_GIFTS");
        fill(text, L"<{MSG_TO_ICO_LEVEL}>", GiftLevelIcon(m_context, shown.tolevel));
        fill(text, L"<{MSG_FROM_ICO_LEVEL}>", hidden ? std::wstring() : GiftLevelIcon(m_context, shown.fromlevel));
        // The sender object is used here because shown.fromid is 0 for every secret gift.
        fill(text, L"<{MSG_FROM_USER_ID}>", hidden ? 0 : sender->getUserId());
        fill(text, L"<{MSG_FROM_USER_NAME}>", hidden ? kMysteryName : EscapeChatText(sender->getUserName()));
        fill(text, L"<{MSG_SEND_OUT_TIP}>", shown.sendtip);
        if (m_sink) m_sink->flashChatWindow();
    } else {
        return;
    }
    // The count, unit, name, picture and time are filled last and are shared by the sender's and
    // receiver's versions.
    fill(text, L"<{MSG_SEND_GIFT_SUM}>", shown.propnum);
    fill(text, L"<{MSG_SEND_GIFT_UNIT}>", EscapeChatText(shown.propunit));
    fill(text, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(shown.propname));
    fill(text, L"<{MSG_SEND_GIFT_IMG}>", shown.propimage);
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showGiftToAll(const _tagSendPropResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!room || !self || !m_context.m_pConfig) return;
    const std::shared_ptr<CUserObj> sender = room->findUser(record.fromid);
    const _tagPropItems gift = m_context.m_pConfig->findProp(record.propid);
    if (gift.nGiftId == 0 || gift.nGiftId != record.propid || !sender) return;
    // Unit and name are escaped once and reused by both the public line and the thank-you line.
    const std::wstring unit = EscapeChatText(record.propunit);
    const std::wstring name = EscapeChatText(record.propname);
    const std::wstring defaultIcon =
        m_context.m_pIconSnippets ? m_context.m_pIconSnippets->getDefaultLevelIconHtml(0) : std::wstring();

    std::wstring text = chatTemplate(L"GIFT_ATTR_GIFTS");
    const Party from = partyOf(sender, true);
    fill(text, L"<{MSG_FROM_ICO_LEVEL}>", from.icons);
    fill(text, L"<{MSG_FROM_USER_ID}>", from.id);
    fill(text, L"<{MSG_FROM_USER_NAME}>", from.name);
    fill(text, L"<{MSG_TO_ICO_LEVEL}>", defaultIcon);
    // The real toid is still filled, although the name shown is the all-members text.
    fill(text, L"<{MSG_TO_USER_ID}>", record.toid);
    fill(text, L"<{MSG_TO_USER_NAME}>", kAllMembers);
    fill(text, L"<{MSG_SEND_GIFT_SUM}>", record.propnum);
    fill(text, L"<{MSG_SEND_GIFT_UNIT}>", unit);
    fill(text, L"<{MSG_SEND_GIFT_NAME}>", name);
    fill(text, L"<{MSG_SEND_GIFT_IMG}>", GiftPictureHtml(m_context, record.propicon));
    fill(text, L"<{MSG_SEND_TIME}>", getTimeText());
    appendHtml(text, CHAT_PANE_PUBLIC);

    // The sender gets no thank-you line for his own gift, and bit 11 suppresses the line for
    // everyone else.
    if (self->getUserId() == sender->getUserId() || HidesThankYouLines(*self)) return;
    text = chatTemplate(L"GIFT_THANKYOU_GIFTS");
    fill(text, L"<{MSG_TO_ICO_LEVEL}>", defaultIcon);
    fill(text, L"<{MSG_FROM_ICO_LEVEL}>", userIcons(sender));
    fill(text, L"<{MSG_FROM_USER_ID}>", sender->getUserId());
    fill(text, L"<{MSG_FROM_USER_NAME}>", EscapeChatText(sender->getUserName()));
    fill(text, L"<{MSG_SEND_OUT_TIP}>", kGivesTo);
    fill(text, L"<{MSG_SEND_GIFT_SUM}>", record.propnum);
    fill(text, L"<{MSG_SEND_GIFT_UNIT}>", unit);
    fill(text, L"<{MSG_SEND_GIFT_NAME}>", name);
    // The price is widened before multiplying, as in showGiftFromTo.
    FillInt64(m_context, text, L"<{MSG_SEND_PROP_PRICE}>", static_cast<int64_t>(gift.nGiftPrice) * record.propnum);
    fill(text, L"<{MSG_SEND_APP_NAME}>", GiftCurrencyName(m_context));
    fill(text, L"<{MSG_CONTENT}>", ThankYouArgument(record.fromid, record.propid, record.propnum));
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    if (m_sink) m_sink->flashChatWindow();
    appendHtml(text, CHAT_PANE_PRIVATE);
}

void CAppChatMessage::showThankYou(const _tagThankYouResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!room || !self || !m_context.m_pConfig) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(record.propid);
    if (gift.nGiftId == 0 || gift.nGiftId != record.propid) return;
    const std::shared_ptr<CUserObj> thanker = room->findUser(record.fromid);
    if (!thanker) return;
    // The thanked user may have left the room; then his icon is built from the level carried in
    // the record.
    const std::shared_ptr<CUserObj> thanked = room->findUser(record.toid);

    std::wstring inner = chatTemplate(L"GIFT_THANKYOU_CONTENT");
    fill(inner, L"<{MSG_FROM_ICO_LEVEL}>", thanked ? userIcons(thanked) : GiftLevelIcon(m_context, record.tolevel));
    fill(inner, L"<{MSG_FROM_USER_ID}>", record.toid);
    // The name comes from the record, so it is filled even when the user is absent.
    fill(inner, L"<{MSG_FROM_USER_NAME}>", EscapeChatText(record.toname));
    fill(inner, L"<{MSG_SEND_OUT_TIP}>", kGivesTo);
    fill(inner, L"<{MSG_SEND_GIFT_SUM}>", record.propnum);
    // Unit and name come from the config's prop, not from the record as gift lines use.
    fill(inner, L"<{MSG_SEND_GIFT_UNIT}>", EscapeChatText(gift.nGiftUnit));
    fill(inner, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(gift.nGiftName));

    // The inner text is already escaped piece by piece and is inserted into the horn line
    // unchanged.
    showHornOfUser(thanker, record.fromid, record.fromname, inner, self->getUserId());
}

void CAppChatMessage::showHornOfUser(const std::shared_ptr<CUserObj>& sender, int senderId,
                                     const std::wstring& senderName, const std::wstring& content, int selfId) {
    // content goes in raw, so callers must escape any wire text inside it first.
    std::wstring text = chatTemplate(L"CHAT_ROOM_MSG_HORN");
    fill(text, L"<{MSG_FROM_ICO_LEVEL}>", userIcons(sender));
    fill(text, L"<{MSG_FROM_USER_NAME}>", EscapeChatText(senderName));
    fill(text, L"<{MSG_FROM_USER_ID}>", senderId);
    fill(text, L"<{MSG_CHAT_CONTENT}>", content);
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, CHAT_PANE_PRIVATE);
    // The window flashes only for another user's horn line, after that line is appended.
    if (selfId != senderId && m_sink) m_sink->flashChatWindow();
}

void CAppChatMessage::showTrackGift(const _tagTrackListResp& record) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> sender = room ? room->findUser(record.fromid) : nullptr;
    // A sender not found in this room, for example in another room, is not treated as hidden.
    const bool hidden = sender && !room->isUserVisible(sender);
    // Only ordinary and to-all gifts name the sender; any other type shows the mystery name and id
    // 0.
    const bool named = record.sendtype == kOrdinary || record.sendtype == kToAll;
    const std::wstring senderName = named ? record.fromname : kMysteryName;
    const int senderId = named ? record.fromid : 0;

    _tagTrackShow track;
    track.propids = {record.propid};
    track.fromlevel = record.fromlevel;
    track.tolevel = record.tolevel;
    track.propicon = BarePictureName(record.propicon);
    track.propnum = record.propnum;
    // The six text pieces are sender, verb, receiver, count with unit, gift name, and a bracketed
    // room part that ends in the raw send time.
    track.texts = {NameAndId(senderName, senderId),
                   L"赠送给",
                   NameAndId(record.toname, record.toid),
                   L" " + std::to_wstring(record.propnum) + EscapeChatText(record.propunit),
                   L" " + EscapeChatText(record.propname),
                   L" [" + NameAndId(record.roomname, record.roomid) + EscapeChatText(record.sendtime) + L"]"};
    if (m_giftViews) m_giftViews->addTrack(track);

    // The room's earlier track, replayed on entry, keeps the times its gifts
    // were sent.
    std::wstring sentAt = chattime::sendTimeText(record.sendtime, m_localTime());
    // When the send time cannot be read, the current time is used.
    if (sentAt.empty()) sentAt = getTimeText();
    auto build = [&](const wchar_t* key, bool picture) {
        std::wstring text = chatTemplate(key);
        // Hiding overrides naming: a hidden sender is blanked even on an ordinary gift.
        fill(text, L"<{MSG_FROM_ICO_LEVEL}>", hidden ? std::wstring() : GiftLevelIcon(m_context, record.fromlevel));
        fill(text, L"<{MSG_FROM_USER_ID}>", hidden ? 0 : senderId);
        fill(text, L"<{MSG_FROM_USER_NAME}>", hidden ? kMysteryName : EscapeChatText(senderName));
        fill(text, L"<{MSG_TO_ICO_LEVEL}>", GiftLevelIcon(m_context, record.tolevel));
        fill(text, L"<{MSG_TO_USER_ID}>", record.toid);
        fill(text, L"<{MSG_TO_USER_NAME}>", EscapeChatText(record.toname));
        fill(text, L"<{MSG_SEND_GIFT_SUM}>", record.propnum);
        fill(text, L"<{MSG_SEND_GIFT_UNIT}>", EscapeChatText(record.propunit));
        fill(text, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(record.propname));
        // Only the public line carries the picture; the horn line gets none.
        if (picture) fill(text, L"<{MSG_SEND_GIFT_IMG}>", GiftPictureHtml(m_context, record.propicon));
        fill(text, L"<{MSG_SEND_TIME}>", sentAt);
        return text;
    };
    appendHtml(build(L"GIFT_BIG_GIFTS", true), CHAT_PANE_PUBLIC);
    appendHtml(build(L"GIFT_HORN_GIFTS", false), CHAT_PANE_HORN);
}

void CAppChatMessage::showSiege(const _tagSiegeListResp& record) {
    // The strip is told of every siege before the room check below.
    if (m_giftViews) m_giftViews->showSiegeNotice(record);
    // The strip announces sieges of every room; only this room's seats move.
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    // Only a captured siege of the current room changes seats.
    if (!record.captured || !room || room->getRoomId() != record.roomid) return;
    auto refresh = [&](const std::shared_ptr<CUserObj>& user) {
        if (user && m_giftViews) m_giftViews->refreshUser(user);
    };
    // Seat id 0 means an empty seat and finds no one.
    auto find = [&](int userId) { return userId != 0 ? room->findUser(userId) : nullptr; };
    if (const std::shared_ptr<CUserObj> lord = find(room->getSiteMaleId())) {
        // Each old holder's seat is cleared before he is refreshed, so the refresh already sees
        // him without it.
        room->setSiteMaleId(0);
        refresh(lord);
    }
    if (const std::shared_ptr<CUserObj> lady = find(room->getSiteFemaleId())) {
        room->setSiteFemaleId(0);
        refresh(lady);
    }
    // The new ids are set before the refresh, even when the new holders are not in the room;
    // fromid takes the lord's seat and toid the lady's.
    room->setSiteMaleId(record.fromid);
    room->setSiteFemaleId(record.toid);
    refresh(find(record.fromid));
    refresh(find(record.toid));
}
