/*
 * All-gifts picker built on CWndGiftPanel. InitWindow builds the catalogue layout, loads the view,
 * binds the shared controls and opens the tab of CViewMorePropUI::kFirstShownClass. A class button
 * "btn_prop_class_N" switches to tab N and sets the count limits: two characters without presets
 * for the last class, four with presets for the others. sendGift checks the send interval, the
 * permission, the count and the catalogue, then sends either to the chosen receiver or, in mass
 * mode, to the host's selection.
 */
#include "dialogs/WndMoreProp.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/AppConfig.h"
#include "controls/ControlNumbers.h"
#include "controls/ViewMorePropUI.h"
#include "core/AppContext.h"
#include "dialogs/GiftPickerHost.h"
#include "dialogs/GiftSendRules.h"
#include "facade/AppSendMsg.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

CWndMoreProp::CWndMoreProp(CAppContext& context, IGiftPickerHost& host)
    : CWndGiftPanel(context, host, {L"_MorePropWnd", L"WndMoreProp.xml"}) {}

ui::CControlUI* CWndMoreProp::makeGiftView() { return new CViewMorePropUI(m_PaintManager); }

void CWndMoreProp::InitWindow() {
    // The layout is built from the context before the view loads it.
    CViewMorePropUI::buildLayout(m_context);
    loadGiftView();
    m_classPages = dynamic_cast<ui::CTabLayoutUI*>(m_PaintManager.FindControl(L"btn_gift_list"));
    bindGiftControls();
    // The page of the class whose tab the view chose.
    const std::vector<_tagPropClass> classes =
        m_context.m_pConfig ? m_context.m_pConfig->getPropClassList() : std::vector<_tagPropClass>();
    // A tab's index is the class's position in the catalogue's class list; with no matching class,
    // the tab stays as loaded.
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i].nClassId == CViewMorePropUI::kFirstShownClass && m_classPages)
            m_classPages->SelectItem(static_cast<int>(i));
    }
}

bool CWndMoreProp::offersSecretSend(const _tagPropItems& gift) const {
    return gift.nGiftAttr == giftrules::kSecretAllowed;
}

void CWndMoreProp::onClick(ui::CControlUI* sender) {
    if (const std::optional<int> index = controlnumbers::numberAfter(sender->GetName(), L"btn_prop_class_");
        index && sender->GetName().starts_with(L"btn_prop_class_"))
        selectClass(*index);
}

void CWndMoreProp::selectClass(int index) {
    if (m_classPages) m_classPages->SelectItem(index);
    const int classes = m_context.m_pConfig ? static_cast<int>(m_context.m_pConfig->getPropClassList().size()) : 0;
    // For the last class, readCount resets the count to the first preset before the limit drops to
    // two characters; with 5 classes, that is index 4.
    if (index == classes - 1) {
        readCount();
        setCountLimit(2, false);
    } else {
        setCountLimit(4, true);
    }
}

void CWndMoreProp::sendGift(int giftId, bool secret) {
    // Sends are throttled: nothing happens until the context's interval has elapsed.
    if (!m_context.isIntervalElapsed()) return;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !m_context.m_pConfig || !m_context.getCurrentRoom()) return;
    if (!m_context.m_pConfig->checkUserLimit(giftrules::kMaySendGifts, self))
        return m_host.showLimitsTip(giftrules::kNoPermission);
    // The count is read, and reset to the first preset, before the catalogue check, so it resets
    // even when the gift is then refused.
    const int count = readCount();
    // A count below one is no gift at all.
    if (count < 1) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(giftId);
    if (gift.nGiftId != giftId || giftId == 0) return;
    if (m_host.isMassMode())
        sendToChosen(gift, count, secret);
    else
        sendToOne(gift, count, secret);
}

void CWndMoreProp::sendToOne(const _tagPropItems& gift, int count, bool secret) {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    auto request = SignedInGiftRequest<_msg_send_prop_req>(m_context);
    request.propid = gift.nGiftId;
    request.propnum = count;
    // A gift for everyone goes to toid 0, carries kGiftToAll as its send type and ignores the
    // chosen receiver.
    if (gift.nGiftAttr == giftrules::kGiftToAll) {
        if (!m_context.m_pConfig->checkUserLimit(giftrules::kMaySendGifts, self))
            return m_host.showLimitsTip(giftrules::kNoPermission);
        request.toid = 0;
        request.sendtype = giftrules::kGiftToAll;
        if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendSendProp(request);
        return;
    }
    const int receiver = getReceiverId();
    // Each rule returns an empty string when the receiver is accepted, and otherwise the tip to
    // show.
    if (const std::wstring refusal = giftrules::refuseReceiver(m_context, receiver); !refusal.empty())
        return m_host.showLimitsTip(refusal);
    if (const std::wstring refusal = giftrules::refuseAbsentReceiver(m_context, receiver); !refusal.empty())
        return m_host.showLimitsTip(refusal);
    request.toid = receiver;
    // The send type is kSecretSend (1) for a secret send and 0 for a plain one.
    request.sendtype = secret ? kSecretSend : 0;
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendSendProp(request);
}

void CWndMoreProp::sendToChosen(const _tagPropItems& gift, int count, bool secret) {
    // In mass mode, gifts for everyone are refused with a tip.
    if (gift.nGiftAttr == giftrules::kGiftToAll) return m_host.showLimitsTip(L"对不起，群刷不能赠送大烟花！");
    std::vector<int> chosen = m_host.getMassSelection();
    if (chosen.empty()) {
        m_host.showMessageBox(GetHWND(), L"请选择赠送礼物的用户");
        return;
    }
    // The host's prompt must answer 1 for the send to go on.
    if (m_host.showGiftPrompt(GetHWND(), gift.nGiftId, count, static_cast<int>(chosen.size())) != 1) return;
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // The balance check counts the selection before duplicates are removed below.
    if (self->getUserMoney() < giftrules::massTotal(gift.nGiftPrice, count, chosen.size())) {
        m_host.showMessageBox(GetHWND(), L"对不起，您的余额已不足！");
        return;
    }
    // Duplicate ids are removed, and only users still found in the room are put into the request.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    auto request = SignedInGiftRequest<_msg_send_mass_req>(m_context);
    for (int id : chosen) {
        if (room->findUser(id)) request.useritems.push_back(id);
    }
    request.propid = gift.nGiftId;
    request.propnum = count;
    request.sendtype = secret ? kSecretSend : 0;
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendSendMass(request);
}
