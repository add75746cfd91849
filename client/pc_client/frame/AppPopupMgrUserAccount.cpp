// The account window, the money exchange and the user card.
#include "frame/AppPopupMgr.h"

#include "account/WndExchange.h"
#include "account/WndUseraAcount.h"
#include "account/WndUserInfo.h"
#include "core/AppContext.h"

void CAppPopupMgr::showUserAccount(win::HWND owner) {
    CWndUseraAcount window(context(), m_accountFrame);
    // The account is loaded in the lambda handed to runModal. The window lives only for this call.
    window.runModal(owner, {}, [&] { window.loadAccount(); });
}

void CAppPopupMgr::showExchange(win::HWND owner) {
    CWndExchange window(context(), m_accountFrame);
    // The exchange window shows the balance from the shared account state through the lambda.
    window.runModal(owner, {}, [&] { window.showBalance(); });
}

void CAppPopupMgr::showUserInfo(win::HWND owner, int userId) {
    // The user card is kept; it is made hidden and centred only when the factory runs.
    auto* card = keep<CWndUserInfo>(
        [&]() -> std::unique_ptr<CWndUserInfo> {
            auto made = std::make_unique<CWndUserInfo>(context());
            if (!made->createHidden(owner)) return nullptr;
            made->CenterWindow();
            return made;
        },
        true);
    if (!card) return;
    // Each call switches the kept card to userId and then gives it the focus.
    card->showUser(userId);
    card->showWithFocus();
}
