/*
 * Forwards a click on its button to the host's big gift panel for the id last given to setUserId,
 * 0 before any.
 */
#include "dialogs/WndRunButton.h"

#include "dialogs/GiftWindowsHost.h"
#include "platform/uikit/ControlUI.h"

CWndRunButton::CWndRunButton(CAppContext& context, IGiftWindowsHost& host)
    : CDialogWnd(context, {L"_RunButtonWnd", L"WndRunButton.xml", false}), m_host(host) {}

void CWndRunButton::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"btn_show_big_prop")
        m_host.showBigProp(m_userId);
}
