// The chat panes' toolbars: kept by the manager for the life of the process.
#include <memory>

#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndLockScreenHorn.h"
#include "frame/WndLockScreenPri.h"
#include "frame/WndLockScreenPub.h"

namespace {

// The manager's popup style, without WS_VISIBLE: the toolbars start hidden.
constexpr uint32_t kToolbarStyle = ui::WS_POPUPWINDOW | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN | ui::WS_DLGFRAME;
// The tool-window extended style keeps the toolbars off the taskbar.
constexpr uint32_t kToolbarExStyle = ui::WS_EX_TOOLWINDOW;

// Builds a Toolbar through the manager's keep, passing owner and any extra arguments to its
// constructor. Returns the toolbar, or null when keep gives none.
template <class Toolbar, class... Args>
Toolbar* KeepToolbar(CAppPopupMgr& manager, win::HWND owner, Args... args) {
    Toolbar* toolbar = manager.keep<Toolbar>([&]() -> std::unique_ptr<Toolbar> {
        auto made = std::make_unique<Toolbar>(owner, args...);
        if (!made->Create(owner, L"", kToolbarStyle, kToolbarExStyle)) return nullptr;
        return made;
    });
    // The toolbar is hidden after every keep that yields one, not only right after it was made.
    if (toolbar) toolbar->ShowWindow(false, false);
    return toolbar;
}

}  // namespace

void CAppPopupMgr::createLockScreenPub(win::HWND owner) { KeepToolbar<CWndLockScreenPub>(*this, owner); }

void CAppPopupMgr::createLockScreenPri(win::HWND owner) {
    // Only the private pane's toolbar gets the configuration. It calls restoreShowVte after each
    // keep that yields a toolbar.
    if (CWndLockScreenPri* toolbar = KeepToolbar<CWndLockScreenPri>(*this, owner, context().m_pConfig))
        toolbar->restoreShowVte();
}

void CAppPopupMgr::createLockScreenVte(win::HWND owner) { KeepToolbar<CWndLockScreenVte>(*this, owner); }

void CAppPopupMgr::createLockScreenHorn(win::HWND owner) { KeepToolbar<CWndLockScreenHorn>(*this, owner); }

void CAppPopupMgr::createLockScreenProp(win::HWND owner) { KeepToolbar<CWndLockScreenProp>(*this, owner); }
