/*
 * Turns the hall's and the user menu's room actions into requests to the service, and keeps the
 * signed-in user's balance labels current. Every function that sends starts from senderOf and
 * returns when the room, the user or the facade is missing. It then runs its checks in a fixed
 * order and sends at most one request. A refusal reaches the user either as a tip through
 * IRoomActionHost::showLimitsTip or as a code passed to the GiftContinuation; a silent return
 * gives neither. All window work goes through the host, so nothing here keeps state.
 */
#include "frame/RoomActions.h"

#include <algorithm>
#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "config/CatalogueItems.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/RoomActionHost.h"
#include "platform/uikit/ControlUI.h"

namespace {

// Values compared with a gift's nGiftAttr; kGiftToAll is also sent as the send type of a gift to
// all.
constexpr int kGiftToAll = 4;
constexpr int kSpecialGift = 8;
constexpr int kSendTypeSpecial = 8;
constexpr int kSendTypeInvisible = 1;
// Role ids for CRoomObj::isUserRole; the kMay ids below are limits for CAppConfig::checkUserLimit,
// each checked against a given user.
constexpr int kMicGuardRole = 0;
constexpr int kSpecialLevelRole = 7;
constexpr int kMayReceiveGifts = 9;
constexpr int kMaySendGifts = 10;
constexpr int kMayChatPrivately = 15;

struct Wealth {
    ui::CControlUI* label;
    std::wstring currency;
    int64_t amount;
};

// Returns the money, minute and value entries in that order; m_pConfig is dereferenced here, so
// callers check it first.
std::vector<Wealth> wealthOf(CAppContext& context, const CUserObj& user, ui::CControlUI* minuteLabel,
                             ui::CControlUI* moneyLabel, ui::CControlUI* valueLabel) {
    CAppConfig& config = *context.m_pConfig;
    return {{moneyLabel, config.getAppMoney(), user.getUserMoney()},
            {minuteLabel, config.getAppMinute(), user.getUserMinute()},
            {valueLabel, config.getAppValue(), user.getUserValue()}};
}

// Reads a label's stored amount. Text that does not start with a number, or is out of range, gives
// 0, and trailing text is ignored, so "12x" reads as 12.
int64_t parseAmount(const std::wstring& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

// The room, the signed-in user and the facade every request needs.
struct Sender {
    std::shared_ptr<CRoomObj> room;
    std::shared_ptr<CUserObj> self;
    CAppSendMsg* send = nullptr;
    // Usable only when all three are present.
    explicit operator bool() const { return room && self && send; }

    // A request stamped with the room and the user who sends it.
    template <class Request>
    Request newRequest() const {
        // Fits only request types with roomid, fromid and fromToken fields; the manager requests
        // use userid and usertoken instead, so they are filled in by hand.
        Request request;
        request.roomid = room->getRoomId();
        request.fromid = self->getUserId();
        request.fromToken = self->getUserToken();
        return request;
    }
};

Sender senderOf(CAppContext& context) {
    return {context.getCurrentRoom(), context.getCurrentUser(), context.m_pSendMsg};
}

}  // namespace

// Writes every non-null label as currency text plus the thousands-formatted amount. It also stores
// the raw amount as the label's user data, which lets RefreshSelfWealth tell later whether the
// amount changed.
void ShowUserWealth(IRoomActionHost& host, ui::CControlUI* minuteLabel, ui::CControlUI* moneyLabel,
                    ui::CControlUI* valueLabel) {
    CAppContext& context = host.context();
    std::shared_ptr<CUserObj> user = context.getCurrentUser();
    if (!user || !context.m_pConfig || !context.m_pEncode) return;
    for (const Wealth& wealth : wealthOf(context, *user, minuteLabel, moneyLabel, valueLabel)) {
        if (!wealth.label) continue;
        wealth.label->SetText(wealth.currency + context.m_pEncode->formatThousands(wealth.amount));
        wealth.label->SetUserData(std::to_wstring(wealth.amount));
    }
}

void RefreshSelfWealth(IRoomActionHost& host, ui::CControlUI* minuteLabel, ui::CControlUI* moneyLabel,
                       ui::CControlUI* valueLabel) {
    CAppContext& context = host.context();
    std::shared_ptr<CUserObj> user = context.getCurrentUser();
    if (!user || !context.m_pConfig) return;
    if (!context.m_pEncode) return;
    // The same text as ShowUserWealth: a label must not change its look
    // with the path that last updated it.
    for (const Wealth& wealth : wealthOf(context, *user, minuteLabel, moneyLabel, valueLabel)) {
        // Only a changed amount is rewritten. A label holding "500" with an amount of 500 is
        // skipped; an amount of 750 rewrites the text and stores "750".
        if (!wealth.label || parseAmount(wealth.label->GetUserData()) == wealth.amount) continue;
        wealth.label->SetText(wealth.currency + context.m_pEncode->formatThousands(wealth.amount));
        wealth.label->SetUserData(std::to_wstring(wealth.amount));
    }
}

// The run button shows at the given rectangle, with the tag, only while in a room with the cursor
// inside the track; every other case hides it, including leaving the room.
void TrackHoverTest(IRoomActionHost& host, bool inRoom, uintptr_t tag, const ui::Rect& track, const ui::Rect& button) {
    if (inRoom && track.Contains(host.cursorInHall())) {
        host.showRunButtonAt(button, tag);
        return;
    }
    host.hideRunButton();
}

// The type and the target's id pass through as given; a null target sends nothing.
void RoomSetManager(IRoomActionHost& host, int type, bool add, std::shared_ptr<CUserObj> target) {
    Sender s = senderOf(host.context());
    if (!target || !s) return;
    if (add) {
        _msg_add_room_manager_req request;
        request.roomid = s.room->getRoomId();
        request.userid = s.self->getUserId();
        request.usertoken = s.self->getUserToken();
        request.toid = target->getUserId();
        request.type = type;
        s.send->sendAddRoomManager(request);
    } else {
        _msg_del_room_manager_req request;
        request.roomid = s.room->getRoomId();
        request.userid = s.self->getUserId();
        request.usertoken = s.self->getUserToken();
        request.toid = target->getUserId();
        request.type = type;
        s.send->sendDelRoomManager(request);
    }
}

void SendGift(IRoomActionHost& host, int giftId, int sendType, int count, int targetUserId, bool rucksack,
              ui::CControlUI* giftTarget, const GiftContinuation& done) {
    CAppContext& context = host.context();
    // The interval check comes first, so a call made too soon sends nothing and gives done no
    // code.
    if (!context.isIntervalElapsed()) return;
    Sender s = senderOf(context);
    if (!s || !context.m_pConfig) return;
    // A count below one is no gift at all.
    if (count < 1) return;
    auto answer = [&done](int32_t code) {
        if (done) done(code);
    };
    // Codes given to done: 2 without the right to send gifts, 1 for a disabled target control or
    // an unknown gift, 0 for a target not in the room. Tip refusals and a sent request call no
    // continuation.
    if (!context.m_pConfig->checkUserLimit(kMaySendGifts, s.self)) return answer(2);
    if (giftTarget && !giftTarget->IsEnabled()) return answer(1);
    const _tagPropItems gift = context.m_pConfig->findProp(giftId);
    // An unknown gift shows up as findProp returning an item whose id differs from the one asked
    // for; id 0 is refused outright.
    if (gift.nGiftId != giftId || giftId == 0) return answer(1);

    auto request = s.newRequest<_msg_send_prop_req>();
    request.propid = giftId;
    request.propnum = count;
    request.rucksack = rucksack;
    // A gift to all skips every target check and ignores both targetUserId and sendType.
    if (gift.nGiftAttr == kGiftToAll) {
        request.toid = 0;
        request.sendtype = kGiftToAll;
        s.send->sendSendProp(request);
        return;
    }
    if (s.room->isUserRole(targetUserId, kMicGuardRole)) return host.showLimitsTip(L"对不起，不能给守麦员赠送礼物");
    if (targetUserId == s.self->getUserId() && gift.nGiftAttr != kSpecialGift)
        return host.showLimitsTip(L"对不起，不能给自己赠送礼物");
    std::shared_ptr<CUserObj> target = s.room->findUser(targetUserId);
    if (!target) return answer(0);
    // A special gift needs kSpecialLevelRole on both sides and is given kSendTypeSpecial.
    if (gift.nGiftAttr == kSpecialGift) {
        if (!s.room->isUserRole(s.self->getUserId(), kSpecialLevelRole))
            return host.showLimitsTip(L"对不起，您的等级不能赠送此礼物！");
        if (!s.room->isUserRole(targetUserId, kSpecialLevelRole))
            return host.showLimitsTip(L"对不起，该用户等级不能接受此礼物！");
        sendType = kSendTypeSpecial;
    }
    // A nonzero online status overrides any send type, the special one included, with
    // kSendTypeInvisible.
    if (s.self->getOnlineStatus()) sendType = kSendTypeInvisible;
    if (!context.m_pConfig->checkUserLimit(kMayReceiveGifts, target))
        return host.showLimitsTip(L"对不起，您选择的赠送对象没有接受道具权限！");
    request.toid = targetUserId;
    request.sendtype = sendType;
    s.send->sendSendProp(request);
}

void SendMassGift(IRoomActionHost& host, int giftId, int sendType, int count, bool rucksack,
                  const GiftContinuation& done) {
    CAppContext& context = host.context();
    Sender s = senderOf(context);
    if (!s || !context.m_pConfig || count < 1) return;
    auto answer = [&done](int32_t code) {
        if (done) done(code);
    };
    const _tagPropItems gift = context.m_pConfig->findProp(giftId);
    if (gift.nGiftId != giftId || giftId == 0) return;
    // Codes here: 0 for a gift to all, which this path does not send; 1 for an empty selection; 2
    // when the cost cannot be paid. An unknown gift or a declined prompt returns with no code.
    if (gift.nGiftAttr == kGiftToAll) return answer(0);
    std::vector<int> chosen = host.getMassSelection();
    if (chosen.empty()) return answer(1);
    if (host.showGiftPrompt(gift, count, static_cast<int>(chosen.size())) != 1) return;
    // A cost beyond 64 bits is more than anybody has.
    int64_t cost = 0;
    // The cost is price times count times persons, in 64 bits. For example, price 100, count 5 and
    // 3 chosen cost 1500, which is refused with 2 when the user's money is 1000; a negative price
    // or an overflow is refused the same way.
    if (gift.nGiftPrice < 0 ||
        __builtin_mul_overflow(static_cast<int64_t>(gift.nGiftPrice), static_cast<int64_t>(count), &cost) ||
        __builtin_mul_overflow(cost, static_cast<int64_t>(chosen.size()), &cost) || s.self->getUserMoney() < cost)
        return answer(2);
    // After sorting, unique leaves each chosen id once; ids no longer found in the room are then
    // left out of the request.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    auto request = s.newRequest<_msg_send_mass_req>();
    for (int id : chosen) {
        if (s.room->findUser(id)) request.useritems.push_back(id);
    }
    request.propid = giftId;
    request.propnum = count;
    request.sendtype = sendType;
    request.rucksack = rucksack;
    s.send->sendSendMass(request);
}

namespace {

// Shared by both forced mic calls; with queued set, the position comes from the target's mic order
// and micPos is ignored.
void forceMic(IRoomActionHost& host, int type, int action, int targetUserId, bool queued, int micPos) {
    Sender s = senderOf(host.context());
    if (!s) return;
    std::shared_ptr<CUserObj> target = s.room->findUser(targetUserId);
    if (!target) return;
    // A robot target may be forced only when it holds kMicGuardRole.
    if (target->isRobot() && !s.room->isUserRole(targetUserId, kMicGuardRole))
        return host.showLimitsTip(L"对不起，您邀请的用户开启了防抱权限！");
    auto request = s.newRequest<_msg_force_mic_up_req>();
    request.toid = targetUserId;
    request.type = type;
    request.action = action;
    request.micpos = queued ? target->getMicOrders() : micPos;
    s.send->sendForceMicUp(request);
}

}  // namespace

void ForceMicUp(IRoomActionHost& host, int type, int targetUserId, int micPos) {
    forceMic(host, type, 0, targetUserId, false, micPos);
}

void ForceMicUpQueued(IRoomActionHost& host, int type, int action, int targetUserId) {
    forceMic(host, type, action, targetUserId, true, 0);
}

// The target may be another user, as ConnectPrivateMic shows; the checks look at the sender only.
void ApplyMicQueue(IRoomActionHost& host, int type, int action, int targetUserId) {
    Sender s = senderOf(host.context());
    if (!s) return;
    if (s.self->isBanChat()) return host.showLimitsTip(L"对不起，您的排麦请求已被系统阻止！");
    if (s.self->getOnlineStatus()) return host.showLimitsTip(L"对不起，隐身用户不能排麦！");
    auto request = s.newRequest<_msg_room_mic_req>();
    request.toid = targetUserId;
    request.type = type;
    request.action = action;
    s.send->sendRoomMic(request);
}

void ConnectPrivateMic(IRoomActionHost& host, int userId) {
    std::shared_ptr<CRoomObj> room = host.context().getCurrentRoom();
    std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    // Nothing happens for an unknown user, id 0, or a user a grid window already shows. Mic status
    // 2 opens the grid window directly, 3 asks through a type-3 room mic request, and any other
    // status does nothing.
    if (!user || userId == 0 || host.gridWindowShows(userId)) return;
    if (user->getMicStatus() == 2)
        host.openGridWindow(user);
    else if (user->getMicStatus() == 3)
        ApplyMicQueue(host, 3, 0, userId);
}

void SendRoomChat(IRoomActionHost& host, int targetUserId, int msgType, const std::wstring& text) {
    CAppContext& context = host.context();
    Sender s = senderOf(context);
    if (!s) return;
    // Refusals come in order: speaking to oneself, being chat-banned, then private chat without
    // the right. Only msgType 1 checks that right, and a missing config counts as no right.
    if (targetUserId == s.self->getUserId()) return host.showLimitsTip(L"对不起，您不能对自己发言！");
    if (s.self->isBanChat()) return host.showLimitsTip(L"对不起，您已被管理员禁止了发言！");
    if (msgType == 1 && !(context.m_pConfig && context.m_pConfig->checkUserLimit(kMayChatPrivately, s.self)))
        return host.showLimitsTip(L"对不起，您没有发送私聊权限！");
    auto request = s.newRequest<_msg_chat_msg_req>();
    request.toid = targetUserId;
    request.content = text;
    request.msgtype = msgType;
    s.send->sendChatMsg(request);
}
