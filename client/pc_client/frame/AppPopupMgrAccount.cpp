// The account windows: registration, password recovery, the password and
// phone settings, and the recharge window.
#include "frame/AppPopupMgr.h"

#include "account/WndFindPasswd.h"
#include "account/WndSettingsPasswd.h"
#include "account/WndSettingsPhone.h"
#include "account/WndUserPay.h"
#include "account/WndUserRegister.h"
#include "core/AppContext.h"

void CAppPopupMgr::showUserRegister(win::HWND owner) {
    // login is nullptr when the owner is not a window implementing ILoginAccount, so the new
    // account is then handed to no login window.
    auto* login = dynamic_cast<ILoginAccount*>(ui::CWindowWnd::FromHandle(owner));
    CWndUserRegister window(context(), m_accountFrame, login);
    window.runModal(owner);
}

void CAppPopupMgr::showFindPasswd(win::HWND owner) {
    CWndFindPasswd window(context(), m_accountFrame);
    window.runModal(owner);
}

void CAppPopupMgr::showSettingsPhone(win::HWND owner, int mode) {
    CWndSettingsPhone window(context(), m_accountFrame, mode);
    // The mode goes both to the constructor and, through the callback, to selectTab.
    window.runModal(owner, [&] { window.selectTab(mode); });
}

void CAppPopupMgr::showSettingsPasswd(win::HWND owner) {
    CWndSettingsPasswd window(context(), m_accountFrame);
    window.runModal(owner);
}

void CAppPopupMgr::showUserPay(win::HWND owner, int payPrice, std::int64_t userMoney) {
    // m_userPay is set only while runModal below runs, so a call made during that loop only
    // forwards the amounts.
    if (m_userPay) {
        m_userPay->showPaid(payPrice, userMoney);
        return;
    }
    if (!owner) return;
    CWndUserPay window(context(), m_accountFrame);
    // Points at the stack window; cleared right after runModal returns, before the window is
    // destroyed.
    m_userPay = &window;
    window.runModal(owner, {}, [&] { window.requestPayItems(); });
    m_userPay = nullptr;
}
