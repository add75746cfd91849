/*
 * Builds the track-gift panel on the shared gift-panel base. makeGiftView hands the base a
 * CViewPropBigUI, kept in m_view so InitWindow can lay it out and lastPage can ask it for its page
 * count. Paging keeps m_page, the tab layout's selection and the enabled state of the two page
 * buttons in step. sendGift runs the permission and receiver checks, reporting each refusal
 * through the host's limits tip, before one send-prop request goes out.
 */
#include "dialogs/WndShowProp.h"

#include <memory>

#include "config/AppConfig.h"
#include "controls/ViewPropBigUI.h"
#include "core/AppContext.h"
#include "dialogs/GiftPickerHost.h"
#include "dialogs/GiftSendRules.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

CWndShowProp::CWndShowProp(CAppContext& context, IGiftPickerHost& host)
    : CWndGiftPanel(context, host, {L"_ShowBigProp", L"WndShowBigSpeak.xml"}) {}

ui::CControlUI* CWndShowProp::makeGiftView() {
    m_view = new CViewPropBigUI(m_PaintManager);
    return m_view;
}

void CWndShowProp::InitWindow() {
    // The view's layout is built before loadGiftView, so the gift view is laid out when it is
    // loaded.
    if (m_view) m_view->buildLayout(m_context);
    loadGiftView();
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(m_PaintManager.FindControl(L"tab_prop_items"));
    // The window opens on page 0, so there is no page to go back to.
    if (ui::CControlUI* left = m_PaintManager.FindControl(L"btn_left_page")) left->SetEnabled(false);
    bindGiftControls();
}

// The secret send is offered for every gift here.
bool CWndShowProp::offersSecretSend(const _tagPropItems&) const { return true; }

// Without a view this is -1, so m_page < lastPage() is false and the right button never advances.
int CWndShowProp::lastPage() const { return m_view ? m_view->lastPage() : -1; }

void CWndShowProp::onClick(ui::CControlUI* sender) {
    const std::wstring& name = sender->GetName();
    // A click at either end does nothing, so showPage is only reached with a page from 0 to
    // lastPage().
    if (name == L"btn_left_page" && m_page > 0) {
        showPage(m_page - 1);
    } else if (name == L"btn_right_page" && m_page < lastPage()) {
        showPage(m_page + 1);
    }
}

void CWndShowProp::showPage(int page) {
    m_page = page;
    ui::CControlUI* left = m_PaintManager.FindControl(L"btn_left_page");
    ui::CControlUI* right = m_PaintManager.FindControl(L"btn_right_page");
    if (left) left->SetEnabled(true);
    if (right) right->SetEnabled(true);
    if (m_pages) m_pages->SelectItem(page);
    // With a single page (lastPage() == 0) the page == 0 branch wins, so only the left button is
    // disabled.
    if (page == 0) {
        if (left) left->SetEnabled(false);
    } else if (page == lastPage() && right) {
        right->SetEnabled(false);
    }
}

void CWndShowProp::sendGift(int giftId, bool secret) {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // With no signed-in user, config or room, nothing is sent and no tip is shown.
    if (!self || !m_context.m_pConfig || !m_context.getCurrentRoom()) return;
    if (!m_context.m_pConfig->checkUserLimit(giftrules::kMaySendGifts, self))
        return m_host.showLimitsTip(giftrules::kNoPermission);
    const int receiver = getReceiverId();
    if (const std::wstring refusal = giftrules::refuseReceiver(m_context, receiver); !refusal.empty())
        return m_host.showLimitsTip(refusal);
    const int count = readCount();
    if (const std::wstring refusal = giftrules::refuseAbsentReceiver(m_context, receiver); !refusal.empty())
        return m_host.showLimitsTip(refusal);
    // A count below one is no gift at all.
    if (count < 1) return;
    auto request = SignedInGiftRequest<_msg_send_prop_req>(m_context);
    request.toid = receiver;
    request.propid = giftId;
    request.propnum = count;
    // Any non-secret send goes out with sendtype 0.
    request.sendtype = secret ? kSecretSend : 0;
    // Without a message sender the checks still run but no request leaves.
    if (m_context.m_pSendMsg) m_context.m_pSendMsg->sendSendProp(request);
}
