// The popup manager's windows for the room's managers and owners: the
// sanctions, the room settings, the payouts.
#include "frame/AppPopupMgr.h"

#include <functional>
#include <memory>

#include "dialogs/WndBlacklist.h"
#include "dialogs/WndForzenUser.h"
#include "dialogs/WndKickedUser.h"
#include "dialogs/WndRoomConsume.h"
#include "dialogs/WndRoomReward.h"
#include "dialogs/WndRoomWages.h"
#include "dialogs/WndSettingsRoom.h"

void CAppPopupMgr::showSettingsRoom(win::HWND owner) {
    CWndSettingsRoom window(context(), ShowToolTip);
    window.runModal(owner, {}, [&] { window.loadRoomSettings(); });
}

void CAppPopupMgr::showBlacklist(win::HWND owner, int userId) {
    // The sanction windows here are modal on the stack and bound to userId at construction.
    // Nothing is loaded before they run.
    CWndBlacklist window(context(), userId);
    window.runModal(owner);
}

void CAppPopupMgr::showForzenUser(win::HWND owner, int userId) {
    CWndForzenUser window(context(), userId);
    window.runModal(owner);
}

void CAppPopupMgr::showKickedUser(win::HWND owner, int userId) {
    CWndKickedUser window(context(), userId);
    window.runModal(owner);
}

namespace {

// A kept payout window, made hidden over `owner` on the first call.
template <class Window>
std::function<std::unique_ptr<Window>()> MakeHidden(CAppContext& context, win::HWND owner) {
    // The factory holds the context by reference and the owner handle by value, so it may run only
    // while that context is alive.
    return [&context, owner]() -> std::unique_ptr<Window> {
        auto made = std::make_unique<Window>(context);
        // A window that cannot be created yields null instead of a half-made window.
        if (!made->createHidden(owner)) return nullptr;
        return made;
    };
}

}  // namespace

void CAppPopupMgr::showRoomConsume(win::HWND owner) {
    auto* window = keep<CWndRoomConsume>(MakeHidden<CWndRoomConsume>(context(), owner));
    if (!window) return;
    // CenterWindow runs on every call, not only when the window is made, so a window the user
    // moved returns to the centre.
    window->CenterWindow();
    window->showWithFocus();
    // Consume and reward data are requested after the window is shown with the focus.
    window->requestConsume();
}

void CAppPopupMgr::showRoomReward(win::HWND owner) {
    auto* window = keep<CWndRoomReward>(MakeHidden<CWndRoomReward>(context(), owner));
    if (!window) return;
    window->CenterWindow();
    window->showWithFocus();
    window->requestReward();
}

void CAppPopupMgr::showRoomWages(win::HWND owner) {
    auto* window = keep<CWndRoomWages>(MakeHidden<CWndRoomWages>(context(), owner));
    if (!window) return;
    window->CenterWindow();
    // Unlike consume and reward, wages are requested before the window is shown.
    window->requestWages();
    window->showWithFocus();
}
