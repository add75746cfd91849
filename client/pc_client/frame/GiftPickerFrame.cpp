/*
 * Serves the gift pickers through the hall window. Each call finds the hall and the context anew,
 * and the mass-gift choice and the gift prompt go through a CHallActionHost built for that call
 * over the same hall and context. The gift-info tooltip goes to the popup manager in the hall's
 * coordinates.
 */
#include "frame/GiftPickerFrame.h"

#include "chat/AppChatMessage.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"

CGiftPickerFrame::CGiftPickerFrame(CAppPopupMgr& popups, CAppContext* context) : m_popups(popups), m_context(context) {}

// The hall given by setHall wins; otherwise it is the main frame's hall, and null when there is no
// main frame.
CWndHall* CGiftPickerFrame::hall() const {
    if (m_hall) return m_hall;
    return g_pMainFrm ? g_pMainFrm->getHall() : nullptr;
}

CAppContext& CGiftPickerFrame::context() const { return m_context ? *m_context : CAppContext::instance(); }

void CGiftPickerFrame::showLimitsTip(const std::wstring& text) {
    if (context().m_pChatMessage) context().m_pChatMessage->showLimitsTip(text);
}

// Mass mode is read from the hall's "room_combo_min_prop_user" control being disabled; no hall or
// no such control counts as not mass mode.
bool CGiftPickerFrame::isMassMode() const {
    CWndHall* window = hall();
    ui::CControlUI* combo = window ? window->GetPaintManager().FindControl(L"room_combo_min_prop_user") : nullptr;
    return combo && !combo->IsEnabled();
}

std::vector<int> CGiftPickerFrame::getMassSelection() const {
    CHallActionHost host(hall(), context());
    return host.getMassSelection();
}

int CGiftPickerFrame::showGiftPrompt(win::HWND, int giftId, int count, int persons) {
    // Without a config there is no gift to look up, so no prompt is shown and 0 is returned.
    if (!context().m_pConfig) return 0;
    CHallActionHost host(hall(), context());
    return host.showGiftPrompt(context().m_pConfig->findProp(giftId), count, persons);
}

int CGiftPickerFrame::showMessageBox(win::HWND owner, const std::wstring& text) { return ShowToolTip(owner, text); }

// The tooltip is placed in the hall's client coordinates.
void CGiftPickerFrame::moveGiftInfo(win::HWND owner, const ui::Rect& button, int giftId, bool show) {
    CWndHall* window = hall();
    ui::CWindowWnd* from = ui::CWindowWnd::FromHandle(owner);
    // Hiding, or a missing hall or owner window, passes an empty rectangle.
    if (!show || !window || !from) return m_popups.moveGiftInfo(ui::Rect{}, giftId, show);
    // Example: a button at (10, 20) in an owner whose client origin is at screen (300, 200), with
    // the hall's client origin at screen (100, 50), gives top-left (210, 170); the size is kept.
    const ui::Point topLeft = window->ScreenToClient(from->ClientToScreen({button.left, button.top}));
    m_popups.moveGiftInfo({topLeft.x, topLeft.y, topLeft.x + button.GetWidth(), topLeft.y + button.GetHeight()}, giftId,
                          show);
}
