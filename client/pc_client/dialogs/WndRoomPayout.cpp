/*
 * Base of the reward windows. It finds the collect button once at init and shows it in its unknown
 * state, then routes close and confirm clicks. Subclasses fill their labels through setLabel and
 * showReward, and implement collect. showReward writes the amount sentence in the app's currency
 * and sets the button from the waiting flag.
 */
#include "dialogs/WndRoomPayout.h"

#include <utility>

#include "dialogs/PayoutText.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndRoomPayout::CWndRoomPayout(CAppContext& context, Identity identity) : CDialogWnd(context, std::move(identity)) {}

void CWndRoomPayout::InitWindow() {
    m_button = m_PaintManager.FindControl(L"btn_confirm");
    payout::ShowUnknownPayout(m_button, payout::kCollectReward);
}

void CWndRoomPayout::onNotify(ui::TNotifyUI& msg) {
    // Only clicks with a sender count; close hides the window instead of destroying it, so it can
    // be shown again.
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close")
        ShowWindow(false, false);
    else if (name == L"btn_confirm")
        collect();
}

void CWndRoomPayout::setLabel(const wchar_t* name, const std::wstring& text) {
    if (ui::CControlUI* label = m_PaintManager.FindControl(name)) label->SetText(text);
}

void CWndRoomPayout::showReward(bool collected, std::int64_t amount, bool waiting) {
    setLabel(L"label_rewardmoney",
             payout::AmountSentence(payout::kCollectReward, collected, amount, payout::Currency(m_context)));
    payout::ShowCollectButton(m_button, payout::kCollectReward, waiting);
}

void CWndRoomPayout::showCollected(std::int64_t amount) { showReward(true, amount, false); }

void CWndRoomPayout::showNotCollected() { setLabel(L"label_rewardmoney", payout::kNotCollected); }
