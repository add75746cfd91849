// The popup manager's red envelope window and car windows.
#include "frame/AppPopupMgr.h"

#include <memory>

#include "dialogs/WndCarMall.h"
#include "dialogs/WndCarRefuel.h"
#include "dialogs/WndRedPager.h"

void CAppPopupMgr::showRedPager(win::HWND owner, int page, int envelopeId) {
    // The envelope window is kept. It is made hidden and centred only when the factory runs.
    auto* window = keep<CWndRedPager>([&]() -> std::unique_ptr<CWndRedPager> {
        auto made = std::make_unique<CWndRedPager>(context(), m_redCarFrame);
        if (!made->createHidden(owner)) return nullptr;
        made->CenterWindow();
        return made;
    });
    if (!window) return;
    // envelopeId is used only for the details page, which requests those details instead of
    // selecting a tab. Any other page ignores it.
    if (page == CWndRedPager::PageDetails)
        window->requestDetails(envelopeId);
    else
        window->selectTab(page);
    window->showWithFocus();
}

void CAppPopupMgr::showCarMall(win::HWND owner) {
    CWndCarMall window(context(), m_redCarFrame);
    window.runModal(owner, {}, [&] { window.requestCarMall(); });
}

int CAppPopupMgr::showCarRefuel(win::HWND owner, int carId) {
    CWndCarRefuel window(context(), m_redCarFrame, carId);
    // carId is fixed when the dialog is built. The modal result is returned as an int.
    return static_cast<int>(window.runModal(owner, {}, [&] { window.requestOilPrice(); }));
}
