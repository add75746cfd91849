// The personal data window and the head and skin pickers.
#include "frame/AppPopupMgr.h"

#include "account/WndPersonal.h"
#include "account/WndSettingsHead.h"
#include "account/WndShowSkin.h"
#include "core/AppContext.h"

// The personal window lives on the stack for this call only. Its lambda selects page and loads the
// user info.
void CAppPopupMgr::showPersonal(win::HWND owner, int page) {
    CWndPersonal window(context(), m_accountFrame, m_personalFrame);
    window.runModal(owner, [&] {
        window.selectTab(page);
        window.loadUserInfo();
    });
}

void CAppPopupMgr::showSettingsHead(CWndPersonal& owner) {
    // The head picker gets the personal window itself as well as its handle, which serves as the
    // modal owner.
    CWndSettingsHead window(context(), m_accountFrame, m_personalFrame, owner);
    window.runModal(owner.GetHWND(), {}, [&] { window.loadHeadPage(); });
}

void CAppPopupMgr::showSkinManager(win::HWND owner) {
    CWndShowSkin window(context());
    window.runModal(owner);
}
