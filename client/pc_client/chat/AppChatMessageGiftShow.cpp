// The rolling gift display: gifts to one user roll through the public pane
// (or the gift pane while it is shown), one step of one gift per tick of the
// hall's gift timer, the queued gifts taking turns; the window ticks while
// any gift is queued. A gift rolls a few lines
// at most: its last line shows every unit left, so that a huge count cannot
// keep the pane busy for ever. Records are pooled and reused until the room
// is left.
#include "chat/AppChatMessage.h"

#include "chat/ChatText.h"
#include "chat/GiftText.h"
#include "chat/GiftValues.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"

#include <algorithm>

namespace {

constexpr int kMaxGiftRolls = 10;

// Units per step by the room's display bits 4, 5 and 6 (first set wins), and
// whether the line shows one picture per unit; none set: all at once.
struct GiftStep {
    int units;  // 0: every remaining unit
    bool perUnit;
};

GiftStep StepOf(const CRoomObj& room) {
    const int attr = room.getRoomAttr();
    if (room.testBit4(attr)) return {1, false};
    if (room.testBit5(attr)) return {10, true};
    if (room.testBit6(attr)) return {50, true};
    return {0, false};
}

}  // namespace

_tagGiftShowItems* CAppChatMessage::takeGiftShow() {
    const std::lock_guard guard(m_lock);
    allocGiftShowPool();
    _tagGiftShowItems* item = m_giftPool.front();
    m_giftPool.pop_front();
    return item;
}

void CAppChatMessage::pushGiftShow(_tagGiftShowItems* item) {
    if (!item) return;
    {
        const std::lock_guard guard(m_lock);
        m_giftQueue.push_back(item);
    }
    if (m_sink) m_sink->giftQueued();
}

void CAppChatMessage::releaseGiftShow(_tagGiftShowItems* item) {
    if (!item) return;
    const std::lock_guard guard(m_lock);
    if (!isInGiftPool(item)) m_giftPool.push_back(item);
}

size_t CAppChatMessage::giftQueueCount() {
    const std::lock_guard guard(m_lock);
    return m_giftQueue.size();
}

size_t CAppChatMessage::giftPoolCount() {
    const std::lock_guard guard(m_lock);
    return m_giftPool.size();
}

void CAppChatMessage::allocGiftShowPool() {
    if (!m_giftPool.empty()) return;
    for (size_t i = 0; i < kGiftPoolStep; ++i) {
        m_giftRecords.push_back(std::make_unique<_tagGiftShowItems>());
        m_giftPool.push_back(m_giftRecords.back().get());
    }
}

bool CAppChatMessage::isInGiftPool(const _tagGiftShowItems* item) const {
    return std::find(m_giftPool.begin(), m_giftPool.end(), item) != m_giftPool.end();
}

void CAppChatMessage::releaseGiftShows() {
    const std::lock_guard guard(m_lock);
    m_giftQueue.clear();
    m_giftPool.clear();
    m_giftRecords.clear();
}

void CAppChatMessage::showNextGift() {
    const std::lock_guard guard(m_lock);
    if (m_giftQueue.empty()) return;
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    _tagGiftShowItems* item = m_giftQueue.front();
    if (!room) return;
    const GiftStep step = StepOf(*room);
    m_giftQueue.pop_front();
    if (item->shownum >= item->propnum) {
        releaseGiftShow(item);
        return;
    }
    const int remaining = item->propnum - item->shownum;
    const bool lastRoll = item->rolls + 1 >= kMaxGiftRolls;
    const int units = step.units == 0 || lastRoll ? remaining : std::min(remaining, step.units);
    item->shownum += units;
    ++item->rolls;

    std::wstring pictures;
    if (step.perUnit) {
        const int count = std::min(units, step.units);
        pictures.reserve(item->propimage.size() * static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) pictures += item->propimage;
    } else {
        pictures = item->propimage;
    }

    std::wstring text = chatTemplate(L"GIFT_SHOW_FEONT");
    fill(text, L"<{MSG_FROM_ICO_LEVEL}>", GiftLevelIcon(m_context, item->fromlevel));
    fill(text, L"<{MSG_FROM_USER_ID}>", item->fromid);
    fill(text, L"<{MSG_FROM_USER_NAME}>", EscapeChatText(item->fromname));
    fill(text, L"<{MSG_SEND_OUT_TIP}>", item->sendtip);
    fill(text, L"<{MSG_TO_ICO_LEVEL}>", GiftLevelIcon(m_context, item->tolevel));
    fill(text, L"<{MSG_TO_USER_ID}>", item->toid);
    fill(text, L"<{MSG_TO_USER_NAME}>", EscapeChatText(item->toname));
    fill(text, L"<{MSG_SEND_GIFT_SUM}>", item->propnum);
    fill(text, L"<{MSG_SEND_GIFT_UNIT}>", EscapeChatText(item->propunit));
    fill(text, L"<{MSG_SEND_GIFT_NAME}>", EscapeChatText(item->propname));
    fill(text, L"<{MSG_SEND_GIFT_IMG}>", pictures);
    FillInt64(m_context, text, L"<{MSG_RECEIVE_GIFT_SUM}>", SaturatingSum(item->oldsnum, item->shownum));
    fill(text, L"<{MSG_CHAT_TIME}>", getTimeText());
    appendHtml(text, m_giftViews && m_giftViews->isGiftPaneShown() ? CHAT_PANE_PROP : CHAT_PANE_PUBLIC);
    pushGiftShow(item);
}
